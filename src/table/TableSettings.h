#pragma once
// The player settings the card table copies. The preference store implements this interface;
// the table reads through it only, so the rules run without the store in tests and tools.

#include <map>
#include <string>

namespace vorlane {

inline constexpr const char* kSettingAutoToStack = "KSettingAutoToStack";
inline constexpr const char* kSettingSingleClickEnable = "KSettingSingleClickEnable";
inline constexpr const char* kSettingWrongMoveAlert = "KSettingWrongMoveAlert";
inline constexpr const char* kSettingFreeCellIsRight = "KSettingFreeCellIsRight";

// A setting change is announced under the key followed by "Changed".
inline constexpr const char* kSettingAutoToStackChanged = "KSettingAutoToStackChanged";
inline constexpr const char* kSettingSingleClickEnableChanged = "KSettingSingleClickEnableChanged";
inline constexpr const char* kSettingWrongMoveAlertChanged = "KSettingWrongMoveAlertChanged";
inline constexpr const char* kSettingFreeCellIsRightChanged = "KSettingFreeCellIsRightChanged";

class TableSettings {
public:
    virtual int getIntegerForKey(const char* key, int defaultValue) const = 0;

protected:
    ~TableSettings() = default;
};

// Settings held in memory: what tests and the command-line tools hand the table.
class MemoryTableSettings final : public TableSettings {
public:
    int getIntegerForKey(const char* key, int defaultValue) const override {
        auto it = values_.find(key);
        return it == values_.end() ? defaultValue : it->second;
    }
    void setIntegerForKey(const std::string& key, int value) { values_[key] = value; }

private:
    std::map<std::string, int> values_;
};

}  // namespace vorlane
