#pragma once
// One row of the settings page: an on/off switch stored as an integer preference, or an entry
// that opens something else. The rows, their keys, texts and notices are in settingRows().

#include <span>
#include <string>

#include "engine/core/RefCounted.h"
#include "widgets/WidgetKit.h"

namespace vorlane {

enum SettingItemKind : int { SettingItemSwitch = 0, SettingItemAction = 1 };

enum SettingItemId : int {
  SettingSound = 0,
  SettingTimer = 1,
  SettingMoveNum = 2,
  SettingAutoMove = 3,
  SettingSingleClick = 4,
  SettingWrongMoveAlert = 5,
  SettingFreeCellOnRight = 6,
  SettingCheckUpdate = 7,
  SettingFeedback = 8,
  SettingAbout = 9,
  // Beyond the page's first ten rows: both off until the player turns them on.
  SettingWinnabilityMark = 10,
  SettingAutoFinish = 11,
};

// What a row is, before it is localised and read from the store.
struct SettingRowDescription {
  SettingItemId id;
  SettingItemKind kind;
  const char* prefKey;           // switches only
  const char* titleKey;
  const char* detailKey;         // empty for most rows
  const char* notificationName;  // switches only
  int defaultValue = 1;          // switches only: the value before the player sets one
};

// Every row, in the order the page shows them (top first).
std::span<const SettingRowDescription> settingRows();
// What one row is made of; none for an unknown id.
const SettingRowDescription* settingRowDescription(SettingItemId id);

class SettingItem : public engine::RefCounted {
 public:
  static engine::Ref<SettingItem> create() { return engine::makeRef<SettingItem>(); }

  SettingItemId id = SettingSound;
  int itemKind = SettingItemSwitch;
  std::string prefKey;
  int value = 0;
  std::string label;
  std::string detail;
  Selector action;
  std::string notificationName;

  bool isSwitch() const { return itemKind == SettingItemSwitch; }
  bool hasDetail() const { return isSwitch() && !detail.empty(); }
};

}  // namespace vorlane
