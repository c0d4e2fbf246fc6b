#include "host/UrlOpener.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

extern char** environ;

namespace vorlane {

bool openUrlWithDesktop(const std::string& url) {
  // An argument starting with "-" would be read as an option of the opener.
  if (url.empty() || url.front() == '-') {
    engine::logError("no page was opened: the address is not a URL");
    return false;
  }
  std::string program = "xdg-open";
  std::string argument = url;
  std::vector<char*> argv{program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int status = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (status != 0) {
    engine::logError(std::string("cannot start xdg-open to open a page: ") + std::strerror(status));
    return false;
  }
  // Reaped on a thread of its own so no zombie is left and the main thread never waits.
  std::thread([pid] {
    int ignored = 0;
    while (waitpid(pid, &ignored, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace vorlane
