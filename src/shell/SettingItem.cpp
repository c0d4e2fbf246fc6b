/*
 * Holds the fixed list of settings rows and hands it out whole, in page order, or one row at a
 * time by id. The data is constant and lives as long as the program, so callers may keep the span
 * and the pointers.
 */
#include "shell/SettingItem.h"

#include <array>

namespace vorlane {

namespace {

// Order here is display order and differs from the ids: SettingFreeCellOnRight has id 6 but stands
// third. The count must equal the rows listed, since a larger one would add blank rows with null
// keys. A trailing 0 replaces the default value of 1.
constexpr std::array<SettingRowDescription, 12> kRows{{
    {SettingSound, SettingItemSwitch, "KSettingSoundEffectEnable", "SETTING_NAME_SOUND", "",
     "KNotficationChangedSoundEffect"},
    {SettingTimer, SettingItemSwitch, "KSettingTimerEnable", "SETTING_NAME_TIMER", "", "KNotficationChangedTimer"},
    {SettingFreeCellOnRight, SettingItemSwitch, "KSettingFreeCellIsRight", "SETTING_NAME_FREECELL_ON_RIGHT", "",
     "KSettingFreeCellIsRightChanged"},
    {SettingMoveNum, SettingItemSwitch, "KSettingMoveNumEnable", "SETTING_NAME_MOVE_NUM", "",
     "KSettingMoveNumEnableChanged"},
    {SettingAutoMove, SettingItemSwitch, "KSettingAutoToStack", "SETTING_NAME_AUTO_MOVE",
     "SETTING_NAME_AUTO_MOVE_DESC", "KSettingAutoToStackChanged"},
    {SettingSingleClick, SettingItemSwitch, "KSettingSingleClickEnable", "SETTING_NAME_SINGLE_CLICK",
     "SETTING_NAME_SINGLE_CLICK_DESC", "KSettingSingleClickEnableChanged"},
    {SettingWrongMoveAlert, SettingItemSwitch, "KSettingWrongMoveAlert", "SETTING_NAME_ALERT",
     "SETTING_NAME_ALERT_DESC", "KSettingWrongMoveAlertChanged"},
    {SettingWinnabilityMark, SettingItemSwitch, "KSettingWinnabilityMark", "SETTING_WINNABILITY_MARK", "",
     "KSettingWinnabilityMarkChanged", 0},
    {SettingAutoFinish, SettingItemSwitch, "KSettingAutoFinish", "SETTING_AUTO_FINISH", "",
     "KSettingAutoFinishChanged", 0},
    {SettingCheckUpdate, SettingItemAction, "", "SETTING_NAME_CHECK_UPDATE", "", ""},
    {SettingFeedback, SettingItemAction, "", "SETTING_NAME_FEEDBACK", "", ""},
    {SettingAbout, SettingItemAction, "", "SETTING_NAME_ABOUT", "", ""},
}};

}  // namespace

std::span<const SettingRowDescription> settingRows() { return kRows; }

// Searches by id because an id is no index into the list.
const SettingRowDescription* settingRowDescription(SettingItemId id) {
  for (const SettingRowDescription& row : kRows)
    if (row.id == id) return &row;
  return nullptr;
}

}  // namespace vorlane
