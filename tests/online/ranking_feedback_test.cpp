// Rankings, feedback, the ranking entry's one-time offer, the more-apps fetch and the test
// uploads against the real server; the answers the real server never gives (a 500, a body that
// is not JSON, one over the client's cap, a slow one) come from a small HTTP server of the
// test's own on loopback.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../services/LoopbackServer.h"
#include "OnlinePagesFixture.h"
#include "engine/services/Base64.h"
#include "online/FeedbackScene.h"
#include "online/MoreAppParamFetch.h"
#include "content/TableCell.h"
#include "online/OnlinePages.h"
#include "online/RankingAnswer.h"
#include "online/RankingScene.h"
#include "online/ServerTestUploads.h"
#include "shell/AboutScene.h"
#include "widgets/ConfirmLayer.h"
#include "widgets/ConfirmLayerDelegate.h"

namespace vorlane {
namespace {

using namespace engine;

// Expected when a later ranking page or a feedback upload fails; a ranking whose first page fails
// shows the other text.
constexpr const char* kFailureText = "The server could not be reached. Please check your connection and try again.";
constexpr const char* kRankingErrorText = "The rankings could not be loaded. Please try again later.";

// Adds players to the game server in two ways, through its registration or directly in its
// database, and drives the ranking page up to its first answer and on to the end of its list.
class RankingFeedbackTest : public OnlinePagesFixture {
 protected:
  // Players "p01".."pNN" with scores 100 apart (p01 highest); answers the last one's token.
  std::string addPlayers(int count) {
    std::string token;
    for (int i = 1; i <= count; ++i) {
      const std::string name = (i < 10 ? "p0" : "p") + std::to_string(i);
      auto res = post("fcregister.action?t=fcuser",
                      "{\"name\":\"" + base64Encode(name) + "\",\"pwd\":\"" + base64Encode("pw") + "\",\"head\":\"" +
                          std::to_string(i % 12) + "\",\"guanka\":" + std::to_string(i) + ",\"score\":" +
                          std::to_string(10000 - 100 * i) + "}");
      EXPECT_TRUE(res && res->status == 200);
      if (res) {
        const auto at = res->body.find("\"token\":\"");
        // The searched text is 9 characters long, so the token starts at + 9 and 64 characters are
        // taken. A later registration overwrites the value, and it stays empty if no answer held a
        // token.
        if (at != std::string::npos) token = res->body.substr(at + 9, 64);
      }
    }
    return token;
  }
  // The same players written straight into the server's database, which the server reads its
  // rank order from when it starts: each registration hashes a password at 64 MiB, which takes
  // seconds on a loaded machine, and these players never log in. The server starts again on a
  // new port.
  void seedPlayers(int count) {
    // The ASSERTs below only leave this function, so a caller has to wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    server_->stop();
    sqlite3* db = nullptr;
    // Opened without the create flag: a wrong path fails here and does not leave an empty database
    // behind.
    ASSERT_EQ(sqlite3_open_v2(server_->database().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_stmt* insert = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "INSERT INTO players (name, password_hash, head, guanka, score, created) "
                                 "VALUES (?, '!', ?, ?, ?, 0)",
                                 -1, &insert, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    for (int i = 1; i <= count; ++i) {
      const std::string name = base64Encode((i < 10 ? "p0" : "p") + std::to_string(i));
      // SQLITE_TRANSIENT makes SQLite copy the text, since name dies at the end of the pass while
      // the binding outlives the reset.
      sqlite3_bind_text(insert, 1, name.c_str(), -1, SQLITE_TRANSIENT);
      // The same figures as in addPlayers: player 45 gets head 45 % 12 = 9, stage 45 and score
      // 10000 - 4500 = 5500.
      sqlite3_bind_int(insert, 2, i % 12);
      sqlite3_bind_int(insert, 3, i);
      sqlite3_bind_int(insert, 4, 10000 - 100 * i);
      EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE) << sqlite3_errmsg(db);
      // A statement that has run must be reset before it can be bound again.
      sqlite3_reset(insert);
    }
    // Comes before the close, because sqlite3_close refuses while a statement is still open.
    sqlite3_finalize(insert);
    sqlite3_close(db);
    ASSERT_TRUE(server_->start()) << "the game server did not start again";
    // The base URL holds the old port until it is set again.
    setGlobalHostName(server_->baseUrl());
  }
  RankingScene* openRanking(RankingPageType type) {
    RankingScene* page = show(RankingScene::create(type));
    if (!page) return nullptr;
    // The page waits this long before its first request. Settling without it could find nothing in
    // flight and return before anything was asked for.
    engine().advance(RankingScene::kFirstFetchDelay);
    EXPECT_TRUE(settle());
    return page;
  }
  // Drags the list up until its end is on screen, as a player scrolls down.
  void scrollToEnd(RankingScene& page) {
    // The vertical offset is negative while rows remain below the view and rises towards 0 at the
    // end. Dragging stops within kLoadMoreSlack of it, when a fetch begins, or after 40 drags.
    TableView& table = *page.table();
    const Rect area = table.worldRect();
    // Stops once the end asked for more, so a quick answer does not meet a drag for the page after.
    for (int i = 0; i < 40 && table.contentOffset().y < -RankingScene::kLoadMoreSlack && !page.isFetching(); ++i) {
      screen_.drag({area.x + area.width / 2, area.y + 300}, {area.x + area.width / 2, area.y + area.height - 100});
      // A single frame lets the drag take effect, so a fetch it started is noticed before the
      // longer advance below.
      engine().step(0.016f);
      if (page.isFetching()) break;
      engine().advance(0.6);
    }
    engine().step(0.016f);
  }
  // There is no range check: i must be below items().size().
  static std::string title(RankingScene& page, std::size_t i) { return page.items()[i]->title; }
};

TEST_F(RankingFeedbackTest, FortyFivePlayersLoadInThreePagesAsTheListIsScrolled) {
  ASSERT_NO_FATAL_FAILURE(seedPlayers(45));
  // Pages hold 20 rows, so 45 players arrive as 20, 20 and 5, and lastPage() counts from 0.
  RankingScene* page = openRanking(RankingPageScore);
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->waitLayer()->isVisible());
  EXPECT_TRUE(page->table()->isVisible());
  ASSERT_EQ(page->items().size(), 20u);
  EXPECT_EQ(page->lastPage(), 0);
  EXPECT_TRUE(page->hasMore());
  EXPECT_EQ(title(*page, 0), "p01");
  // On this ranking level carries the score: 10000 - 100 for p01. Item 5 is p06, hence head 6.
  EXPECT_EQ(page->items()[0]->level, 9900);
  EXPECT_EQ(page->items()[0]->rank, "1");
  EXPECT_EQ(page->items()[5]->headIndex, 6);

  scrollToEnd(*page);
  ASSERT_TRUE(settle());
  EXPECT_EQ(page->items().size(), 40u);
  EXPECT_EQ(page->lastPage(), 1);
  // The 20 new rows lie below the view, so the offset is beyond the slack again and the next
  // scrollToEnd has a distance to drag.
  EXPECT_LT(page->table()->contentOffset().y, -RankingScene::kLoadMoreSlack) << "the rows seen before stay in view";

  scrollToEnd(*page);
  ASSERT_TRUE(settle());
  EXPECT_EQ(page->items().size(), 45u);
  EXPECT_EQ(page->lastPage(), 2);
  EXPECT_FALSE(page->hasMore());
  EXPECT_EQ(title(*page, 44), "p45");

  // At the end with nothing more: no further request.
  scrollToEnd(*page);
  EXPECT_EQ(ExtendHttpProtocolAsyn::getInstance()->liveTaskCount(), 0u);

  // The rows on screen show what the items hold.
  auto* row = dynamic_cast<TableCell*>(page->table()->cellAtIndex(44));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->titleLabel->text(), "p45");
  EXPECT_EQ(row->numberLabel->text(), "45");
  EXPECT_EQ(row->valueLabel->text(), "5500");
  EXPECT_EQ(row->iconSprite->name(), "head-" + std::to_string(45 % 12));
}

TEST_F(RankingFeedbackTest, TheLoggedInPlayerComesFirstOnEveryRanking) {
  store_.setString("KUserToken", addPlayers(3));  // p03: third by score, third by stage too
  for (RankingPageType type : {RankingPageScore, RankingPageGuanka}) {
    SCOPED_TRACE(type);
    RankingScene* page = openRanking(type);
    ASSERT_NE(page, nullptr);
    // Three players and the player's own row in front of them, so p03 is listed twice.
    ASSERT_EQ(page->items().size(), 4u);
    EXPECT_EQ(title(*page, 0), "p03(you)");
    // Scores fall from p01 to p03 while stages rise, so p03 is third with 9700 points but first
    // with stage 3.
    EXPECT_EQ(page->items()[0]->rank, type == RankingPageScore ? "3" : "1");
    EXPECT_EQ(page->items()[0]->level, type == RankingPageScore ? 9700 : 3);
    // Leaves the page, so that the second ranking opens from the same place as the first.
    page->backClicked();
    engine().advance(0.5);
  }
}

TEST_F(RankingFeedbackTest, AnEmptyRankingAndAFailedOneSayWhy) {
  // Nobody has registered in this test, so the server answers properly but with no rows.
  RankingScene* empty = openRanking(RankingPageGuanka);
  ASSERT_NE(empty, nullptr);
  EXPECT_FALSE(empty->table()->isVisible());
  EXPECT_TRUE(empty->errorLayer()->isVisible());
  EXPECT_EQ(empty->errorLayer()->text(), "Nobody is on this ranking yet.");
  empty->backClicked();
  engine().advance(0.5);

  // Now the request itself fails. The page must end its waiting state and show a different text
  // from the empty ranking's.
  server_->stop();
  RankingScene* down = openRanking(RankingPageScore);
  ASSERT_NE(down, nullptr);
  EXPECT_FALSE(down->waitLayer()->isVisible());
  EXPECT_TRUE(down->errorLayer()->isVisible());
  EXPECT_EQ(down->errorLayer()->text(), kRankingErrorText);
}

// Answers the test server gives, one per request, in turn.
struct ScriptedServer {
  // Has to be filled before the first request, because the handler takes size() - 1, which would
  // wrap round on an empty list.
  std::vector<std::pair<int, std::string>> answers;
  std::size_t next = 0;
  std::vector<std::string> targets;
  // Guards the three members above, which the handler threads and the test both use.
  std::mutex mutex;
  // Last, so it goes first: its threads may still be answering what the members above hold.
  LoopbackServer http;

  ScriptedServer() {
    auto answer = [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(mutex);
      targets.push_back(req.target);
      // Past the end of the script the last answer is repeated: with five answers, a sixth request
      // gets the fifth again.
      const auto& [status, body] = answers[std::min(next++, answers.size() - 1)];
      // A marker and not a body: it waits 300 ms and then reports success, ignoring the scripted
      // status. The lock is held meanwhile, so other requests queue behind it.
      if (body == "<slow>") {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        res.set_content("{\"status\":\"0\"}", "application/json");
        return;
      }
      res.status = status;
      res.set_content(body, "application/json");
    };
    // One handler serves both methods, so GET and POST requests draw from the same script in order
    // of arrival.
    http.routes().Get(R"(/myweb/.*)", answer);
    http.routes().Post(R"(/myweb/.*)", answer);
    http.start();
  }
  std::string base() const { return http.url("/myweb/"); }
};

// Builds a successful answer with rows numbered from "from". For example (21, 5, false) gives n21
// to n25 with hasmore "0". Level and rank are written as strings but head as a number, so the
// parser meets both forms.
std::string rankingPage(int from, int count, bool more) {
  std::string rows;
  for (int i = from; i < from + count; ++i) {
    if (!rows.empty()) rows += ",";
    rows += "{\"name\":\"" + base64Encode("n" + std::to_string(i)) + "\",\"head\":1,\"level\":\"5\",\"rank\":\"" +
            std::to_string(i) + "\"}";
  }
  return std::string("{\"status\":\"0\",\"hasmore\":\"") + (more ? "1" : "0") + "\",\"data\":[" + rows + "]}";
}

TEST_F(RankingFeedbackTest, ALaterPageThatFailsKeepsTheRowsAndTriesAgainOnTheNextScroll) {
  ScriptedServer server;
  // Page 0, three failures of different kinds, then page 1. The 500 has a body that reports
  // success, so the HTTP code alone must fail it, and the fourth is 10 bytes over the client's
  // cap.
  server.answers = {{200, rankingPage(1, 20, true)}, {500, "{\"status\":\"0\"}"}, {200, "<html>busy</html>"},
                    {200, std::string(HttpClient::kMaxBodyBytes + 10, ' ')}, {200, rankingPage(21, 5, false)}};
  setGlobalHostName(server.base());
  RankingScene* page = openRanking(RankingPageScore);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->items().size(), 20u);
  for (int failure = 0; failure < 3; ++failure) {
    SCOPED_TRACE(failure);
    scrollToEnd(*page);
    ASSERT_TRUE(settle());
    // A failed later page costs the player nothing: the rows stay and only a notice appears.
    EXPECT_EQ(page->items().size(), 20u);
    EXPECT_TRUE(page->table()->isVisible());
    EXPECT_FALSE(page->loadingLayer()->isVisible());
    EXPECT_EQ(page->notice()->text(), kFailureText);
    // Still 0, which is what makes the next attempt ask for page 1 again.
    EXPECT_EQ(page->lastPage(), 0);
    // Back to the top, so that the next scrollToEnd has to travel to the end again and sets off a
    // new request.
    page->table()->setContentOffset(page->table()->minOffset());
  }
  scrollToEnd(*page);
  ASSERT_TRUE(settle());
  EXPECT_EQ(page->items().size(), 25u);
  // The targets are written on the server's threads.
  std::lock_guard<std::mutex> lock(server.mutex);
  ASSERT_EQ(server.targets.size(), 5u);
  EXPECT_NE(server.targets[0].find("type=1&p=0&n=20"), std::string::npos) << server.targets[0];
  EXPECT_EQ(server.targets[0].find("token="), std::string::npos) << "no token, no token part";
  EXPECT_NE(server.targets[4].find("&p=1&n=20"), std::string::npos) << "the failed page is asked for again";
}

TEST(RankingAnswer, RowsAreReadFromAnyObjectAndNamesShownOnOneLine) {
  // Mixes readable values with odd ones: a head that is no number, a level with trailing text, a
  // bare 5 and an empty object among the rows.
  const std::string body = "{\"status\":\"1\",\"hasmore\":\"1\",\"ranking\":{\"name\":\"" + base64Encode("me") +
                           "\",\"rank\":\"7\",\"head\":3,\"level\":\"12\"},\"data\":[{\"name\":\"" +
                           base64Encode("a\nb") + "\",\"head\":\"x\",\"level\":\"4x\",\"rank\":\"1\"},5,{}]}";
  const RankingAnswer answer = parseRankingAnswer(200, body, "you");
  // The rows are still filled in although the status reports a failure, so a caller has to look at
  // succeeded and not at whether rows came.
  EXPECT_FALSE(answer.succeeded) << "status 1";
  EXPECT_EQ(answer.hasMore, std::optional<bool>(true));
  ASSERT_NE(answer.own, nullptr);
  EXPECT_EQ(answer.own->title, "me(you)");
  EXPECT_EQ(answer.own->headIndex, 3);
  EXPECT_EQ(answer.own->level, 12);
  // The empty object does count, as a row with nothing filled in.
  ASSERT_EQ(answer.rows.size(), 2u) << "the number in the array is no row";
  // The line break is dropped and not turned into a space.
  EXPECT_EQ(answer.rows[0]->title, "ab");
  EXPECT_EQ(answer.rows[0]->headIndex, 0) << "a head that is not a number";
  // The leading digits of "4x" are used.
  EXPECT_EQ(answer.rows[0]->level, 4);
  // A good body under a 500, an empty body, JSON that is not an object, and JSON cut off in the
  // middle.
  for (const auto& [code, text] : std::vector<std::pair<int, std::string>>{
           {500, rankingPage(1, 2, true)}, {200, ""}, {200, "[1,2]"}, {200, "{\"data\":"}}) {
    const RankingAnswer failed = parseRankingAnswer(code, text, "you");
    EXPECT_FALSE(failed.succeeded) << code << text;
    EXPECT_TRUE(failed.rows.empty());
  }
  EXPECT_FALSE(parseRankingAnswer(200, "{\"data\":[]}", "you").succeeded) << "no status is a failure";
}

// Counts the dialog's two outcomes, so a test can tell which one was reported and how often.
class Answers : public ConfirmLayerDelegate {
 public:
  void didDialogOKClicked(RefCounted*) override { ++ok; }
  void didDialogExitClicked(RefCounted*) override { ++other; }
  int ok = 0, other = 0;
};

TEST_F(RankingFeedbackTest, TheRankingEntryOffersRegistrationOncePerRanking) {
  Answers answers;
  // The ranking pages open above this page and are left again, so the reference stays good through
  // all the steps.
  Node& bottom = *running();
  // The order matters: the stage ranking still makes its offer after the score ranking has used up
  // its own, which shows that each keeps a separate flag.
  const struct {
    RankingPageType type;
    bool offered;
  } steps[] = {{RankingPageScore, true}, {RankingPageScore, false}, {RankingPageGuanka, true}, {RankingPageGuanka, false}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.type);
    // True means the offer was shown in place of the ranking; false means the ranking opened.
    EXPECT_EQ(online::openRankingEntry(s.type, &answers, nullptr, bottom), s.offered);
    engine().advance(0.5);
    if (s.offered) {
      auto* dialog = dynamic_cast<ConfirmLayer*>(bottom.childByTag(kDialogTag));
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->messageLabel()->text(),
                "Register a free account to see your name in the rankings. Register now?");
      // Closing reports the exit outcome and not OK. The offer is spent all the same, as the next
      // step shows.
      dialog->closeClicked();
      EXPECT_EQ(answers.other, 1);
      answers.other = 0;
    } else {
      auto* ranking = dynamic_cast<RankingScene*>(running()->children().front().get());
      ASSERT_NE(ranking, nullptr);
      EXPECT_EQ(ranking->pageType(), s.type);
      ranking->backClicked();
      engine().advance(0.5);
    }
  }
  // The default of 1 makes a flag that was never written fail the check.
  EXPECT_EQ(store_.getInteger("KTotalRankingFirstIn", 1), 0);
  EXPECT_EQ(store_.getInteger("KGuankaRankingFirstIn", 1), 0);
  // With an account the ranking opens at once.
  store_.setString("KUserToken", "t");
  // The flag is set back to 1, so only the token can explain why no offer is made.
  store_.setInteger("KTotalRankingFirstIn", 1);
  EXPECT_FALSE(online::openRankingEntry(RankingPageScore, &answers, nullptr, bottom));
}

TEST_F(RankingFeedbackTest, FeedbackReachesTheServerAsTyped) {
  // Without a stored id the page has to make one, which is checked further down.
  store_.remove("KAppDeviceId");
  FeedbackScene* page = show(FeedbackScene::create());
  ASSERT_NE(page, nullptr);
  page->sendClicked();
  EXPECT_FALSE(page->isBusy()) << "nothing to send";
  // The tap puts the cursor in the editor; the typed text goes to whatever has it.
  tap(page->editor());
  type("Hello,");
  engine().keyPressed(keys::kEnter);
  type("反馈：很好玩！");
  engine().keyPressed(keys::kEnter);
  type("  indented line");
  // Line breaks, multi-byte characters and leading spaces must all survive the trip, so nothing
  // may be trimmed or re-encoded on the way.
  const std::string typed = "Hello,\n反馈：很好玩！\n  indented line";
  ASSERT_EQ(page->editor()->value(), typed);
  tap(page->descendantByName("send"));
  EXPECT_TRUE(page->isBusy());
  EXPECT_TRUE(page->indicator()->isAnimating());
  // The single row counted below shows that this second press sent nothing.
  page->sendClicked();  // while in flight: nothing
  ASSERT_TRUE(settle());
  EXPECT_FALSE(page->isBusy());
  EXPECT_EQ(query("SELECT COUNT(*) FROM feedback"), "1");
  EXPECT_EQ(query("SELECT body FROM feedback"), typed);
  const std::string device = store_.getString("KAppDeviceId", "");
  // A search that may only match at position 0, in other words a test for the prefix.
  EXPECT_EQ(device.rfind("user_", 0), 0u) << "made for the occasion and kept";
  EXPECT_EQ(query("SELECT device FROM feedback"), device);
  // The text is cleared only after success; the next test shows that it stays after a failure.
  EXPECT_EQ(page->editor()->value(), "");
  EXPECT_EQ(page->notice()->text(), "Done");
}

TEST_F(RankingFeedbackTest, FeedbackThatFailsStaysForAnotherTry) {
  ScriptedServer server;
  // The first three each fail at a different level: the HTTP code, the JSON, and the status inside
  // it.
  server.answers = {{500, ""}, {200, "not json"}, {200, "{\"status\":\"3\"}"}, {200, "<slow>"}};
  setGlobalHostName(server.base());
  FeedbackScene* page = show(FeedbackScene::create());
  ASSERT_NE(page, nullptr);
  page->editor()->setValue("keep me");
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    page->sendClicked();
    ASSERT_TRUE(settle());
    EXPECT_EQ(page->editor()->value(), "keep me");
    EXPECT_EQ(page->notice()->text(), kFailureText);
  }
  // A slow answer does not hold the page: it still draws and takes the back key.
  page->sendClicked();
  // Well short of the 300 ms the server takes, so the request is still out when the page is left.
  engine().advance(0.1);
  EXPECT_TRUE(page->isBusy());
  page->backClicked();
  engine().advance(0.5);
  // Leaving the page must not leave its request behind, where it would report to a page that is
  // gone.
  EXPECT_EQ(ExtendHttpProtocolAsyn::getInstance()->liveTaskCount(), 0u);
}

TEST_F(RankingFeedbackTest, TheMoreAppsAnswerReplacesOnlyWhatItCarries) {
  // The real server advertises nothing.
  store_.setString("KMoreAppId", "old.app");
  // The same object serves four fetches in this test, so each one has to leave it ready for
  // another start.
  MoreAppParamFetch fetch;
  fetch.start();
  ASSERT_TRUE(settle());
  // The key is present but empty. The default "-" would show if it had been removed instead.
  EXPECT_EQ(store_.getString("KMoreAppId", "-"), "");
  // The tag is cleared when the fetch ends.
  EXPECT_TRUE(fetch.tag().empty());

  ScriptedServer server;
  // The 500 carries a well-formed id, so storing "x" would show that the HTTP code was not looked
  // at.
  server.answers = {{200, "{\"appid\":\"org.example.app\",\"en\":\"Another game\",\"zh\":\"另一个\"}"},
                    {500, "{\"appid\":\"x\"}"},
                    {200, "garbage"}};
  setGlobalHostName(server.base());
  // Stored beforehand, because the answer has no "tr" and must leave this entry alone.
  store_.setString("KMoreAppTrDesc", "舊的");
  fetch.start();
  ASSERT_TRUE(settle());
  EXPECT_EQ(store_.getString("KMoreAppId", ""), "org.example.app");
  EXPECT_EQ(store_.getString("KMoreAppEnDesc", ""), "Another game");
  EXPECT_EQ(store_.getString("KMoreAppZhDesc", ""), "另一个");
  EXPECT_EQ(store_.getString("KMoreAppTrDesc", ""), "舊的") << "no \"tr\": unchanged";
  fetch.start();
  ASSERT_TRUE(settle());
  fetch.start();
  ASSERT_TRUE(settle());
  EXPECT_EQ(store_.getString("KMoreAppId", ""), "org.example.app") << "failures are silent";
}

TEST_F(RankingFeedbackTest, TestUploadsFillTheRankingsAndSayDoneOrFail) {
  auto& uploads = ServerTestUploads::shared();
  // Zero, a negative number, text that does not start with a digit and no text at all are turned
  // down before anything is sent.
  for (const char* refused : {"0", "-3", "x1", ""}) EXPECT_FALSE(uploads.scoreUpload(std::string(refused))) << refused;
  ASSERT_TRUE(uploads.scoreUpload(std::string("7")));
  // Both kinds of upload share the limit: a score upload in flight blocks a stage upload.
  EXPECT_FALSE(uploads.guankaUpload(3)) << "one at a time";
  ASSERT_TRUE(settle());
  // The number typed is the number of players created.
  EXPECT_EQ(query("SELECT COUNT(*) FROM players"), "7");
  // The notice is added last to the running page, hence the last child.
  auto* notice = dynamic_cast<InforNotifyLayer*>(running()->children().back().get());
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->text(), "Done");
  server_->stop();
  // Accepted even though the server is down: the return value only says that the upload began, and
  // the failure arrives later as a notice.
  ASSERT_TRUE(uploads.guankaUpload(3));
  ASSERT_TRUE(settle());
  // Looked up again, since the pointer from before belongs to the earlier notice.
  notice = dynamic_cast<InforNotifyLayer*>(running()->children().back().get());
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->text(), "Fail");
}

TEST_F(RankingFeedbackTest, TheAboutPagesTestPanelSendsTheTypedNumberToTheServer) {
  engine().pages().push(AboutScene::createScene());
  // Gives the pushed page time to become the running one before it is looked up.
  engine().advance(0.1);
  AboutScene* page = AboutScene::findIn(engine().runningPage());
  ASSERT_NE(page, nullptr);
  // The taps' timing is the about page's own test; here the panel talks to the real server.
  for (int i = 0; i < AboutScene::kTapsToToggle; ++i) page->iconClicked();
  ASSERT_TRUE(page->testPanel() && page->testPanel()->isVisible());
  page->numberField()->setValue("4");
  tap(page->testPanel()->descendantByName("Score"));
  ASSERT_TRUE(settle());
  // Four rows show that the number went from the field through the button to the server.
  EXPECT_EQ(query("SELECT COUNT(*) FROM players"), "4");
  page->numberField()->setValue("0");
  tap(page->testPanel()->descendantByName("GuanKa"));
  // Checked without settling first, because a task that had been started would already count as
  // live.
  EXPECT_EQ(ExtendHttpProtocolAsyn::getInstance()->liveTaskCount(), 0u) << "0 sends nothing";
}

}  // namespace
}  // namespace vorlane
