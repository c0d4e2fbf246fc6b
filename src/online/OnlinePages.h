#pragma once
// Opening the online pages from anywhere (the play page, the settings and about pages, the
// stage list): each pushes its page over the running one with the 0.4 s slide-in from the
// right. Main thread only.
//
//   online::openFeedbackPage();                       // the settings page's feedback row
//   online::openRankingPage(RankingPageScore);
//   online::openRankingEntry(RankingPageScore, delegate, makeRef<DialogId>(17700), page);

#include <functional>

#include "engine/core/Layer.h"
#include "engine/core/RefCounted.h"
#include "online/RankingPageType.h"

namespace vorlane {

class ConfirmLayerDelegate;
class SceneBase2;

namespace online {

void pushPage(const engine::Ref<SceneBase2>& page);
void openRegisterPage();
void openLoginPage();
void openMePage();
void openRankingPage(RankingPageType type);
void openFeedbackPage();
void openSavedGamesPage();

// The saved-games page the "me" page opens lives with the play page; the program names it here.
void setSavedGamesPageFactory(std::function<engine::Ref<engine::Scene>()> factory);

// The ranking entry: with an account the ranking opens at once; without one, the first time
// for that ranking a confirmation offers to register (answered to `delegate` with `context`,
// shown on `page`) and the offer is not made again. Answers whether the offer was shown.
bool openRankingEntry(RankingPageType type, ConfirmLayerDelegate* delegate, engine::Ref<engine::RefCounted> context,
                      engine::Node& page);

}  // namespace online
}  // namespace vorlane
