// The desktop host and the bridge in front of it: store identifiers, offscreen recording, the
// clipboard, the unreachable host, and the URL opener's argument vector.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "host/DesktopHost.h"
#include "host/HostBridge.h"
#include "host/StorePage.h"
#include "host/UrlOpener.h"
#include "vorlane/BuildConfig.h"
#include "support/ScratchDir.h"

namespace vorlane {
namespace {

namespace fs = std::filesystem;

// Checks the desktop host from the outside in: the identifier filter, then the host with and
// without platform callbacks, then the static bridge that forwards to an installed host, and last
// the process launch behind a URL. Test lambdas stand in for the platform, so what passes through
// them can be compared with what the host itself records. The log sink and the installed host
// outlive a single call, so LogCapture and HostBridgeTest clear them again when a test ends.
TEST(StorePage, IdentifierCheck) {
  struct Case {
    std::string id;
    bool valid;
  };
  // The NUL case needs its explicit length of 13 (11 characters, the NUL and the x); built from a
  // plain literal it would stop at the NUL and become the valid "com.example". The last two cases
  // fix the length limit: 2 + 148 = 150 characters pass, 2 + 149 = 151 do not.
  const Case cases[] = {
      {"com.example.cards", true},
      {"org.vorlane.game", true},
      {"a.b", true},
      {"Com.Example_2.App3", true},
      {"", false},
      {"single", false},
      {"com..example", false},
      {".com.example", false},
      {"com.example.", false},
      {"com.2example", false},
      {"com.example cards", false},
      {"com.example\tcards", false},
      {"com.example\ncards", false},
      {"com.\"example\"", false},
      {"com.'example'", false},
      {"com.example;rm -rf ~", false},
      {"com.example$(reboot)", false},
      {"com.example`id`", false},
      {"com.example&x=1", false},
      {"com.example|cat", false},
      {"../../etc/passwd", false},
      {"com.example/../../x", false},
      {"https://evil.example/app", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"-com.example", false},
      {"com.ex\xc3\xa4mple", false},
      {std::string("com.example\0x", 13), false},
      {"a." + std::string(148, 'b'), true},
      {"a." + std::string(149, 'b'), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isValidAppIdentifier(c.id), c.valid) << c.id;
    // A refused identifier has to give an empty URL, so a caller can test the result without
    // running the check itself.
    EXPECT_EQ(storePageUrl(c.id).empty(), !c.valid) << c.id;
  }
  EXPECT_EQ(storePageUrl("com.example.cards"), "https://play.google.com/store/apps/details?id=com.example.cards");
}

// The sink holds this object's address, so an instance must stay where it was built. Use one at a
// time: the destructor clears the sink and does not put an earlier one back.
class LogCapture {
 public:
  LogCapture() {
    engine::setLogSink([this](engine::LogPriority p, std::string_view text) {
      // The string_view does not own its text, so the line is copied before the callback returns.
      lines.emplace_back(p, std::string(text));
    });
  }
  ~LogCapture() { engine::setLogSink({}); }
  bool contains(engine::LogPriority p, const std::string& text) const {
    // The priority must match exactly, while the text may stand anywhere in the line.
    for (const auto& [priority, line] : lines)
      if (priority == p && line.find(text) != std::string::npos) return true;
    return false;
  }
  std::vector<std::pair<engine::LogPriority, std::string>> lines;
};

// A default-constructed host has no callbacks, so its own records are the result to check.
TEST(DesktopHost, OffscreenRecordsWithoutReachingThePlatform) {
  DesktopHost host;
  host.copyString("1. 8h to free cell\n2. ...");
  EXPECT_EQ(host.clipboardText(), "1. 8h to free cell\n2. ...");
  host.copyString("");
  EXPECT_EQ(host.clipboardText(), "");

  host.openRecommend("com.example.cards");
  host.openRating();
  EXPECT_EQ(host.openedUrls(), (std::vector<std::string>{storePageUrl("com.example.cards"), storePageUrl(kOwnAppId)}));

  host.moveAppToBackground();
  EXPECT_EQ(host.backgroundRequests(), 1);
  EXPECT_EQ(host.getAdvPixelHeight(), 1);
  EXPECT_EQ(host.getAppVersionName(), VORLANE_VERSION);
}

TEST(DesktopHost, HostileIdentifierNeverReachesTheOpener) {
  LogCapture log;
  std::vector<std::string> opened;
  // Callbacks not assigned here stay empty, so the test may only use calls that can do without
  // them.
  DesktopHost::Platform platform;
  platform.openUrl = [&](const std::string& url) {
    opened.push_back(url);
    return true;
  };
  DesktopHost host(platform);
  host.openRecommend("com.example;xdg-open$(id)");
  host.openRecommend("https://evil.example/");
  EXPECT_TRUE(opened.empty());
  // The host's own list must stay empty too: a refusal comes before both the recording and the
  // callback.
  EXPECT_TRUE(host.openedUrls().empty());
  EXPECT_EQ(host.refusedIdentifiers(), 2);
  // The refused text is not copied into the log.
  for (const auto& [priority, line] : log.lines) EXPECT_EQ(line.find("evil"), std::string::npos) << line;
  // A valid identifier after two refusals still gets through, and it is the only URL the callback
  // has seen.
  host.openRecommend("com.example.cards");
  EXPECT_EQ(opened, std::vector<std::string>{storePageUrl("com.example.cards")});
}

TEST(DesktopHost, PlatformFailuresAreLoggedAndTheTextKept) {
  LogCapture log;
  int minimised = 0;
  DesktopHost::Platform platform;
  platform.setClipboard = [](const std::string&) { return false; };
  platform.openUrl = [](const std::string&) { return false; };
  platform.minimiseWindow = [&] { ++minimised; };
  DesktopHost host(platform);
  host.copyString("answer");
  host.openRating();
  host.moveAppToBackground();
  // The callback returned false, yet the host still holds the text for later reads.
  EXPECT_EQ(host.clipboardText(), "answer");
  EXPECT_EQ(minimised, 1);
  EXPECT_TRUE(log.contains(engine::LogPriority::Error, "clipboard"));
  EXPECT_TRUE(log.contains(engine::LogPriority::Error, "store page could not be opened"));
}

TEST(DesktopHost, LanguageFromTheGivenEnvironment) {
  DesktopHost::Platform platform;
  // Returns null for each name but LANG, as getenv does for an unset variable, so the result does
  // not depend on the machine's own locale.
  platform.environment = [](const char* name) -> const char* {
    return std::string(name) == "LANG" ? "zh_TW.UTF-8" : nullptr;
  };
  EXPECT_EQ(DesktopHost(platform).getLanguageName(), "zh-tw");
}

class HostBridgeTest : public ::testing::Test {
 protected:
  // Runs after a failed assertion as well, so no host is left installed for the next test.
  void TearDown() override { HostBridge::install(nullptr); }
};

TEST_F(HostBridgeTest, UnreachableHostAnswersEmptyAndMinusOne) {
  HostBridge::install(nullptr);
  LogCapture log;
  // The integer call signals a missing host with -1, which differs from the 1 an offscreen host
  // reports; the string calls return an empty string.
  EXPECT_EQ(HostBridge::getAdvPixelHeight(), -1);
  EXPECT_EQ(HostBridge::getLanguageName(), "");
  EXPECT_EQ(HostBridge::getAppVersionName(), "");
  // The calls without a result simply do nothing.
  HostBridge::showAds();
  HostBridge::hideAds();
  AdsUtil::showFullAdmob();
  AdsUtil::hideFullAdmob();
  HostBridge::copyString("x");
  HostBridge::openRecommend("com.example.cards");
  HostBridge::openRating();
  HostBridge::moveAppToBackground();
  HostBridge::startCheckUpdate();
  EXPECT_TRUE(log.contains(engine::LogPriority::Debug, "start call getAdvPixelHeight"));
  EXPECT_TRUE(log.contains(engine::LogPriority::Debug, "cannot find getAdvPixelHeight"));
}

TEST_F(HostBridgeTest, ReachesTheInstalledHost) {
  HostBridge::install(std::make_unique<DesktopHost>());
  // Ownership went to the bridge with the unique_ptr, so this is only a borrowed pointer to the
  // installed host.
  auto* host = DesktopHost::current();
  ASSERT_NE(host, nullptr);
  LogCapture log;
  EXPECT_EQ(HostBridge::getAdvPixelHeight(), 1);
  EXPECT_TRUE(log.contains(engine::LogPriority::Debug, ":adv get height: 1\n"));
  HostBridge::copyString("moves");
  EXPECT_EQ(host->clipboardText(), "moves");
  HostBridge::moveAppToBackground();
  EXPECT_EQ(host->backgroundRequests(), 1);
  EXPECT_EQ(HostBridge::getAppVersionName(), VORLANE_VERSION);
}

// A stand-in opener on PATH writes each argument it got on a line of its own, so the test sees
// exactly the argument vector, with nothing a shell would have expanded.
TEST(UrlOpener, PassesTheUrlAsOneArgumentWithoutAShell) {
  const vorlane::testing::ScratchDir scratch;
  const fs::path dir = scratch.path();
  const fs::path record = dir / "args.txt";
  {
    std::ofstream script(dir / "xdg-open");
    // The script writes to "partial" and then renames it within the same directory, so once
    // args.txt exists it is complete and the polling below cannot read half of it.
    script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << (dir / "partial").string()
           << "'\nmv '" << (dir / "partial").string() << "' '" << record.string() << "'\n";
  }
  fs::permissions(dir / "xdg-open", fs::perms::owner_all);
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

  // The space would split the argument in a shell, and the substitution would create the file
  // "pwned".
  const std::string url = "https://example.org/a b?x=$(touch " + (dir / "pwned").string() + ");y";
  const bool started = openUrlWithDesktop(url);
  // Restored before the assertion, which would otherwise leave the test with PATH still changed.
  setenv("PATH", oldPath.c_str(), 1);
  ASSERT_TRUE(started);
  // The opener runs as a separate process, so its record is awaited for up to 500 × 10 ms = 5 s.
  for (int i = 0; i < 500 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(record);
  std::stringstream got;
  got << in.rdbuf();
  // One line means one argument; a split at the space would have given two.
  EXPECT_EQ(got.str(), url + "\n");
  EXPECT_FALSE(fs::exists(dir / "pwned"));
  fs::remove_all(dir);
}

TEST(UrlOpener, RefusesWhatTheOpenerWouldReadAsAnOption) { EXPECT_FALSE(openUrlWithDesktop("--help")); }

}  // namespace
}  // namespace vorlane
