/*
 * Fills an item from its path: both times are read once at creation, while the name is derived
 * from the path at each call.
 */
#include "play/SavedItem.h"

#include "storage/Utility.h"

namespace vorlane {

engine::Ref<SavedItem> SavedItem::createForFile(const std::string& path) {
  auto item = create();
  item->path = path;
  item->timeText = Utility::getFileCreateTime(path);
  item->timeStamp = Utility::getFileCreateTimeInterval(path);
  return item;
}

std::string SavedItem::name() const {
  return Utility::deletePathExtension(Utility::lastPathComponent(path.c_str()).c_str());
}

}  // namespace vorlane
