// The account pages against the real server: registering with the live name check and a head
// icon, logging in on a fresh store, what a success stores, the failures, and the "me" page.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "../services/LoopbackServer.h"
#include "OnlinePagesFixture.h"
#include "engine/services/Base64.h"
#include "online/AccountSession.h"
#include "online/FeedbackScene.h"
#include "online/LoginScene.h"
#include "online/MeScene.h"
#include "content/TableCell.h"
#include "online/RegInforSelectScene.h"
#include "storage/PreferenceKeys.h"
#include "engine/core/TreeDump.h"

namespace vorlane {
namespace {

using namespace engine;

// Drives the account pages as a player would, with taps and typed text, and then compares three
// places: the page, the local preference store and the server's database. Requests run in the
// background and their answers are handled only when settle() drains the main-thread queue, so a
// test settles before it checks a result and advances the engine's clock before it expects a page
// change. The helpers fill in and submit the form but leave the last answer pending. One test
// swaps in a scripted server for bad replies, and the closing test checks the name and icon
// functions without any page.
class AccountPagesTest : public OnlinePagesFixture {
 protected:
  // Types into one of the page's lines the way a player does: a tap, then the keyboard.
  void fill(TextInputLayer* line, const std::string& text) {
    // A failed assertion here leaves only this helper; the calling test runs on.
    ASSERT_NE(line, nullptr);
    tap(line->editBox());
    type(text);
  }
  // Registers `name` through the page with head icon `head` (-1: none chosen).
  LoginScene* registerThroughPage(const std::string& name, const std::string& password, int head) {
    LoginScene* page = show(LoginScene::create(LoginSceneRegister));
    if (!page) return nullptr;
    // Choosing an icon opens a second page, and each advance lets one page change finish before
    // the next tap.
    if (head >= 0) {
      tap(page->descendantByName("head-button"));
      engine().advance(0.5);
      tap(running()->descendantByName("head-" + std::to_string(head)));
      engine().advance(0.5);
    }
    fill(page->nameInput(), name);
    // Moving on to the password field takes the focus from the name field, which is what starts
    // the name check.
    fill(page->passwordInput(), password);
    EXPECT_TRUE(settle());  // the name check of the first line
    tap(page->button());
    // The registration is still unanswered at this point, so callers can look at the busy state
    // and must call settle() before they check the outcome.
    return page;
  }
  std::string message(LoginScene& page) { return page.messageLabel()->text(); }
  // Score and level are stored encrypted, so expected values go through the same function.
  std::string sealed(int n) { return ScoreUtility::encryptBase64Str(std::to_string(n)); }
};

TEST_F(AccountPagesTest, RegisteringTakesTheLocalProgressAndTheIconAndReturnsToThePageBelow) {
  ScoreUtility::getInstance()->setScore(1500);
  ScoreUtility::getInstance()->setGuankaIndex(12);
  int announced = 0;
  // The callback writes to a local variable by reference, so the observer is removed before the
  // test ends.
  engine().notifications().addObserver(this, kLoginSucceedNotification, [&](const Notification&) { ++announced; });
  Node* bottom = running();
  LoginScene* page = registerThroughPage("Ann Lee", "pass word", 4);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->headChoice().headIndex, 4);
  EXPECT_TRUE(page->isBusy());
  EXPECT_TRUE(page->indicator()->isAnimating());
  tap(page->button());  // a second tap while the answer is awaited does nothing
  ASSERT_TRUE(settle());
  EXPECT_FALSE(page->isBusy());
  EXPECT_EQ(message(*page), "");
  EXPECT_EQ(announced, 1);

  const std::string name = base64Encode("Ann Lee");
  // A single row shows that the second tap did not send a second registration.
  EXPECT_EQ(query("SELECT COUNT(*) FROM players"), "1");
  // The four columns are joined into one value because query() returns only the first column:
  // "QW5uIExlZQ==/4/1500/12" here.
  EXPECT_EQ(query("SELECT name || '/' || head || '/' || score || '/' || guanka FROM players"),
            name + "/4/1500/12");
  EXPECT_EQ(store_.getString("KUserName", ""), name);
  // The icon index is stored as plain text, unlike the score and level below.
  EXPECT_EQ(store_.getString("KHeadIndex", ""), "4");
  EXPECT_EQ(store_.getString("KUserToken", "").size(), 64u);
  EXPECT_EQ(store_.getString("KUserScoreKey", ""), sealed(1500));
  EXPECT_EQ(store_.getString("KGuanKaIndex", ""), sealed(12));
  EXPECT_EQ(running(), page->parent()) << "the register page stays 0.2 s";
  // Covers the stay after a success and the slide back, with 0.1 s to spare.
  engine().advance(LoginScene::kSuccessBackDelay + SceneBase2::kSlideSeconds + 0.1);
  EXPECT_EQ(running(), bottom);
  engine().notifications().removeAllObservers(this);
}

TEST_F(AccountPagesTest, TheNameCheckTellsATakenNameAndIgnoresSpaces) {
  // Another player takes the name first, sent straight to the server in the base64 form the pages
  // use.
  ASSERT_EQ(statusOf(post("fcregister.action?t=fcuser",
                          "{\"name\":\"" + base64Encode("taken") + "\",\"pwd\":\"" + base64Encode("pw") + "\"}")),
            200);
  LoginScene* page = show(LoginScene::create(LoginSceneRegister));
  ASSERT_NE(page, nullptr);
  // Only spaces: no check, and the button does nothing.
  fill(page->nameInput(), "   ");
  fill(page->passwordInput(), "pw");
  // An empty tag means that no name check was started.
  EXPECT_TRUE(page->existTag().empty());
  tap(page->button());
  EXPECT_FALSE(page->isBusy());

  // The spaces around the name must be trimmed before the check, or "  taken " would not match the
  // stored "taken".
  page->nameInput()->editBox()->setValue("  taken ");
  // The field needs the focus first, since the check starts when the focus leaves it.
  tap(page->nameInput()->editBox());
  // Leaving the name field starts the check (its answer may already be in by the next line).
  tap(page->passwordInput()->editBox());
  ASSERT_TRUE(settle());
  EXPECT_EQ(message(*page), "This name is already taken.");

  // Registering the taken name anyway: the server's refusal shows the same.
  tap(page->button());
  ASSERT_TRUE(settle());
  EXPECT_EQ(message(*page), "This name is already taken.");
  // A refused registration must not leave a token, which would make the store look logged in.
  EXPECT_TRUE(store_.getString("KUserToken", "").empty());

  // A free name clears the message.
  page->nameInput()->editBox()->setValue("free");
  tap(page->nameInput()->editBox());
  tap(page->passwordInput()->editBox());
  ASSERT_TRUE(settle());
  EXPECT_EQ(message(*page), "");
}

TEST_F(AccountPagesTest, LeavingWhileTheNameCheckIsPendingLeavesNothingBehind) {
  LoginScene* page = show(LoginScene::create(LoginSceneRegister));
  ASSERT_NE(page, nullptr);
  // Leaving the page drops the stack's reference; this one keeps the object alive for the message
  // check at the end.
  Ref<LoginScene> keep(page);
  fill(page->nameInput(), "someone");
  fill(page->passwordInput(), "x");
  // Nothing has settled since the focus moved, so the check still counts as pending when the page
  // is left.
  EXPECT_FALSE(page->existTag().empty());
  page->backClicked();
  engine().advance(0.5);
  EXPECT_EQ(ExtendHttpProtocolAsyn::getInstance()->liveTaskCount(), 0u) << "the check was cancelled";
  EXPECT_EQ(message(*page), "");
}

TEST_F(AccountPagesTest, LoggingInOnAFreshStoreTakesTheServersStateAndClosesBothPages) {
  // This account has icon 7, level 30 and score 4200, all different from the local state, so the
  // checks below can tell which side won.
  ASSERT_EQ(statusOf(post("fcregister.action?t=fcuser", "{\"name\":\"" + base64Encode("bob") + "\",\"pwd\":\"" +
                                                            base64Encode("right") +
                                                            "\",\"head\":\"7\",\"guanka\":30,\"score\":4200}")),
            200);
  ScoreUtility::getInstance()->setScore(100);  // local progress that the server's replaces
  Node* bottom = running();
  LoginScene* registerPage = show(LoginScene::create(LoginSceneRegister));
  ASSERT_NE(registerPage, nullptr);
  registerPage->openLoginPage();
  engine().advance(0.5);
  // The running node is the scene wrapped around a page; the page itself is its first child.
  auto* login = dynamic_cast<LoginScene*>(running()->children().front().get());
  ASSERT_NE(login, nullptr);
  ASSERT_EQ(login->pageType(), LoginSceneLogin);

  fill(login->nameInput(), "bob");
  fill(login->passwordInput(), "wrong");
  tap(login->button());
  ASSERT_TRUE(settle());
  EXPECT_EQ(message(*login), "Wrong user name or password.");
  // A wrong password stores no token and leaves the login page open for the next attempt.
  EXPECT_TRUE(store_.getString("KUserToken", "").empty());

  login->passwordInput()->editBox()->setValue("right");
  tap(login->button());
  ASSERT_TRUE(settle());
  engine().advance(0.5);
  EXPECT_EQ(running(), bottom) << "the login page and the register page under it have gone";
  // The server's 4200 replaces the local 100; the two are neither added nor compared for the
  // higher one.
  EXPECT_EQ(ScoreUtility::getInstance()->getScore(), 4200);
  EXPECT_EQ(ScoreUtility::getInstance()->getGuankaIndex(), 30);
  EXPECT_EQ(store_.getString("KHeadIndex", ""), "7");
  EXPECT_FALSE(store_.getString("KUserToken", "").empty());
}

TEST_F(AccountPagesTest, AFailedExchangeKeepsTheLocalStateAndSaysSo) {
  ScoreUtility::getInstance()->setScore(800);
  ScoreUtility::getInstance()->setGuankaIndex(7);
  // What the real server never sends comes from a server of the test's own.
  std::mutex mutex;
  // Each reply fails for a different reason. The first has a body that reads as a success, so the
  // HTTP status alone must reject it; the third is 10 bytes over the client's body limit.
  std::vector<std::pair<int, std::string>> answers = {
      {500, "{\"status\":\"0\",\"token\":\"t\"}"},
      {200, "<html>busy</html>"},
      {200, std::string(HttpClient::kMaxBodyBytes + 10, ' ')},
      {200, "{\"status\":\"0\"}"},  // success without a token
  };
  std::size_t next = 0;
  LoopbackServer other;
  other.routes().Post(R"(/myweb/.*)", [&](const httplib::Request&, httplib::Response& res) {
    // The handler runs on the server's own threads, so the counter is guarded.
    std::lock_guard<std::mutex> lock(mutex);
    // The index stops at the last entry, so a request beyond the four would repeat that answer and
    // not read past the end.
    const auto& [status, body] = answers[std::min(next++, answers.size() - 1)];
    res.status = status;
    res.set_content(body, "application/json");
  });
  other.start();
  server_->stop();  // first a refused connection
  LoginScene* page = show(LoginScene::create(LoginSceneLogin));
  ASSERT_NE(page, nullptr);
  fill(page->nameInput(), "bob");
  fill(page->passwordInput(), "pw");
  // Runs five times for four answers: attempt 0 meets the stopped server, and attempts 1 to 4 get
  // answers 0 to 3. This relies on each tap sending one request.
  for (std::size_t attempt = 0; attempt <= answers.size(); ++attempt) {
    SCOPED_TRACE(attempt);
    if (attempt == 1) setGlobalHostName(other.url("/myweb/"));
    // Cleared each time, because the expected text is the same and one left from the previous
    // attempt would pass the check.
    page->messageLabel()->setText("");
    tap(page->button());
    ASSERT_TRUE(settle());
    EXPECT_EQ(message(*page), "The server could not be reached. Please check your connection and try again.");
    EXPECT_FALSE(page->isBusy());
    EXPECT_FALSE(page->indicator()->isAnimating());
    // The 800 and 7 set at the start must survive each failure.
    EXPECT_EQ(ScoreUtility::getInstance()->getScore(), 800);
    EXPECT_EQ(ScoreUtility::getInstance()->getGuankaIndex(), 7);
    EXPECT_TRUE(store_.getString("KUserToken", "").empty());
  }
}

TEST_F(AccountPagesTest, ThePasswordNeverShowsOrStays) {
  LoginScene* page = registerThroughPage("carol", "hunter2secret", -1);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(settle());
  EXPECT_EQ(query("SELECT head FROM players"), "-1") << "no icon chosen sends -1";
  // The dump is taken while the register page is still on screen, as only one frame has run since
  // the answer. The base64 form is searched for too, since that is how the password is sent.
  const std::string dump = dumpEngine(engine());
  EXPECT_EQ(dump.find("hunter2secret"), std::string::npos);
  EXPECT_EQ(dump.find(base64Encode("hunter2secret")), std::string::npos);
  // Writes pending values to disk, so that the file read below holds what the registration stored.
  ASSERT_TRUE(store_.flush().ok());
  std::ifstream in(store_.path(), std::ios::binary);
  const std::string prefs((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Finding the token key proves the file has the account's data; without it the two searches
  // below could pass on an empty file.
  EXPECT_NE(prefs.find("KUserToken"), std::string::npos);
  EXPECT_EQ(prefs.find("hunter2"), std::string::npos);
  EXPECT_EQ(prefs.find(base64Encode("hunter2secret")), std::string::npos);
}

TEST_F(AccountPagesTest, TheMePageShowsTheAccountAndChangesTheIcon) {
  MeScene* me = show(MeScene::create());
  ASSERT_NE(me, nullptr);
  EXPECT_NE(me->panel()->descendantByName("login-invite"), nullptr) << "logged out";
  ASSERT_EQ(me->table()->cellCount(), 2u);
  EXPECT_EQ(dynamic_cast<TableCell*>(me->table()->cellAtIndex(1))->titleLabel->text(), "Feedback");

  // Logging in from the page it opens updates it in place.
  tap(me->panel()->descendantByName("login-button"));
  engine().advance(0.5);
  auto* registerPage = dynamic_cast<LoginScene*>(running()->children().front().get());
  ASSERT_NE(registerPage, nullptr);
  fill(registerPage->nameInput(), "dora 朵拉");
  fill(registerPage->passwordInput(), "pw");
  // Lets the name check finish, so that the next settle() waits for the registration alone.
  ASSERT_TRUE(settle());
  tap(registerPage->button());
  ASSERT_TRUE(settle());
  // Long enough for the register page to stay its moment and slide away.
  engine().advance(1);
  ASSERT_EQ(running(), me->parent());
  ASSERT_NE(me->panel()->descendantByName("name"), nullptr);
  EXPECT_EQ(me->panel()->descendantByName("name")->text(), "dora 朵拉");
  EXPECT_EQ(me->panel()->descendantByName("score")->text(), "0");
  // No icon was chosen while registering, so the index is -1 until the change below.
  EXPECT_EQ(me->currentHeadIndex(), -1);

  tap(me->panel()->descendantByName("head-button"));
  engine().advance(0.5);
  tap(running()->descendantByName("head-9"));
  engine().advance(0.5);
  ASSERT_TRUE(settle());
  // The new icon has to arrive in three places: the page, the store and the server's row.
  EXPECT_EQ(me->currentHeadIndex(), 9);
  EXPECT_EQ(store_.getString("KHeadIndex", ""), "9");
  EXPECT_EQ(query("SELECT head FROM players"), "9");

  // The icon already shown: nothing stored, nothing sent.
  tap(me->panel()->descendantByName("head-button"));
  engine().advance(0.5);
  tap(running()->descendantByName("head-9"));
  // Checked right after the tap without settling, so that a request sent by mistake would still be
  // counted.
  EXPECT_EQ(ExtendHttpProtocolAsyn::getInstance()->liveTaskCount(), 0u);

  // The list's second row opens the feedback page.
  engine().advance(0.5);
  ASSERT_EQ(running(), me->parent());
  tap(me->table()->cellAtIndex(1));
  engine().advance(0.5);
  EXPECT_NE(dynamic_cast<FeedbackScene*>(running()->children().front().get()), nullptr);
}

TEST(AccountSession, InputNamesAndIcons) {
  // Spaces inside a name are kept; only those at the ends go.
  EXPECT_EQ(account::trimSpaces("  a b  "), "a b");
  EXPECT_EQ(account::trimSpaces("\ta\t"), "\ta\t") << "only the space character is trimmed";
  EXPECT_EQ(account::encodeInput("   "), "");
  EXPECT_EQ(account::encodeInput(" 你 "), engine::base64Encode("你"));
  // Stored names are decoded for display and lose their line breaks, while text that is not valid
  // base64 is shown unchanged.
  const struct {
    std::string stored;
    std::string shown;
  } names[] = {
      {engine::base64Encode("Zoë"), "Zoë"},
      {engine::base64Encode("two\r\nlines"), "twolines"},
      {"not base64!", "not base64!"},
      {"", ""},
  };
  for (const auto& n : names) EXPECT_EQ(account::displayName(n.stored), n.shown) << n.stored;
  // Indexes 0 to 11 have an image of their own; -1 and 12, just outside that range, fall back to
  // the default.
  EXPECT_EQ(account::headImageName(-1), "default-head.png");
  EXPECT_EQ(account::headImageName(0), "p0.png");
  EXPECT_EQ(account::headImageName(11), "p11.png");
  EXPECT_EQ(account::headImageName(12), "default-head.png") << "a server's out-of-range icon";
}

}  // namespace
}  // namespace vorlane
