/*
 * Keeps every observer in one list of shared entries and calls those whose name matches the posted
 * one. Delivery walks a copy of the list, while removal both erases an entry and marks it, so a
 * callback may add or remove observers in the middle of a post.
 */
#include "engine/core/NotificationCenter.h"

#include <algorithm>

#include "engine/core/MainThreadQueue.h"

namespace vorlane::engine {

void NotificationCenter::addObserver(const void* owner, const std::string& name, Observer observer) {
  if (!observer) return;
  entries_.push_back(std::make_shared<Entry>(Entry{owner, name, std::move(observer)}));
}

void NotificationCenter::removeObserver(const void* owner, const std::string& name) {
  std::erase_if(entries_, [&](const auto& e) {
    if (e->owner != owner || e->name != name) return false;
    e->removed = true;
    return true;
  });
}

void NotificationCenter::removeAllObservers(const void* owner) {
  std::erase_if(entries_, [&](const auto& e) {
    if (e->owner != owner) return false;
    e->removed = true;
    return true;
  });
}

std::size_t NotificationCenter::observerCount(const std::string& name) const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e->name == name; }));
}

void NotificationCenter::post(const std::string& name, NotificationInfo info) {
  Notification notification{name, std::move(info)};
  // Only the shared pointers are copied, so an entry erased by a callback stays alive until the
  // loop ends and its removed flag can still be read.
  auto snapshot = entries_;
  for (auto& entry : snapshot) {
    if (entry->removed || entry->name != name) continue;
    entry->observer(notification);
  }
}

void NotificationCenter::postFromAnyThread(MainThreadQueue& queue, std::string name, NotificationInfo info) {
  std::weak_ptr<NotificationCenter*> weak = self_;
  queue.post([weak, name = std::move(name), info = std::move(info)]() mutable {
    // When the centre is gone by the time the queue runs this, lock() gives null and the
    // notification is dropped.
    if (auto self = weak.lock()) (*self)->post(name, std::move(info));
  });
}

}  // namespace vorlane::engine
