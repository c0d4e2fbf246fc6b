// What the play page opens of the online services: the ranking button with its one-time offer
// to register, the menu's "me" page, and the more-apps offer fetched for the new-game sheet.

#include "online/MoreAppParamFetch.h"
#include "online/OnlinePages.h"
#include "play/PlayDialogId.h"
#include "play/PlayScene.h"

namespace vorlane {

using namespace engine;

void PlayScene::mainHeaderDelegatePlayerRank() {
  playSound("btn");
  if (feature_ == FeatureBrowse) return;
  const bool stage = feature_ == FeatureGuanka;
  online::openRankingEntry(stage ? RankingPageGuanka : RankingPageScore, this,
                           makeRef<DialogId>(stage ? kDialogGuankaRankingFirstIn : kDialogTotalRankingFirstIn), *this);
}

void PlayScene::rankingOfferAnswered(int dialogId, bool registering) {
  if (registering) return online::openRegisterPage();
  online::openRankingPage(dialogId == kDialogGuankaRankingFirstIn ? RankingPageGuanka : RankingPageScore);
}

void PlayScene::mainMenuDelegateMe() { online::openMePage(); }

void PlayScene::startGetMoreAppParam() {
  if (!moreApps_) moreApps_ = std::make_unique<MoreAppParamFetch>();
  moreApps_->start();
}

}  // namespace vorlane
