#pragma once
// The two theme preferences as the pages read them: the table background (0 to 4, pictures
// "back1.png" to "back5.png") and the face-card style (0 or 1). A stored value out of range, or
// one that is not a number, reads as the default, so no page ever asks for a missing picture.

#include <string>

namespace vorlane {

inline constexpr int kThemeBackgroundCount = 5;
inline constexpr int kThemeCardStyleCount = 2;
inline constexpr const char* kNotificationCardChanged = "KNotificationCardChanged";
inline constexpr const char* kNotificationBoardChanged = "KNotificationBoardChanged";

int themeBackgroundType();
int themeCardType();
// "back%d.png" for the stored background, before the language folder is chosen.
std::string themeBackgroundImage();
// "back%d_small.png" for background `type` (0 to 4), the theme dialog's preview.
std::string themeBackgroundPreviewImage(int type);

}  // namespace vorlane
