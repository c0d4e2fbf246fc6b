/*
 * Reads the stored theme numbers, replaces those out of range, and builds picture names from them,
 * where the number in the name is one higher than the stored one.
 */
#include "shell/ThemeChoice.h"

#include "storage/FcUserDefault.h"

namespace vorlane {

namespace {
int inRange(int value, int count, int fallback) { return value >= 0 && value < count ? value : fallback; }
}  // namespace

int themeBackgroundType() {
  return inRange(FcUserDefault::read(prefs::kThemeBackgroundType), kThemeBackgroundCount,
                 prefs::kThemeBackgroundType.defaultValue);
}

int themeCardType() {
  return inRange(FcUserDefault::read(prefs::kThemeCardType), kThemeCardStyleCount, prefs::kThemeCardType.defaultValue);
}

std::string themeBackgroundImage() { return "back" + std::to_string(themeBackgroundType() + 1) + ".png"; }

std::string themeBackgroundPreviewImage(int type) {
  // Falls back to type 0, not to the stored default: 7 gives back1_small.png.
  return "back" + std::to_string(inRange(type, kThemeBackgroundCount, 0) + 1) + "_small.png";
}

}  // namespace vorlane
