/*
 * Runs HttpClient against a real loopback server whose routes each provoke one behaviour: an echo,
 * an error status, an oversized body, a slow or a redirecting answer. Requests go out through
 * send(), and their completions wait in a MainThreadQueue until the test drains it. Tests
 * therefore pump the queue with drainUntil(), either directly or through fetch(). The handlers run
 * on server threads, so the state they share with the tests is atomic.
 */
#include "engine/services/HttpClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>

#include "LoopbackServer.h"

namespace vorlane::engine {
namespace {

using namespace std::chrono_literals;

// Members are destroyed in reverse order, so client_ goes first, while the queue and the server it
// uses still exist.
class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_.routes().Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content("hello " + req.get_param_value("name"), "text/plain");
    });
    server_.routes().Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
    });
    server_.routes().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no", "text/plain");
    });
    // One byte over the cap, with the length known in advance, unlike the chunked route below.
    server_.routes().Get("/huge", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(HttpClient::kMaxBodyBytes + 1, 'x'), "text/plain");
    });
    // No length announced: the cap must hold while the body streams in.
    server_.routes().Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      const std::size_t size = std::stoul(req.matches[1]);
      res.set_chunked_content_provider("text/plain", [size](std::size_t offset, httplib::DataSink& sink) {
        // offset is the number of bytes sent so far. A size of 100,000 goes out as 65,536 bytes,
        // then 34,464, and the third call finds offset equal to size and ends the body.
        if (offset < size) {
          const std::string chunk(std::min<std::size_t>(64 * 1024, size - offset), 'x');
          return sink.write(chunk.data(), chunk.size());
        }
        sink.done();
        return true;
      });
    });
    server_.routes().Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      // Holds the answer for up to 300 * 10 ms = 3 s, or until TearDown releases it.
      for (int i = 0; i < 300 && !releaseSlow_; ++i) std::this_thread::sleep_for(10ms);
      res.set_content("late", "text/plain");
    });
    server_.routes().Get("/busy", [this](const httplib::Request&, httplib::Response& res) {
      const int now = ++concurrent_;
      // Raises the maximum to now without a lock. A failed exchange reloads seen with the current
      // maximum, so the loop ends once this thread has stored its value or another has stored one
      // at least as high.
      for (int seen = maxConcurrent_; now > seen && !maxConcurrent_.compare_exchange_weak(seen, now);) {
      }
      // Keeps the request open long enough for others to overlap with it.
      std::this_thread::sleep_for(50ms);
      --concurrent_;
      res.set_content("done", "text/plain");
    });
    server_.routes().Get("/redirect", [this](const httplib::Request&, httplib::Response& res) {
      res.set_redirect(server_.url("/hello?name=redirected"));
    });
    // The routes must all be in place before the server starts to listen.
    server_.start();
  }
  // Frees a handler still waiting in /slow, so that stopping the server does not have to sit out
  // the 3 s.
  void TearDown() override { releaseSlow_ = true; }

  // Makes the asynchronous send look synchronous by draining the queue until the completion has
  // stored its answer. If the drain times out, the test is marked failed and a default response is
  // returned, so callers can go on reading fields.
  HttpResponse fetch(HttpRequest request) {
    std::optional<HttpResponse> answer;
    client_.send(std::move(request), [&](const HttpResponse& r) { answer = r; });
    EXPECT_TRUE(drainUntil(queue_, [&] { return answer.has_value(); }));
    return answer.value_or(HttpResponse{});
  }

  LoopbackServer server_;
  std::atomic<bool> releaseSlow_{false};
  std::atomic<int> concurrent_{0};
  std::atomic<int> maxConcurrent_{0};
  MainThreadQueue queue_;
  HttpClient client_{queue_, 2};
};

TEST_F(HttpClientTest, GetAnswersStatusBodyAndTagOnTheMainThread) {
  const auto caller = std::this_thread::get_id();
  std::optional<HttpResponse> answer;
  std::thread::id ranOn;
  client_.send({HttpRequest::Method::Get, server_.url("/hello?name=ann"), "T1", {}, {}},
               [&](const HttpResponse& r) {
                 ranOn = std::this_thread::get_id();
                 answer = r;
               });
  ASSERT_TRUE(drainUntil(queue_, [&] { return answer.has_value(); }));
  // The completion runs on the thread that drains the queue, here the test's own, and not on a
  // worker.
  EXPECT_EQ(ranOn, caller);
  EXPECT_TRUE(answer->succeeded);
  EXPECT_EQ(answer->responseCode, 200);
  EXPECT_EQ(answer->body, "hello ann");
  EXPECT_EQ(answer->request.tag, "T1");
}

TEST_F(HttpClientTest, PostSendsTheBodyAndHeadersAsGiven) {
  const std::string body = "{\"token\":\"t\",\"score\":1}";
  auto answer = fetch({HttpRequest::Method::Post, server_.url("/echo"), "P",
                       {"Content-Type: application/json; charset=utf-8"}, body});
  EXPECT_TRUE(answer.succeeded);
  // The route answers with the content type, a bar and the body, so one comparison covers both.
  EXPECT_EQ(answer.body, "application/json; charset=utf-8|" + body);
}

TEST_F(HttpClientTest, ErrorStatusesAreAnswersNotTransferFailures) {
  auto answer = fetch({HttpRequest::Method::Get, server_.url("/missing"), "M", {}, {}});
  // succeeded tells whether the transfer worked; the HTTP status is judged separately.
  EXPECT_TRUE(answer.succeeded);
  EXPECT_EQ(answer.responseCode, 404);
}

TEST_F(HttpClientTest, RedirectsAreNotFollowed) {
  auto answer = fetch({HttpRequest::Method::Get, server_.url("/redirect"), "R", {}, {}});
  EXPECT_EQ(answer.responseCode, 302);
  // Following the redirect would have produced "hello redirected" from the /hello route.
  EXPECT_EQ(answer.body.find("redirected"), std::string::npos);
}

TEST_F(HttpClientTest, NoServerIsAFailureWithAnEmptyBody) {
  const int deadPort = [] {
    LoopbackServer probe;
    probe.start();
    return probe.port();
  }();  // bound and released: nobody listens there now
  auto answer = fetch({HttpRequest::Method::Get,
                       "http://127.0.0.1:" + std::to_string(deadPort) + "/x", "D", {}, {}});
  EXPECT_FALSE(answer.succeeded);
  // Without any HTTP answer the code stays 0, and the reason is found in error.
  EXPECT_EQ(answer.responseCode, 0);
  EXPECT_TRUE(answer.body.empty());
  EXPECT_FALSE(answer.error.empty());
}

TEST_F(HttpClientTest, BodiesOverTheCapFailInsteadOfGrowing) {
  auto answer = fetch({HttpRequest::Method::Get, server_.url("/huge"), "H", {}, {}});
  EXPECT_FALSE(answer.succeeded);
  // The part received before the cap was hit is not handed out.
  EXPECT_TRUE(answer.body.empty());
  EXPECT_NE(answer.error.find("4 MiB"), std::string::npos);
}

TEST_F(HttpClientTest, StreamedBodiesAreCappedToTheByte) {
  struct Case {
    std::size_t size;
    bool succeeds;
  };
  const Case cases[] = {
      {HttpClient::kMaxBodyBytes - 1, true},
      {HttpClient::kMaxBodyBytes, true},
      {HttpClient::kMaxBodyBytes + 1, false},
      {3 * HttpClient::kMaxBodyBytes, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    auto answer = fetch({HttpRequest::Method::Get, server_.url("/chunked/" + std::to_string(c.size)), "C", {}, {}});
    EXPECT_EQ(answer.succeeded, c.succeeds) << answer.error;
    // A refused body comes back empty rather than cut at the cap. The limit is inclusive: exactly
    // kMaxBodyBytes still succeeds.
    EXPECT_EQ(answer.body.size(), c.succeeds ? c.size : 0u);
    if (!c.succeeds) {
      EXPECT_NE(answer.error.find("4 MiB"), std::string::npos) << answer.error;
    }
  }
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsUrlsAreFetched) {
  auto answer = fetch({HttpRequest::Method::Get, "file:///etc/passwd", "F", {}, {}});
  EXPECT_FALSE(answer.succeeded);
  EXPECT_TRUE(answer.body.empty());
}

TEST_F(HttpClientTest, MoreRequestsThanWorkersAllComplete) {
  // A plain int is enough, since completions run on the draining thread. With two workers, at
  // least four of the six requests have to wait their turn.
  int answered = 0;
  for (int i = 0; i < 6; ++i)
    client_.send({HttpRequest::Method::Get, server_.url("/hello?name=" + std::to_string(i)),
                  "N" + std::to_string(i), {}, {}},
                 [&](const HttpResponse& r) { answered += r.succeeded ? 1 : 0; });
  EXPECT_TRUE(drainUntil(queue_, [&] { return answered == 6; }));
}

TEST_F(HttpClientTest, NoMoreTransfersRunAtOnceThanTheClientHasWorkers) {
  int answered = 0;
  for (int i = 0; i < 6; ++i)
    client_.send({HttpRequest::Method::Get, server_.url("/busy"), "B" + std::to_string(i), {}, {}},
                 [&](const HttpResponse& r) { answered += r.succeeded ? 1 : 0; });
  ASSERT_TRUE(drainUntil(queue_, [&] { return answered == 6; }));
  EXPECT_LE(maxConcurrent_, 2);
  // The lower bound proves that the handler really counted, so the upper bound is not met by a
  // route that never ran.
  EXPECT_GE(maxConcurrent_, 1);
}

TEST_F(HttpClientTest, DestroyingTheClientAbortsTransfersAndDropsTheirCompletions) {
  MainThreadQueue queue;
  bool called = false;
  const auto start = std::chrono::steady_clock::now();
  {
    HttpClient client(queue, 1);
    client.send({HttpRequest::Method::Get, server_.url("/slow"), "S", {}, {}},
                [&](const HttpResponse&) { called = true; });
    // Gives the single worker time to get into /slow, so the destructor meets a running transfer.
    std::this_thread::sleep_for(50ms);
  }
  // A completion still queued for the destroyed client would run here and set called.
  queue.drain();
  EXPECT_FALSE(called);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);  // not the server's 3 s
}

}  // namespace
}  // namespace vorlane::engine
