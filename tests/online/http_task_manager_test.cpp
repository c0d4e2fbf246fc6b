/*
 * Runs the HTTP task manager against a local test server: a test submits tasks under a tag, waits
 * with drain until its condition holds, then checks what the recording delegate received and how
 * many tasks are still live. The route handlers run on the server's own threads, so the counters
 * and the release flag they share with the test bodies are atomics. A task counts as live from its
 * submission until its delegate has returned or it is cancelled, and much of what is checked here
 * hangs on that span. The tests outside the fixture cover escaping, the base URL and a manager
 * without a client.
 */
#include "online/ExtendHttpProtocolAsyn.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "OnlineTestWorld.h"

namespace vorlane {
namespace {

using namespace std::chrono_literals;

// One delivery as the delegate saw it. The context is kept as a bare address for comparison only,
// because its object may already be gone when a test looks at it.
struct Received {
  std::string tag;
  int code;
  std::string data;
  void* context;
};

// Stores the answer before it calls the hook, so a hook that sees received.size() == 1 knows it is
// handling the first answer.
class RecordingDelegate : public ExtendHttpProtocolDelegate {
 public:
  void didReceiveResponseData(const std::string& tag, int code, const std::string& data, void* context) override {
    received.push_back({tag, code, data, context});
    // Most tests set no hook, and calling an empty std::function would throw.
    if (onReceive) onReceive();
  }
  std::vector<Received> received;
  std::function<void()> onReceive;
};

// Reports its own destruction, which shows when the last reference was dropped. The bool belongs
// to the test and has to outlive every reference to this object.
class Context final : public engine::RefCounted {
 public:
  explicit Context(bool& destroyed) : destroyed_(destroyed) {}
  ~Context() override { destroyed_ = true; }

 private:
  bool& destroyed_;
};

class HttpTaskManagerTest : public OnlineTestWorld {
 protected:
  void SetUp() override {
    OnlineTestWorld::SetUp();
    // The parameter comes back after the server has decoded it, so a query sent as "a%20b" is
    // echoed as "q=a b".
    server_.routes().Get("/myweb/echo", [this](const httplib::Request& req, httplib::Response& res) {
      ++hits_;
      res.set_content("q=" + req.get_param_value("q"), "text/plain");
    });
    // Header and body are joined by a bar so that one comparison covers both.
    server_.routes().Post("/myweb/post", [this](const httplib::Request& req, httplib::Response& res) {
      ++hits_;
      res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
    });
    server_.routes().Get("/myweb/slow", [this](const httplib::Request&, httplib::Response& res) {
      ++hits_;
      // Waits at most 300 times 10 ms, about 3 seconds, so a test that fails before it releases
      // the handler cannot block it for good.
      for (int i = 0; i < 300 && !releaseSlow_; ++i) std::this_thread::sleep_for(10ms);
      res.set_content("late", "text/plain");
      ++slowAnswered_;
    });
    server_.routes().Get("/myweb/gone", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("gone", "text/plain");
    });
    startServer();
  }
  void TearDown() override {
    // Set before the base class tears down, so that a handler still in its loop returns within
    // about 10 ms and does not use up its 3 seconds.
    releaseSlow_ = true;
    OnlineTestWorld::TearDown();
  }

  ExtendHttpProtocolAsyn& manager() { return *ExtendHttpProtocolAsyn::getInstance(); }

  // Requests that reached echo, post or slow; "gone" does not count.
  std::atomic<int> hits_{0};
  std::atomic<int> slowAnswered_{0};
  std::atomic<bool> releaseSlow_{false};
};

// Expecting 1 first needs a manager whose counter is fresh for this test.
TEST_F(HttpTaskManagerTest, UniqueNumbersStartAtOneAndAreNeverReused) {
  EXPECT_EQ(manager().getUniqueNumber(), 1);
  EXPECT_EQ(manager().getUniqueNumber(), 2);
  EXPECT_EQ(manager().getUniqueNumber(), 3);
}

TEST_F(HttpTaskManagerTest, GetDeliversCodeBodyAndContextOnTheMainThread) {
  RecordingDelegate delegate;
  bool destroyed = false;
  auto context = engine::makeRef<Context>(destroyed);
  // Taken before the reset below, after which get() would answer null.
  void* contextAddress = context.get();
  ASSERT_TRUE(manager().asynHttpGetTask("ExistTask1", &delegate, getGlobalHostName() + "echo?q=a b", context));
  // From here the task has the only reference, so the flag turns true exactly when the manager
  // lets go of the context.
  context.reset();
  EXPECT_FALSE(destroyed);  // the task holds it
  ASSERT_TRUE(drain([&] { return !delegate.received.empty(); }));
  ASSERT_EQ(delegate.received.size(), 1u);
  EXPECT_EQ(delegate.received[0].tag, "ExistTask1");
  EXPECT_EQ(delegate.received[0].code, 200);
  EXPECT_EQ(delegate.received[0].data, "q=a b");  // the space went out as %20
  EXPECT_EQ(delegate.received[0].context, contextAddress);
  EXPECT_EQ(manager().liveTaskCount(), 0u);
  EXPECT_TRUE(destroyed);
}

TEST_F(HttpTaskManagerTest, APreEscapedUrlIsSentUnchanged) {
  RecordingDelegate delegate;
  // Gives "a%26b%3Dc". The escaped & and = stay part of q's value, where bare ones would begin a
  // second parameter, and the server decodes them back.
  const std::string name = ExtendHttpProtocolAsyn::urlescape1("a&b=c");
  ASSERT_TRUE(manager().asynHttpGetTask("ExistTask2", &delegate, getGlobalHostName() + "echo?q=" + name, nullptr, true));
  ASSERT_TRUE(drain([&] { return !delegate.received.empty(); }));
  EXPECT_EQ(delegate.received[0].data, "q=a&b=c");
}

TEST_F(HttpTaskManagerTest, PostCarriesTheJsonHeaderAndTheBodyAsGiven) {
  RecordingDelegate delegate;
  const std::string body = "{\"token\":\"t\",\"guanka\":3,\"score\":100}";
  ASSERT_TRUE(manager().asynHttpPostTask("HttpLoginTask1", &delegate, getGlobalHostName() + "post", body));
  ASSERT_TRUE(drain([&] { return !delegate.received.empty(); }));
  EXPECT_EQ(delegate.received[0].data, "application/json; charset=utf-8|" + body);
}

TEST_F(HttpTaskManagerTest, TagsMustBeNonEmptyAndUniqueAmongLiveTasks) {
  RecordingDelegate delegate;
  EXPECT_FALSE(manager().couldAddNewTask(""));
  EXPECT_FALSE(manager().asynHttpGetTask("", &delegate, getGlobalHostName() + "echo"));
  // The slow route keeps this task live while the refusals below are checked; echo could finish
  // too early.
  ASSERT_TRUE(manager().asynHttpGetTask("Same", &delegate, getGlobalHostName() + "slow"));
  EXPECT_FALSE(manager().couldAddNewTask("Same"));
  EXPECT_FALSE(manager().asynHttpGetTask("Same", &delegate, getGlobalHostName() + "echo"));
  EXPECT_FALSE(manager().asynHttpPostTask("Same", &delegate, getGlobalHostName() + "post", "{}"));
  EXPECT_TRUE(manager().couldAddNewTask("Other"));

  releaseSlow_ = true;
  ASSERT_TRUE(drain([&] { return delegate.received.size() == 1; }));
  EXPECT_EQ(hits_, 1);  // the refused tasks sent nothing
  // The tag is free again once its task has been delivered, so it can be used a second time.
  EXPECT_TRUE(manager().couldAddNewTask("Same"));
  EXPECT_TRUE(manager().asynHttpGetTask("Same", &delegate, getGlobalHostName() + "echo"));
  ASSERT_TRUE(drain([&] { return delegate.received.size() == 2; }));
}

TEST_F(HttpTaskManagerTest, ACancelledTaskNeverReachesItsDelegateAndDropsItsContextAtOnce) {
  RecordingDelegate delegate;
  bool destroyed = false;
  ASSERT_TRUE(manager().asynHttpGetTask("HttpRefreshScoreRankingTask1", &delegate, getGlobalHostName() + "slow",
                                        engine::makeRef<Context>(destroyed)));
  // Waits until the request is inside the handler, so the cancel meets a task that is truly in
  // flight and not one still waiting to be sent.
  ASSERT_TRUE(drain([&] { return hits_ == 1; }));
  manager().cancelTask("HttpRefreshScoreRankingTask1");
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(manager().liveTaskCount(), 0u);
  // Only now may the server answer. The settle after it gives the late answer time to turn up,
  // without which the empty list would prove little.
  releaseSlow_ = true;
  ASSERT_TRUE(drain([&] { return slowAnswered_ == 1; }));
  settle();
  EXPECT_TRUE(delegate.received.empty());
}

TEST_F(HttpTaskManagerTest, CancellingNothingChangesNothing) {
  RecordingDelegate delegate;
  ASSERT_TRUE(manager().asynHttpGetTask("Live", &delegate, getGlobalHostName() + "echo"));
  manager().cancelTask("");
  manager().cancelTask("NoSuchTask");
  EXPECT_EQ(manager().liveTaskCount(), 1u);
  ASSERT_TRUE(drain([&] { return delegate.received.size() == 1; }));
}

TEST_F(HttpTaskManagerTest, AFailedRequestReachesItsDelegateOnceWithAnEmptyBody) {
  RecordingDelegate delegate;
  // The probe server is destroyed when the lambda returns, which leaves a port number that was
  // just free and has no listener, so the connection fails.
  const int deadPort = [] {
    LoopbackServer probe;
    probe.start();
    return probe.port();
  }();
  ASSERT_TRUE(manager().asynHttpGetTask("Dead", &delegate, "http://127.0.0.1:" + std::to_string(deadPort) + "/x"));
  ASSERT_TRUE(drain([&] { return !delegate.received.empty(); }));
  // A second delivery would need time to show itself before the count is checked.
  settle();
  ASSERT_EQ(delegate.received.size(), 1u);
  EXPECT_TRUE(delegate.received[0].data.empty());
  EXPECT_NE(delegate.received[0].code, 200);
  EXPECT_EQ(manager().liveTaskCount(), 0u);
}

TEST_F(HttpTaskManagerTest, ErrorStatusesArriveWithTheirCode) {
  RecordingDelegate delegate;
  ASSERT_TRUE(manager().asynHttpGetTask("Gone", &delegate, getGlobalHostName() + "gone"));
  ASSERT_TRUE(drain([&] { return !delegate.received.empty(); }));
  // An HTTP error is still an answer: the delegate gets the status itself.
  EXPECT_EQ(delegate.received[0].code, 404);
}

TEST_F(HttpTaskManagerTest, ADelegateMayStartANewTaskAndTheFinishedOneIsStillRemoved) {
  RecordingDelegate delegate;
  delegate.onReceive = [&] {
    // Without this check the answer to Chain2 would start yet another request.
    if (delegate.received.size() == 1) {
      // Same tag again: the finished task is still live while its delegate runs.
      EXPECT_FALSE(manager().couldAddNewTask("Chain"));
      EXPECT_TRUE(manager().asynHttpGetTask("Chain2", &delegate, getGlobalHostName() + "echo?q=second"));
    }
  };
  ASSERT_TRUE(manager().asynHttpGetTask("Chain", &delegate, getGlobalHostName() + "echo?q=first"));
  ASSERT_TRUE(drain([&] { return delegate.received.size() == 1; }));
  EXPECT_EQ(manager().liveTaskCount(), 1u);  // only Chain2
  EXPECT_TRUE(manager().couldAddNewTask("Chain"));
  ASSERT_TRUE(drain([&] { return delegate.received.size() == 2; }));
  EXPECT_EQ(delegate.received[1].data, "q=second");
  EXPECT_EQ(manager().liveTaskCount(), 0u);
}

// The tag already belongs to a new task when the callback returns. Clean-up that went by tag alone
// would remove that one, and the second answer would never come.
TEST_F(HttpTaskManagerTest, ADelegateThatCancelsAndReusesItsOwnTagKeepsTheNewTask) {
  RecordingDelegate delegate;
  delegate.onReceive = [&] {
    if (delegate.received.size() == 1) {
      manager().cancelTask("Reuse");
      EXPECT_TRUE(manager().asynHttpGetTask("Reuse", &delegate, getGlobalHostName() + "echo?q=again"));
    }
  };
  ASSERT_TRUE(manager().asynHttpGetTask("Reuse", &delegate, getGlobalHostName() + "echo?q=once"));
  ASSERT_TRUE(drain([&] { return delegate.received.size() == 2; }));
  EXPECT_EQ(delegate.received[1].data, "q=again");
}

TEST_F(HttpTaskManagerTest, ATaskWithoutADelegateCompletesSilently) {
  ASSERT_TRUE(manager().asynHttpGetTask("Silent", nullptr, getGlobalHostName() + "echo"));
  // With no delegate to record anything, the live count is the only sign that the task has ended.
  ASSERT_TRUE(drain([&] { return manager().liveTaskCount() == 0; }));
}

// This escape is for whole URLs, so the characters that give a URL its structure pass through.
TEST(HttpTaskManagerEscaping, UrlescapeOnlyTouchesSpacesAndHighBytes) {
  const std::pair<std::string, std::string> cases[] = {
      {"http://h/p?a=1&b=2", "http://h/p?a=1&b=2"},
      {"a b", "a%20b"},
      {"\xc3\xa9", "%C3%A9"},  // two-byte UTF-8: two escapes of three characters
      {"{\"q\":1}/:", "{\"q\":1}/:"},
      {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(ExtendHttpProtocolAsyn::urlescape(in), out) << in;
}

TEST(HttpTaskManagerEscaping, Urlescape1KeepsOnlyTheUnreservedSet) {
  // For a single value, where / ? & = must be escaped too. The last case passes its length,
  // because a string built from the bare literal would end at the leading zero byte.
  const std::pair<std::string, std::string> cases[] = {
      {"AZaz09-._~", "AZaz09-._~"},
      {"a b", "a%20b"},
      {"a/b", "a%2Fb"},
      {"?&=", "%3F%26%3D"},
      {"\xe4\xb8\xad", "%E4%B8%AD"},
      {std::string("\0\x7f", 2), "%00%7F"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(ExtendHttpProtocolAsyn::urlescape1(in), out) << in;
}

TEST(HttpTaskManagerHost, TheBaseUrlAlwaysEndsWithASlash) {
  // The host name is shared by the whole process, so it is put back for the tests that follow.
  const std::string saved = getGlobalHostName();
  setGlobalHostName("http://example.test/myweb");
  EXPECT_EQ(getGlobalHostName(), "http://example.test/myweb/");
  setGlobalHostName("http://example.test/myweb/");
  EXPECT_EQ(getGlobalHostName(), "http://example.test/myweb/");
  setGlobalHostName(saved);
}

TEST(HttpTaskManagerWithoutClient, RefusesTasksInsteadOfLosingThem) {
  ExtendHttpProtocolAsyn::releaseInstance();
  EXPECT_FALSE(ExtendHttpProtocolAsyn::getInstance()->asynHttpGetTask("T", nullptr, "http://127.0.0.1:1/"));
  EXPECT_EQ(ExtendHttpProtocolAsyn::getInstance()->liveTaskCount(), 0u);
  // Drops the manager made here, so a later test does not inherit one without a client.
  ExtendHttpProtocolAsyn::releaseInstance();
}

}  // namespace
}  // namespace vorlane
