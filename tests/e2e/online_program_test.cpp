// The real game program offscreen against the real vorlane-server on loopback: a new player
// registers through the pages and shows up in the score ranking with their icon, logs in with
// another data folder and keeps their score; a ranking of 45 players loads page by page as the
// list is scrolled; feedback typed in the editor reaches the server unchanged.

#include <gtest/gtest.h>
#include <httplib.h>
#include <rapidjson/document.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../server/ServerProcess.h"
#include "support/GameProgramTest.h"

namespace {

using vorlane::testing::readWholeFile;

// Where the pages put their parts, in design pixels (the pages are laid out from these).
constexpr const char* kRegisterHead = "720 2104";
constexpr const char* kNameLine = "720 1786";
constexpr const char* kPasswordLine = "720 1586";
constexpr const char* kRegisterButton = "720 1120";
constexpr const char* kLoginNameLine = "720 2142";
constexpr const char* kLoginPasswordLine = "720 1943";
constexpr const char* kLoginButton = "720 1490";
constexpr const char* kLoginHeaderButton = "1278 2440";

void collect(const rapidjson::Value& node, const std::string& name, std::vector<std::string>& texts) {
  if (node.HasMember("name") && node["name"].GetString() == name && node.HasMember("text"))
    texts.push_back(node["text"].GetString());
  if (node.HasMember("children"))
    for (const auto& child : node["children"].GetArray()) collect(child, name, texts);
}

bool hasKind(const rapidjson::Value& node, const std::string& kind) {
  if (node.HasMember("kind") && node["kind"].GetString() == kind) return true;
  if (node.HasMember("children"))
    for (const auto& child : node["children"].GetArray())
      if (hasKind(child, kind)) return true;
  return false;
}

bool hasNamed(const rapidjson::Value& node, const std::string& name) {
  if (node.HasMember("name") && node["name"].GetString() == name) return true;
  if (node.HasMember("children"))
    for (const auto& child : node["children"].GetArray())
      if (hasNamed(child, name)) return true;
  return false;
}

class OnlineProgramTest : public vorlane::testing::GameProgramTest {
 protected:
  void SetUp() override {
    GameProgramTest::SetUp();
    server_ = std::make_unique<ServerProcess>(file("server.sqlite"));
    ASSERT_TRUE(server_->start());
  }
  void TearDown() override {
    server_.reset();
    GameProgramTest::TearDown();
  }
  // Runs the game on data folder `folder` against the server.
  int play(const std::string& script, const std::string& folder = "data", const std::string& size = "720x1280") {
    std::ofstream(file("script.txt")) << script;
    return runGame("--offscreen --size " + size + " --server " + server_->baseUrl() + " --data-dir '" +
                       file(folder).string() + "' --script '" + file("script.txt").string() + "'",
                   "LANG=en_US.UTF-8");
  }
  std::vector<std::string> texts(const std::string& dump, const std::string& name) {
    rapidjson::Document tree;
    tree.Parse(readWholeFile(file(dump)).c_str());
    std::vector<std::string> out;
    if (!tree.HasParseError() && tree.HasMember("tree")) collect(tree["tree"], name, out);
    return out;
  }
  bool dumpHas(const std::string& dump, const std::string& name) {
    rapidjson::Document tree;
    tree.Parse(readWholeFile(file(dump)).c_str());
    return !tree.HasParseError() && tree.HasMember("tree") && hasNamed(tree["tree"], name);
  }
  bool dumpHasKind(const std::string& dump, const std::string& kind) {
    rapidjson::Document tree;
    tree.Parse(readWholeFile(file(dump)).c_str());
    return !tree.HasParseError() && tree.HasMember("tree") && hasKind(tree["tree"], kind);
  }
  std::string query(const std::string& sql) {
    std::string out = "<none>";
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(server_->database().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* stmt = nullptr;
      if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(stmt, 0);
        out = text ? std::string(reinterpret_cast<const char*>(text),
                                 static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)))
                   : "";
      }
      sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return out;
  }
  std::string dumpLine(const std::string& name) { return "dump " + file(name).string() + "\n"; }

  std::unique_ptr<ServerProcess> server_;
};

TEST_F(OnlineProgramTest, ANewPlayerRegistersRanksAndLogsInElsewhereKeepingTheScore) {
  // Registering and logging in hash the password at 64 MiB, which takes many seconds on a
  // loaded machine: their waits are the longer ones.
  const std::string registering = std::string("wait 1\nopen register\nwait 1\n") + "tap " + kRegisterHead +
                                  "\nwait 1\ntap 1200 1900\nwait 1\n" +  // the sixth icon
                                  "tap " + kNameLine + "\ntype Erin 艾琳\ntap " + kPasswordLine +
                                  "\ntype open sesame\nnetwait\ntap " + kRegisterButton +
                                  "\nnetwait 60\nwait 1\nopen ranking-score\nwait 0.5\nnetwait\nwait 0.2\n" +
                                  dumpLine("ranking.json") + "quit\n";
  ASSERT_EQ(play(registering), 0) << errors();
  EXPECT_EQ(query("SELECT head FROM players"), "5");
  const std::vector<std::string> names = texts("ranking.json", "name");
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names[0], "Erin 艾琳(you)");
  EXPECT_TRUE(dumpHas("ranking.json", "head-5")) << "the ranking shows the chosen icon";
  const std::string preferences = readWholeFile(file("data") / "preferences.plist");
  EXPECT_EQ(preferences.find("open sesame"), std::string::npos);
  EXPECT_EQ(errors().find("open sesame"), std::string::npos);

  // Points earned elsewhere reach the server; a fresh data folder logs in and finds them.
  const std::string marker = "<key>KUserToken</key>";
  const auto at = preferences.find(marker);
  ASSERT_NE(at, std::string::npos);
  const auto start = preferences.find("<string>", at) + 8;
  const std::string token = preferences.substr(start, preferences.find("</string>", start) - start);
  httplib::Client http("127.0.0.1", server_->port());
  auto upload = http.Post("/myweb/fcuploadstatus.action?t=fcuser",
                          "{\"token\":\"" + token + "\",\"guanka\":9,\"score\":3400}", "application/json");
  ASSERT_TRUE(upload && upload->body.find("\"0\"") != std::string::npos);

  const std::string login = std::string("wait 1\nopen register\nwait 1\ntap ") + kLoginHeaderButton +
                            "\nwait 1\ntap " + kLoginNameLine + "\ntype Erin 艾琳\ntap " + kLoginPasswordLine +
                            "\ntype open sesame\ntap " + kLoginButton + "\n" +
                            dumpLine("login.json") + "netwait 60\nwait 1\nopen me\nwait 1\n" + dumpLine("me.json") +
                            "quit\n";
  ASSERT_EQ(play(login, "elsewhere"), 0) << errors();
  EXPECT_EQ(texts("me.json", "name"), std::vector<std::string>{"Erin 艾琳"}) << readWholeFile(file("login.json"));
  EXPECT_EQ(texts("me.json", "score"), std::vector<std::string>{"3400"});
}

TEST_F(OnlineProgramTest, TheHeadersRankingButtonOffersRegistrationOnceThenOpensTheRanking) {
  // The header's trophy, then the offer's OK; on the next start the button goes straight on.
  const std::string first = std::string("wait 2\ntap 1216 2440\nwait 0.5\n") + dumpLine("offer.json") +
                            "tap 720 1092\nwait 1\n" + dumpLine("register.json") + "quit\n";
  ASSERT_EQ(play(first), 0) << errors();
  EXPECT_TRUE(dumpHasKind("offer.json", "ConfirmLayer"));
  EXPECT_TRUE(dumpHasKind("register.json", "LoginScene"));
  ASSERT_EQ(play("wait 2\ntap 1216 2440\nwait 1\n" + dumpLine("ranking.json") + "quit\n"), 0) << errors();
  EXPECT_TRUE(dumpHasKind("ranking.json", "RankingScene"));
}

TEST_F(OnlineProgramTest, ARankingOfFortyFivePlayersLoadsInThreePagesAsTheListIsScrolled) {
  // Each drag moves the list 1800 of its 200-high rows' pixels; after each one the script waits
  // for the page it may have asked for, so the dumps do not depend on how fast the server is.
  const std::string drag = "drag 720 400 720 2200 0.2\nwait 0.1\nnetwait\n";
  std::string script = "wait 1\ntestupload score 45\nnetwait\nopen ranking-score\nwait 0.5\nnetwait\nwait 0.2\n" +
                       dumpLine("page1.json");
  script += drag + "wait 0.2\n" + dumpLine("page2.json");                        // the end of page 1
  script += drag + drag + drag + "wait 0.2\n" + dumpLine("page3.json");          // the end of page 2
  script += drag + drag + "wait 0.6\n" + dumpLine("end.json") + "quit\n";
  ASSERT_EQ(play(script), 0) << errors();
  EXPECT_EQ(query("SELECT COUNT(*) FROM players"), "45");
  const auto ranks = [&](const std::string& dump) {
    std::vector<int> out;
    for (const std::string& text : texts(dump, "rank"))
      if (!text.empty()) out.push_back(std::stoi(text));
    return out;
  };
  // Rows on screen come in no particular order in the tree: the lowest and highest rank shown.
  const auto span = [&](const std::string& dump) {
    const std::vector<int> shown = ranks(dump);
    if (shown.empty()) return std::pair<int, int>{0, 0};
    return std::pair<int, int>{*std::min_element(shown.begin(), shown.end()), *std::max_element(shown.begin(), shown.end())};
  };
  EXPECT_EQ(span("page1.json").first, 1);
  EXPECT_LE(span("page1.json").second, 20);
  // After each load the rows seen last stay in view, with the new ones coming after them.
  EXPECT_LE(span("page2.json").first, 20);
  EXPECT_GT(span("page2.json").second, 20);
  EXPECT_LE(span("page3.json").first, 40);
  EXPECT_GT(span("page3.json").second, 40);
  EXPECT_EQ(span("end.json").second, 45) << "the list ends with the last player";
}

TEST_F(OnlineProgramTest, FeedbackTypedInTheEditorReachesTheServerUnchanged) {
  const std::string script =
      "wait 1\nopen feedback\nwait 1\ntap 720 1850\ntype The hint button helps.\nkey enter\n"
      "type 提示按钮很有用。\nkey enter\nkey enter\ntype Last line:\nclipboard pasted.\nedit paste\n"
      "tap 720 1248\nnetwait\nwait 0.5\n" +
      dumpLine("sent.json") + "quit\n";
  ASSERT_EQ(play(script), 0) << errors();
  EXPECT_EQ(query("SELECT body FROM feedback"),
            "The hint button helps.\n提示按钮很有用。\n\nLast line:pasted.");
  EXPECT_EQ(texts("sent.json", "feedback-editor"), std::vector<std::string>{""}) << "emptied once sent";
}

}  // namespace
