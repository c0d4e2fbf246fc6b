// What an atomic write hands to the disk, seen by standing between the program and fsync: the
// link step wraps fsync (-Wl,--wrap=fsync), so every call is recorded with the path behind its
// descriptor and what the folder held at that moment.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ServicesTestDir.h"
#include "engine/services/AtomicFile.h"

namespace {

struct SyncCall {
  std::filesystem::path path;
  bool targetInPlace;  // the new file already under its own name
};

std::vector<SyncCall> calls;
std::filesystem::path watchedTarget;

}  // namespace

extern "C" int __real_fsync(int fd);
extern "C" int __wrap_fsync(int fd) {
  std::error_code ec;
  const auto path = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
  calls.push_back({path, !watchedTarget.empty() && std::filesystem::exists(watchedTarget, ec) &&
                             !std::filesystem::exists(vorlane::engine::temporaryPathFor(watchedTarget), ec)});
  return __real_fsync(fd);
}

namespace vorlane::engine {
namespace {

TEST(AtomicFileSync, TheFileThenItsFolderAfterTheRenameReachTheDisk) {
  ServicesTestDir dir;
  const auto folder = std::filesystem::canonical(dir.path());
  for (const char* state : {"new file", "replaced file"}) {
    SCOPED_TRACE(state);
    watchedTarget = folder / "save.plist";
    calls.clear();
    ASSERT_TRUE(writeFileAtomically(watchedTarget, state));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].path, temporaryPathFor(watchedTarget));
    EXPECT_EQ(calls[1].path, folder);
    EXPECT_TRUE(calls[1].targetInPlace) << "the folder is synced after the rename";
  }
  watchedTarget.clear();
}

}  // namespace
}  // namespace vorlane::engine
