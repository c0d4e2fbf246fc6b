// The game's own online code (task manager, score keeper) against the real server.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <map>
#include <memory>

#include "../online/OnlineTestWorld.h"
#include "ServerProcess.h"
#include "TestStorage.h"
#include "engine/services/Base64.h"
#include "online/ScoreUtility.h"

namespace vorlane {
namespace {

// Collects every answer by tag, as a page would.
struct Receiver : ExtendHttpProtocolDelegate {
  // Stores by tag, so a second answer under the same tag would replace the first; exchange() gives
  // each request a tag of its own.
  void didReceiveResponseData(const std::string& tag, int code, const std::string& data, void*) override {
    answers[tag] = {code, data};
  }
  std::map<std::string, std::pair<int, std::string>> answers;
};

// Each test gets its own storage and server process, and the game code under test reaches them
// through the global host name.
class ServerGameClientTest : public OnlineTestWorld {
 protected:
  void SetUp() override {
    OnlineTestWorld::SetUp();
    // Drops the keeper left by an earlier test, so its score and stage don't leak into this one.
    ScoreUtility::releaseInstance();
    std::string error;
    storage_ = std::make_unique<TestStorage>(dir_, error);
    ASSERT_EQ(error, "");
    server_ = std::make_unique<ServerProcess>(storage_->location());
    ASSERT_TRUE(server_->start());
    // The server listens on a port the system picks, so the address is known only after start()
    // has read it. It ends in "/myweb/", which is why the URLs below append their action without a
    // slash.
    setGlobalHostName(server_->baseUrl());
  }
  void TearDown() override {
    ScoreUtility::releaseInstance();
    // The pointer is null when SetUp() stopped at the storage. Otherwise the server must exit with
    // status 0 on SIGTERM, so a crash during a test fails here.
    if (server_) {
      EXPECT_EQ(server_->stop(), 0);
    }
    // The server goes before the storage, whose destructor may drop the database the server was
    // using.
    server_.reset();
    storage_.reset();
    OnlineTestWorld::TearDown();
  }

  // Sends one request through the task manager and waits for its answer's "status".
  std::string exchange(const std::string& prefix, const std::string& url, const std::string* body,
                       bool escaped = false, rapidjson::Document* json = nullptr) {
    // A null body makes a GET and any other body a POST; `escaped` matters only for the GET.
    // Failures come back as texts in angle brackets, which can't be mistaken for a status such as
    // "0".
    auto* manager = ExtendHttpProtocolAsyn::getInstance();
    const std::string tag = prefix + std::to_string(manager->getUniqueNumber());
    const bool sent = body ? manager->asynHttpPostTask(tag, &receiver_, url, *body)
                           : manager->asynHttpGetTask(tag, &receiver_, url, nullptr, escaped);
    if (!sent || !drain([&] { return receiver_.answers.count(tag) > 0; })) return "<no answer>";
    const auto& [code, data] = receiver_.answers[tag];
    rapidjson::Document local;
    // The answer is parsed into the caller's document when there is one, even if its status then
    // proves unusable. With no answer at all that document stays null, so callers check IsObject()
    // before reading members.
    rapidjson::Document& doc = json ? *json : local;
    doc.Parse(data.c_str());
    if (code != 200 || !doc.IsObject() || !doc.HasMember("status") || !doc["status"].IsString())
      return "<bad answer>";
    return doc["status"].GetString();
  }

  // Base64 text may hold "+", "/" and "=", and a bare plus in a query reads as a space. The name
  // is therefore escaped here, and the final true tells the manager so.
  std::string nameCheck(const std::string& name) {
    return exchange("ExistTask",
                    getGlobalHostName() + "fcexist.action?username=" +
                        ExtendHttpProtocolAsyn::urlescape1(engine::base64Encode(name)) + "&t=fcuser",
                    nullptr, true);
  }

  // Registers the way the register page does, carrying the local progress over, and stores
  // what it answers the way the page does.
  std::string registerAndLogIn(const std::string& name, const std::string& password) {
    // The JSON is joined by hand without escaping, which works because base64 has no quotes or
    // backslashes and the other values are numbers.
    const std::string body = "{\"name\":\"" + engine::base64Encode(name) + "\",\"pwd\":\"" +
                             engine::base64Encode(password) + "\",\"head\":\"-1\",\"guanka\":" +
                             std::to_string(ScoreUtility::getInstance()->getGuankaIndex()) +
                             ",\"score\":" + std::to_string(ScoreUtility::getInstance()->getScore()) + "}";
    rapidjson::Document answer;
    const std::string status =
        exchange("HttpRegisterTask", getGlobalHostName() + "fcregister.action?t=fcuser", &body, false, &answer);
    // A refused registration returns before the token is read, and a token saved earlier stays in
    // place.
    if (status != "0") return status;
    FcUserDefault::saveString(answer["token"].GetString(), "KUserToken", true);
    return status;
  }

  // Type 1 ranks by score and type 0 by stage. The token is sent only when one is saved; without
  // it the page comes back without the player's own "ranking" entry.
  rapidjson::Document rankingPage(int type, int page) {
    rapidjson::Document json;
    const std::string token = FcUserDefault::read(prefs::kUserToken);
    exchange("HttpRefreshScoreRankingTask",
             getGlobalHostName() + "fcgetstatus.action?t=fcuser&type=" + std::to_string(type) + "&p=" +
                 std::to_string(page) + "&n=20" + (token.empty() ? "" : "&token=" + token),
             nullptr, false, &json);
    return json;
  }

  // False when the upload is still running as drain() gives up.
  bool uploadSettled() {
    return drain([] { return !ScoreUtility::getInstance()->isUploading(); });
  }
  int dirty() { return FcUserDefault::readInt("KSettingUserDataDirty", 0); }

  std::unique_ptr<TestStorage> storage_;
  std::unique_ptr<ServerProcess> server_;
  Receiver receiver_;
};

// "0" from the name check means the name is free and "1" that it is taken; registering a taken
// name gives "2".
TEST_F(ServerGameClientTest, LocalProgressCarriesOverAndWinsReachTheRankings) {
  ScoreUtility::getInstance()->setScore(600);
  ScoreUtility::getInstance()->setGuankaIndex(7);
  EXPECT_EQ(nameCheck("Wen Li"), "0");
  ASSERT_EQ(registerAndLogIn("Wen Li", "geheim 123"), "0");
  EXPECT_EQ(nameCheck("Wen Li"), "1");
  EXPECT_EQ(registerAndLogIn("Wen Li", "again"), "2");

  rapidjson::Document score = rankingPage(1, 0);
  ASSERT_TRUE(score.IsObject());
  EXPECT_EQ(std::string(score["ranking"]["level"].GetString()), "600");
  EXPECT_EQ(std::string(score["ranking"]["name"].GetString()), engine::base64Encode("Wen Li"));

  // Two wins in a row: the keeper sends the newest state, and the server confirms it.
  auto* keeper = ScoreUtility::getInstance();
  // The second win is reported without waiting for the first upload, so the two may overlap. The
  // server must end at 1900: the 600 carried over plus 1300 for difficulties 5 and 1 together.
  keeper->setScore(keeper->getScore() + ScoreUtility::getScoreValueByDifficulty(5));
  keeper->startUpdateUserStatus();
  keeper->setScore(keeper->getScore() + ScoreUtility::getScoreValueByDifficulty(1));
  keeper->startUpdateUserStatus();
  ASSERT_TRUE(uploadSettled());
  EXPECT_EQ(dirty(), 0);
  score = rankingPage(1, 0);
  EXPECT_EQ(std::string(score["ranking"]["level"].GetString()), "1900");
  EXPECT_EQ(std::string(rankingPage(0, 0)["ranking"]["level"].GetString()), "7");
}

TEST_F(ServerGameClientTest, AForgedTokenLogsThePlayerOutAndChangesNothing) {
  ASSERT_EQ(registerAndLogIn("Real", "player"), "0");
  // Has the 64 characters of a real token, so it is refused for being unknown and not for its
  // length.
  FcUserDefault::saveString(std::string(64, 'a'), "KUserToken", true);
  ScoreUtility::getInstance()->setScore(99999);
  ScoreUtility::getInstance()->startUpdateUserStatus();
  ASSERT_TRUE(uploadSettled());
  EXPECT_EQ(FcUserDefault::read(prefs::kUserToken), "");
  // The flag stays set because the score was never accepted, while the saved token has been
  // cleared.
  EXPECT_EQ(dirty(), 1);

  // The token is gone by now, so this request is anonymous. The list still shows the one
  // registered player with the score 0 from registration, not 99999.
  const rapidjson::Document page = rankingPage(1, 0);
  ASSERT_TRUE(page.IsObject());
  EXPECT_FALSE(page.HasMember("ranking"));
  ASSERT_EQ(page["data"].Size(), 1u);
  EXPECT_EQ(std::string(page["data"][0]["level"].GetString()), "0");
}

TEST_F(ServerGameClientTest, FeedbackAndMoreAppsAnswerInTheFormThePagesRead) {
  // Feedback travels as plain text, not JSON, and the non-ASCII letters make the body longer in
  // bytes than in characters.
  const std::string text = "Bitte größere Karten";
  EXPECT_EQ(exchange("HtppUploadFeedback", getGlobalHostName() + "fcfeedback.action?userid=user_1766400000_7&t=fcfeedback",
                     &text),
            "0");
  rapidjson::Document more;
  EXPECT_EQ(exchange("GetMoreAppParam",
                     getGlobalHostName() + "upload/get.action?name=config/freecell/android/moreapp.dat", nullptr,
                     false, &more),
            "0");
  EXPECT_TRUE(more["appid"].IsString());
}

}  // namespace
}  // namespace vorlane
