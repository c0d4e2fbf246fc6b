// What the play page opens of the online services: the ranking button with its one-time offer
// to register (per ranking), and the more-apps fetch of normal play.

#include <gtest/gtest.h>

#include "PlayPageFixture.h"
#include "online/LoginScene.h"
#include "online/MoreAppParamFetch.h"
#include "online/RankingScene.h"
#include "play/PlayScene.h"
#include "widgets/ConfirmLayer.h"

namespace vorlane {
namespace {

using namespace engine;

// Hands out a single stage: position 0 gives deal 100 and other positions give null. The item
// still reports 3 as the last position, so the page is told of later stages that this source would
// refuse. Each request builds a fresh item.
class OneStage : public GuankaSourceDelegate {
 public:
  Ref<GuankaItem> getGuankaAtIndex(int position) override {
    if (position != 0) return nullptr;
    auto item = GuankaItem::create();
    item->dealNumber = 100;
    item->text = "100,0,0";
    item->lastPosition = 3;
    return item;
  }
};

class PlayOnlineTest : public PlayPageFixture {
 protected:
  // The page pushed over the play page, if it is of that kind.
  template <typename Page>
  Page* topPage() {
    // A pushed page is recognised by the scene's first child, not by the scene itself. No running
    // page, an empty scene and a child of another type give null alike, so callers assert the
    // pointer before using it.
    Scene* top = screen_.engine.runningPage();
    if (!top || top->children().empty()) return nullptr;
    return dynamic_cast<Page*>(top->children().front().get());
  }
  // Null means that no ConfirmLayer is open; a dialog of another kind gives null as well.
  ConfirmLayer* offer(PlayScene& page) { return dynamic_cast<ConfirmLayer*>(page.openDialog()); }
};

TEST_F(PlayOnlineTest, TheRankingButtonOffersRegistrationOnceThenOpensTheRanking) {
  useCatalogue();
  store_.setInteger("KPuzzleExtractedSucc", 1);
  PlayScene* page = start();
  ASSERT_NE(page, nullptr);
  page->mainHeaderDelegatePlayerRank();
  ConfirmLayer* dialog = offer(*page);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->messageLabel()->text(), "Register a free account to see your name in the rankings. Register now?");
  // The default of 1 stands for a missing key, so reading 0 proves that the flag was written. It
  // is already written while the dialog is open, before either button is pressed.
  EXPECT_EQ(store_.getInteger("KTotalRankingFirstIn", 1), 0);
  dialog->okClicked();
  screen_.engine.advance(0.5);
  LoginScene* login = topPage<LoginScene>();
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(login->pageType(), LoginSceneRegister);
  // The login page has to go before the second press, so that the play page is in front again and
  // topPage() can't find the earlier page.
  login->backClicked();
  screen_.engine.advance(0.5);

  page->mainHeaderDelegatePlayerRank();
  EXPECT_EQ(offer(*page), nullptr) << "the offer is made once";
  screen_.engine.advance(0.5);
  RankingScene* ranking = topPage<RankingScene>();
  ASSERT_NE(ranking, nullptr);
  EXPECT_EQ(ranking->pageType(), RankingPageScore);
}

TEST_F(PlayOnlineTest, AStagePageAsksForTheStageRankingWithItsOwnOffer) {
  // The other ranking's offer is marked as used up. The dialog must appear all the same, which
  // shows that the two flags are independent.
  store_.setInteger("KTotalRankingFirstIn", 0);
  OneStage source;
  PlayScene* page = start(PlayScene::createGuankaScene(0, &source));
  ASSERT_NE(page, nullptr);
  page->mainHeaderDelegatePlayerRank();
  ConfirmLayer* dialog = offer(*page);
  ASSERT_NE(dialog, nullptr);
  dialog->closeClicked();  // the other button: the ranking after all
  screen_.engine.advance(0.5);
  RankingScene* ranking = topPage<RankingScene>();
  ASSERT_NE(ranking, nullptr);
  EXPECT_EQ(ranking->pageType(), RankingPageGuanka);
  EXPECT_EQ(store_.getInteger("KGuankaRankingFirstIn", 1), 0);
}

TEST_F(PlayOnlineTest, WithAnAccountTheRankingOpensAtOnceAndTheAnswerPageHasNone) {
  store_.setString("KUserToken", "token");
  PlayScene* page = start(PlayScene::createWindowsFreeCellScene(5));
  ASSERT_NE(page, nullptr);
  page->mainHeaderDelegatePlayerRank();
  EXPECT_EQ(offer(*page), nullptr);
  screen_.engine.advance(0.5);
  ASSERT_NE(topPage<RankingScene>(), nullptr);
  // Unlike in the tests above, 1 is the expected value here: it is what the default gives as long
  // as nobody has stored 0.
  EXPECT_EQ(store_.getInteger("KTotalRankingFirstIn", 1), 1) << "no offer was due";

  const LayoutTextResult layout = parseLayoutText("KH\nQS\nKS QD\nKD JC\nKC QH JS\nTH TC\nTD TS\nQC JH JD\n");
  ASSERT_TRUE(layout.ok());
  PlayScene* answer = start(PlayScene::createBrowseScene(layout.layout));
  ASSERT_NE(answer, nullptr);
  answer->mainHeaderDelegatePlayerRank();
  screen_.engine.advance(0.5);
  // The search starts from the running page, so a ranking pushed over the answer page would make
  // this fail.
  EXPECT_EQ(PlayScene::findIn(screen_.engine.runningPage()), answer) << "nothing opens from the answer page";
}

TEST_F(PlayOnlineTest, OnlyNormalPlayFetchesTheMoreAppsOffer) {
  useCatalogue();
  store_.setInteger("KPuzzleExtractedSucc", 1);
  PlayScene* normal = start();
  ASSERT_NE(normal, nullptr);
  EXPECT_NE(normal->moreAppFetch(), nullptr);
  PlayScene* numbered = start(PlayScene::createWindowsFreeCellScene(5));
  ASSERT_NE(numbered, nullptr);
  EXPECT_EQ(numbered->moreAppFetch(), nullptr);
}

}  // namespace
}  // namespace vorlane
