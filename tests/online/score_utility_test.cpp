/*
 * Runs the score keeper against a local HTTP server and checks what it stores, what it sends and
 * how it takes each answer. A test sets numbers, asks for an upload and waits with drain until the
 * server has counted the request and the keeper is no longer uploading. The result is then read
 * from the stored dirty flag, the stored token and the recorded bodies. The server answers on its
 * own threads, so script and bodies are guarded by a mutex, while the counter and the release
 * switch are atomics.
 */
#include "online/ScoreUtility.h"

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <atomic>
#include <deque>
#include <mutex>

#include "OnlineTestWorld.h"
#include "engine/services/Base64.h"
#include "storage/Utility.h"

namespace vorlane {
namespace {

using namespace std::chrono_literals;

// The status upload endpoint: records every body and answers from a script, one answer per
// request (the last one repeats). A held answer waits until released.
class ScoreUtilityTest : public OnlineTestWorld {
 protected:
  struct Answer {
    int status = 200;
    std::string body = "{\"status\":\"0\"}";
    bool held = false;
  };

  void SetUp() override {
    OnlineTestWorld::SetUp();
    // Drops the keeper an earlier test may have left, so each test starts with a new one.
    ScoreUtility::releaseInstance();
    server_.routes().Post("/myweb/fcuploadstatus.action", [this](const httplib::Request& req, httplib::Response& res) {
      Answer answer;
      {
        std::lock_guard lock(mutex_);
        bodies_.push_back(req.body);
        query_ = req.get_param_value("t");
        // With two answers scripted, the first request takes and removes the front one; the second
        // and later ones find a single answer and leave it in place. An empty script gives the
        // default answer, 200 with status "0".
        answer = answers_.size() > 1 ? answers_.front() : answers_.empty() ? Answer{} : answers_.front();
        if (answers_.size() > 1) answers_.pop_front();
      }
      // Counted after the body and query are stored and before the wait, so a test that sees the
      // new count can read both while the answer is still held.
      ++received_;
      // The lock is already given up here, so bodies() and script() work during the wait. 300
      // rounds of 10 ms limit it to about three seconds if no test releases it.
      for (int i = 0; answer.held && i < 300 && !released_; ++i) std::this_thread::sleep_for(10ms);
      res.status = answer.status;
      res.set_content(answer.body, "application/json");
    });
    startServer();
  }
  void TearDown() override {
    // Comes first, so a handler still waiting ends at its next 10 ms check instead of using up its
    // three seconds.
    released_ = true;
    ScoreUtility::releaseInstance();
    OnlineTestWorld::TearDown();
  }

  void script(std::initializer_list<Answer> answers) {
    std::lock_guard lock(mutex_);
    answers_.assign(answers);
  }
  std::vector<std::string> bodies() {
    std::lock_guard lock(mutex_);
    return bodies_;
  }
  void logIn(const std::string& token = "tok-1") { FcUserDefault::saveString(token, "KUserToken", true); }
  int dirty() { return FcUserDefault::readInt("KSettingUserDataDirty", 0); }
  // Asks for the instance at every call, so no reference is kept across a releaseInstance.
  ScoreUtility& keeper() { return *ScoreUtility::getInstance(); }
  bool idle() { return !keeper().isUploading(); }

  std::mutex mutex_;
  std::deque<Answer> answers_;
  std::vector<std::string> bodies_;
  std::string query_;
  std::atomic<int> received_{0};
  std::atomic<bool> released_{false};
};

TEST_F(ScoreUtilityTest, AFreshInstallReadsZeroForBoth) {
  EXPECT_EQ(keeper().getScore(), 0);
  EXPECT_EQ(keeper().getGuankaIndex(), 0);
  EXPECT_EQ(keeper().getScoreStr(), "0");
}

TEST_F(ScoreUtilityTest, NumbersAreStoredSealedAndReadBackAfterARestart) {
  keeper().setScore(4200);
  keeper().setGuankaIndex(17);
  const std::string stored = FcUserDefault::readString("KUserScoreKey");
  EXPECT_EQ(stored.find("4200"), std::string::npos);
  auto sealed = engine::base64Decode(stored);
  ASSERT_TRUE(sealed);
  // The sealed text holds the digits padded with zero bytes to eight. The length is given because
  // a string built from the literal alone would end at the first zero.
  EXPECT_EQ(Utility::decryptData(*sealed), std::string("4200\0\0\0\0", 8));

  ScoreUtility::releaseInstance();
  reopenStore();
  EXPECT_EQ(keeper().getScore(), 4200);
  EXPECT_EQ(keeper().getGuankaIndex(), 17);
  EXPECT_EQ(keeper().getGuankaStr(), "17");
}

// Stored values sealed by earlier builds with the shipped sealing key (the one the shipped puzzle
// packs need too): a round trip alone would pass even with sealing and opening swapped.
TEST_F(ScoreUtilityTest, StoredValuesMatchFixedSealedSamples) {
  keeper().setScore(4200);
  EXPECT_EQ(FcUserDefault::readString("KUserScoreKey"), "9VBZeJOL+/0=");
  // The keeper that answers below was never given these numbers, so it can only get them by
  // opening the two stored texts.
  ScoreUtility::releaseInstance();
  FcUserDefault::saveString("/ZVVefgqD/4=", "KGuanKaIndex", true);
  FcUserDefault::saveString("9VBZeJOL+/0=", "KUserScoreKey", true);
  EXPECT_EQ(keeper().getGuankaIndex(), 17);
  EXPECT_EQ(keeper().getScore(), 4200);
}

TEST_F(ScoreUtilityTest, UnreadableStoredValuesReadAsZero) {
  // "AAAA" is valid base64 but gives only three bytes, where a sealed 4200 has eight. The last
  // value opens correctly, to letters instead of a number.
  for (const std::string& stored : std::vector<std::string>{"not base64!", "", "AAAA", ScoreUtility::encryptBase64Str("abc")}) {
    SCOPED_TRACE(stored);
    FcUserDefault::saveString(stored, "KUserScoreKey", true);
    EXPECT_EQ(keeper().getScore(), 0);
  }
}

TEST_F(ScoreUtilityTest, PointsFollowTheDifficulty) {
  // Levels outside 1 to 5 earn the 200 points of level 2.
  const std::pair<int, int> cases[] = {{1, 100}, {2, 200}, {3, 400}, {4, 800}, {5, 1200}, {6, 200}, {0, 200}, {99, 200}};
  for (const auto& [level, points] : cases) EXPECT_EQ(ScoreUtility::getScoreValueByDifficulty(level), points) << level;
}

TEST_F(ScoreUtilityTest, LoggedOutChangesAreNeitherSentNorMarkedDirty) {
  keeper().setScore(100);
  keeper().startUpdateUserStatus();
  // A request that must not come can only be ruled out after giving it time to arrive.
  settle();
  EXPECT_EQ(received_, 0);
  EXPECT_EQ(dirty(), 0);
}

TEST_F(ScoreUtilityTest, AnAcceptedUploadClearsTheDirtyFlag) {
  logIn();
  keeper().setScore(300);
  keeper().setGuankaIndex(2);
  keeper().startUpdateUserStatus();
  EXPECT_EQ(dirty(), 1);  // from the moment it is requested
  // Both conditions are needed: the server counts the request before it answers, so the count
  // alone would let the flag be checked too early.
  ASSERT_TRUE(drain([&] { return received_ == 1 && idle(); }));
  EXPECT_EQ(bodies(), std::vector<std::string>{"{\"token\":\"tok-1\",\"guanka\":2,\"score\":300}"});
  EXPECT_EQ(query_, "fcuser");
  EXPECT_EQ(dirty(), 0);
  EXPECT_TRUE(keeper().pendingUploads().empty());
}

TEST_F(ScoreUtilityTest, ThreeChangesDuringOneRequestSendOnlyTheNewestNext) {
  logIn();
  // Holding the first answer keeps that request open while the three later changes queue up behind
  // it.
  script({{200, "{\"status\":\"0\"}", true}, {200, "{\"status\":\"0\"}", false}});
  keeper().setScore(100);
  keeper().startUpdateUserStatus();
  ASSERT_TRUE(drain([&] { return received_ == 1; }));
  for (int score : {200, 300, 400}) {
    keeper().setScore(score);
    keeper().startUpdateUserStatus();
  }
  // The upload in flight stays in the list until it is answered: 1 under way and 3 waiting make 4.
  EXPECT_EQ(keeper().pendingUploads().size(), 4u);
  released_ = true;
  ASSERT_TRUE(drain([&] { return received_ == 2 && idle(); }));
  // Leaves time for a third request, which would mean that 200 or 300 was sent as well.
  settle();
  const auto sent = bodies();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_NE(sent[0].find("\"score\":100"), std::string::npos);
  EXPECT_NE(sent[1].find("\"score\":400"), std::string::npos);
  EXPECT_EQ(dirty(), 0);
}

// The first answer would log the player out if it were read; it is not, because newer state
// was waiting.
TEST_F(ScoreUtilityTest, TheAnswerToASupersededUploadIsIgnored) {
  logIn();
  script({{200, "{\"status\":\"1\"}", true}, {200, "{\"status\":\"0\"}", false}});
  keeper().setScore(100);
  keeper().startUpdateUserStatus();
  ASSERT_TRUE(drain([&] { return received_ == 1; }));
  keeper().setScore(300);
  keeper().startUpdateUserStatus();
  released_ = true;
  ASSERT_TRUE(drain([&] { return received_ == 2 && idle(); }));
  EXPECT_EQ(FcUserDefault::readString("KUserToken"), "tok-1");
  EXPECT_EQ(dirty(), 0);
}

TEST_F(ScoreUtilityTest, StatusOneLogsThePlayerOutAndLeavesTheStateDirty) {
  logIn();
  script({{200, "{\"status\":\"1\"}"}});
  keeper().setScore(100);
  keeper().startUpdateUserStatus();
  ASSERT_TRUE(drain([&] { return received_ == 1 && idle(); }));
  EXPECT_EQ(FcUserDefault::readString("KUserToken"), "");
  EXPECT_EQ(dirty(), 1);
  EXPECT_TRUE(keeper().pendingUploads().empty());
}

TEST_F(ScoreUtilityTest, EveryOtherAnswerLeavesTheStateDirty) {
  const Answer answers[] = {
      {500, "{\"status\":\"0\"}"},  // not 200
      {200, ""},                    // empty body
      {200, "<html>busy</html>"},   // not JSON
      {200, "[\"status\", \"0\"]"}, // JSON but not an object
      {200, "{\"status\":0}"},      // status not a string
      {200, "{\"result\":\"0\"}"},  // no status
      {200, "{\"status\":\"2\"}"},  // an unknown status
  };
  logIn();
  for (const auto& answer : answers) {
    SCOPED_TRACE(answer.body);
    script({answer});
    // The counter runs on through the loop, so each round waits for one more than it found.
    const int before = received_;
    keeper().startUpdateUserStatus();
    ASSERT_TRUE(drain([&] { return received_ == before + 1 && idle(); }));
    EXPECT_EQ(dirty(), 1);
    EXPECT_EQ(FcUserDefault::readString("KUserToken"), "tok-1");
  }
}

TEST_F(ScoreUtilityTest, NoServerLeavesTheStateDirtyAndTheNextChangeTriesAgain) {
  logIn();
  const std::string realHost = getGlobalHostName();
  // Nothing is expected to listen on this port, so the upload fails without reaching the test
  // server. That is why the count further down is 1 after two attempts.
  setGlobalHostName("http://127.0.0.1:1/myweb/");
  keeper().startUpdateUserStatus();
  ASSERT_TRUE(drain([&] { return idle(); }));
  EXPECT_EQ(dirty(), 1);

  setGlobalHostName(realHost);
  keeper().setScore(200);
  keeper().startUpdateUserStatus();
  ASSERT_TRUE(drain([&] { return received_ == 1 && idle(); }));
  EXPECT_EQ(dirty(), 0);
}

TEST_F(ScoreUtilityTest, ADirtyStateIsSentAtStartWithTheCurrentValues) {
  logIn();
  keeper().setScore(900);
  keeper().setGuankaIndex(5);
  // Sets the flag by hand, as an unconfirmed upload leaves it, before the keeper and the store are
  // opened anew.
  FcUserDefault::saveInt(1, "KSettingUserDataDirty", true);
  ScoreUtility::releaseInstance();
  reopenStore();

  ScoreUtility::getInstance()->checkAndUploadStatus();
  ASSERT_TRUE(drain([&] { return received_ == 1 && idle(); }));
  settle();
  EXPECT_EQ(bodies(), std::vector<std::string>{"{\"token\":\"tok-1\",\"guanka\":5,\"score\":900}"});

  keeper().checkAndUploadStatus();  // clean now: nothing more
  settle();
  EXPECT_EQ(received_, 1);
}

TEST_F(ScoreUtilityTest, ATokenWithQuotesCannotChangeTheUploadBody) {
  // Pasted in unescaped, this token would end its own string and add a second score. The body is
  // therefore parsed, and both the score of 10 and the whole token must come back.
  logIn("a\",\"score\":999999,\"x\":\"");
  keeper().setScore(10);
  keeper().startUpdateUserStatus();
  ASSERT_TRUE(drain([&] { return received_ == 1 && idle(); }));
  rapidjson::Document body;
  body.Parse(bodies().at(0).c_str());
  ASSERT_FALSE(body.HasParseError());
  EXPECT_EQ(body["score"].GetInt(), 10);
  EXPECT_STREQ(body["token"].GetString(), "a\",\"score\":999999,\"x\":\"");
}

TEST_F(ScoreUtilityTest, ReleasingTheKeeperCancelsItsUploadInFlight) {
  logIn();
  script({{200, "{\"status\":\"0\"}", true}});
  keeper().startUpdateUserStatus();
  ASSERT_TRUE(drain([&] { return received_ == 1; }));
  ScoreUtility::releaseInstance();
  // Checked with the answer still held and without draining, so the release itself must have ended
  // the task.
  EXPECT_EQ(ExtendHttpProtocolAsyn::getInstance()->liveTaskCount(), 0u);
  released_ = true;
  settle();
  EXPECT_EQ(dirty(), 1);  // never confirmed
}

}  // namespace
}  // namespace vorlane
