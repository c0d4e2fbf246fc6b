/*
 * Runs solve requests on worker threads and checks which answers reach the delegate. A finished
 * worker hands a task to the poster, which puts it in queue_ and raises posted_. The test waits
 * for the expected count and then drains the queue on its own thread, and only there is the
 * delegate called. Cancelled requests post as well, so the count covers them although they deliver
 * nothing. The last test solves synchronously and needs neither poster nor queue.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "solver/EngineWrapper.h"

namespace vorlane {
namespace {

// Keeps the number of moves instead of the pointers, so a record does not depend on how long the
// results live. context is compared with the request's address to tell whose answer arrived.
struct Delivery {
  int status;
  std::size_t moves;
  void* context;
};

class RecordingDelegate : public enginedelegate {
 public:
  void didSolveFinishedWith(int status, const std::vector<HintResult*>& results,
                            void* context) override {
    deliveries.push_back({status, results.size(), context});
  }
  std::vector<Delivery> deliveries;
};

// The application's main-thread queue behind the solver's poster, with a count of answers
// posted so the test knows when every worker is done.
class WrapperTest : public ::testing::Test {
 protected:
  // Workers call this, so posted_ is atomic. It is raised after the post, which means a test that
  // sees the count finds the task already queued. The lambda captures the fixture, so a test must
  // wait for all its posts before it ends.
  MainThreadPoster poster() {
    return [this](std::function<void()> task) {
      queue_.post(std::move(task));
      ++posted_;
    };
  }
  // The deadline turns a lost answer into a failure instead of a hang.
  void waitForPosts(int count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (posted_ < count && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(posted_.load(), count);
  }
  // EXPECT_TRUE is used because the fatal ASSERT form cannot be used in a function that returns a
  // value.
  std::shared_ptr<EngineWrapper> start(std::shared_ptr<EngineWrapper> request) {
    request->setPoster(poster());
    EXPECT_TRUE(request->solve());
    return request;
  }

  engine::MainThreadQueue queue_;
  std::atomic<int> posted_{0};
  RecordingDelegate delegate_;
};

TEST_F(WrapperTest, SeveralSolvesAtOnceCancelledOnesAreNeverDelivered) {
  const int deals[] = {1, 2, 3, 5, 6, 617};
  std::vector<std::shared_ptr<EngineWrapper>> requests;
  for (const int deal : deals) requests.push_back(start(EngineWrapper::createWithNumber(deal, true, &delegate_)));
  // Cancel and release every other request at once, as an owner does when it moves on.
  std::vector<void*> kept;
  for (std::size_t i = 0; i < requests.size(); ++i) {
    if (i % 2 == 0) {
      // Indexes 0, 2 and 4 stay alive in requests, so their raw addresses remain valid for the
      // comparison with context below.
      kept.push_back(requests[i].get());
    } else {
      requests[i]->cancelled = true;
      requests[i].reset();
    }
  }
  waitForPosts(static_cast<int>(std::size(deals)));
  EXPECT_TRUE(delegate_.deliveries.empty());  // nothing arrives before the main thread drains
  queue_.drain();
  ASSERT_EQ(delegate_.deliveries.size(), kept.size());
  for (const auto& d : delegate_.deliveries) {
    EXPECT_EQ(d.status, kStatusSolved);
    EXPECT_GT(d.moves, 0u);
    // Workers may finish in any order, so each context is looked up among the kept requests, not
    // matched by position.
    EXPECT_NE(std::find(kept.begin(), kept.end(), d.context), kept.end());
  }
}

TEST_F(WrapperTest, SupersededHintIsNeverDelivered) {
  const Endgame layout = EngineWrapper::getLayoutForGameNum(617);
  auto hint = start(EngineWrapper::createWithEndgame(layout, false, &delegate_));
  hint->cancelled = true;
  hint.reset();
  // Both requests solve the same layout, so status and moves could not tell them apart. Only the
  // context shows that the answer came from the current one.
  auto current = start(EngineWrapper::createWithEndgame(layout, false, &delegate_));
  waitForPosts(2);
  queue_.drain();
  ASSERT_EQ(delegate_.deliveries.size(), 1u);
  EXPECT_EQ(delegate_.deliveries[0].context, current.get());
  EXPECT_EQ(delegate_.deliveries[0].status, kStatusSolved);
}

// A negative number can be dealt, but solving it fails. The failure is still delivered through the
// queue like any other answer.
TEST_F(WrapperTest, NegativeDealDeliversFailureAndNoMoves) {
  auto request = start(EngineWrapper::createWithNumber(-5, false, &delegate_));
  waitForPosts(1);
  queue_.drain();
  ASSERT_EQ(delegate_.deliveries.size(), 1u);
  EXPECT_EQ(delegate_.deliveries[0].status, kStatusFailed);
  EXPECT_EQ(delegate_.deliveries[0].moves, 0u);
}

TEST_F(WrapperTest, RequestStartsOnceAndNeedsAPoster) {
  auto request = EngineWrapper::createWithNumber(1, true, &delegate_);
  // A refused start does not use the request up: the same object starts once a default poster
  // exists, and only a second start after that is refused.
  EXPECT_FALSE(request->solve());  // no poster of its own and no default
  EngineWrapper::setDefaultPoster(poster());
  EXPECT_TRUE(request->solve());
  EXPECT_FALSE(request->solve());
  // The default poster is shared by all requests and captures this fixture, so it is cleared
  // before the fixture goes away. The solve already running must still post its answer.
  EngineWrapper::setDefaultPoster(nullptr);
  waitForPosts(1);
  queue_.drain();
  EXPECT_EQ(delegate_.deliveries.size(), 1u);
}

TEST(EngineWrapperSync, SolvesOnTheCallingThread) {
  auto request = EngineWrapper::createWithNumber(1, true, nullptr);
  // 99 is a start value that solveSync must overwrite. The same variable is reused for the
  // negative deal, which has to change it from solved to failed.
  int status = 99;
  std::vector<HintResult*> moves;
  request->solveSync(status, moves);
  EXPECT_EQ(status, kStatusSolved);
  EXPECT_FALSE(moves.empty());

  auto negative = EngineWrapper::createWithNumber(-5, false, nullptr);
  std::vector<HintResult*> none;
  negative->solveSync(status, none);
  EXPECT_EQ(status, kStatusFailed);
  EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace vorlane
