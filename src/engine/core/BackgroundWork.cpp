/*
 * Keeps one process-wide atomic count, so different threads can change and read it without a lock.
 */
#include "engine/core/BackgroundWork.h"

#include <atomic>

namespace vorlane::engine {

namespace {
std::atomic<int> g_inFlight{0};
}  // namespace

void BackgroundWork::begin() { g_inFlight.fetch_add(1); }

void BackgroundWork::end() { g_inFlight.fetch_sub(1); }

int BackgroundWork::inFlight() { return g_inFlight.load(); }

}  // namespace vorlane::engine
