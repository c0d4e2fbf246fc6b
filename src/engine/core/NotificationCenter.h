#pragma once
// Named broadcasts on the main thread. Observers register a function under a name and an owner
// (any pointer, usually the observing node) and remove themselves by owner. A notification may
// carry a small dictionary of values.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace vorlane::engine {

class MainThreadQueue;

using NotificationValue = std::variant<std::monostate, bool, int, double, std::string>;
using NotificationInfo = std::map<std::string, NotificationValue>;

struct Notification {
  std::string name;
  NotificationInfo info;

  // The value under key when it holds a T, else the fallback.
  template <typename T>
  T value(const std::string& key, T fallback = {}) const {
    auto it = info.find(key);
    if (it == info.end()) return fallback;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return fallback;
  }
};

class NotificationCenter {
 public:
  using Observer = std::function<void(const Notification&)>;

  NotificationCenter() = default;
  NotificationCenter(const NotificationCenter&) = delete;
  NotificationCenter& operator=(const NotificationCenter&) = delete;

  void addObserver(const void* owner, const std::string& name, Observer observer);
  void removeObserver(const void* owner, const std::string& name);
  void removeAllObservers(const void* owner);
  std::size_t observerCount(const std::string& name) const;

  // Delivers at once, on the calling (main) thread, in the order the observers were added.
  // Observers added during a delivery wait for the next post; observers removed during it are
  // not called.
  void post(const std::string& name, NotificationInfo info = {});
  // For worker threads: queues the post to run at the main thread's next drain.
  void postFromAnyThread(MainThreadQueue& queue, std::string name, NotificationInfo info = {});

 private:
  struct Entry {
    const void* owner;
    std::string name;
    Observer observer;
    bool removed = false;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  // Lets a queued post find out that this centre is gone.
  std::shared_ptr<NotificationCenter*> self_ = std::make_shared<NotificationCenter*>(this);
};

}  // namespace vorlane::engine
