#pragma once
// The real vorlane-server as a child process on a free loopback port with its own storage
// (a SQLite file or a PostgreSQL URL). Every wait is bounded; the object stops the server
// when it goes away.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

class ServerProcess {
 public:
  // `extraArgs` follow --listen and --db; `logFile` receives the server's stderr (the
  // request log) when not empty.
  explicit ServerProcess(std::string database, std::vector<std::string> extraArgs = {"--enable-test-endpoints"},
                         std::filesystem::path logFile = {})
      : database_(std::move(database)), extraArgs_(std::move(extraArgs)), logFile_(std::move(logFile)) {}
  ServerProcess(const std::filesystem::path& database) : ServerProcess(database.string()) {}
  ~ServerProcess() { stop(); }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  // Starts the server and waits (at most 20 s) for the line that names its port.
  bool start(const std::string& address = "127.0.0.1:0") {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string log = logFile_.empty() ? "/dev/null" : logFile_.string();
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    std::vector<std::string> args{VORLANE_SERVER_PROGRAM, "--listen", address, "--db", database_};
    args.insert(args.end(), extraArgs_.begin(), extraArgs_.end());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) {
      pid_ = -1;
      close(out[0]);
      return false;
    }
    std::string line;
    // A drain under ThreadSanitizer on a loaded machine can take many seconds; only a server
    // that never ends is killed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
      pollfd fd{out[0], POLLIN, 0};
      if (poll(&fd, 1, 100) <= 0) continue;
      char buffer[256];
      const ssize_t n = read(out[0], buffer, sizeof buffer);
      if (n <= 0) break;
      line.append(buffer, static_cast<std::size_t>(n));
    }
    close(out[0]);
    const auto colon = line.rfind(':');
    if (line.find("listening on ") == std::string::npos || colon == std::string::npos) return false;
    port_ = std::stoi(line.substr(colon + 1));
    return port_ > 0;
  }

  // `signal` (SIGTERM by default), then SIGKILL if the server has not ended within 20 s.
  // The exit status, or -1.
  int stop(int signal = SIGTERM) {
    if (pid_ <= 0) return exitStatus_;
    kill(pid_, signal);
    int status = 0;
    // A drain under ThreadSanitizer on a loaded machine can take many seconds; only a server
    // that never ends is killed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    pid_t done = 0;
    while ((done = waitpid(pid_, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (done == 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      exitStatus_ = -1;
    } else {
      exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    pid_ = -1;
    return exitStatus_;
  }
  // Ends the server at once, as a crash or a power cut would.
  void kill9() { stop(SIGKILL); }

  int port() const { return port_; }
  std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/myweb/"; }
  const std::string& database() const { return database_; }

 private:
  std::string database_;
  std::vector<std::string> extraArgs_;
  std::filesystem::path logFile_;
  pid_t pid_ = -1;
  int port_ = 0;
  int exitStatus_ = -1;
};

// A fresh directory for one test's files under the build tree.
inline std::filesystem::path freshTestDir(const std::string& name) {
  auto dir = std::filesystem::path(VORLANE_BINARY_DIR) / "test-data" / (name + "." + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}
