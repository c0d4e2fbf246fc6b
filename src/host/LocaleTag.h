#pragma once
// The device language tag of a desktop, taken from the user's locale the way the C library
// chooses the language of messages: LC_ALL, then LC_MESSAGES, then LANG, the first that is set
// and not empty. Chinese keeps its region ("zh-cn", "zh-tw", "zh-hk"); every other locale
// gives its language code in lower case ("en_GB.UTF-8" gives "en"). The C and POSIX locales,
// and values that are not a locale name, give an empty tag.

#include <functional>
#include <string>
#include <string_view>

namespace vorlane {

// The tag of one locale name ("zh_TW.UTF-8@radical" gives "zh-tw").
std::string languageTagFromLocale(std::string_view locale);

// Reads a variable of the environment; answers null when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// The tag of the locale the environment selects for messages (std::getenv by default).
std::string languageTagFromEnvironment(const EnvironmentLookup& lookup = {});

}  // namespace vorlane
