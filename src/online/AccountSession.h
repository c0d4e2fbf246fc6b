#pragma once
// What the account pages share: preparing a typed name or password for the server, the
// head icons, the name as shown, and taking over the server's state after a login or a
// registration. Main thread only.

#include <rapidjson/document.h>

#include <string>

namespace vorlane {

inline constexpr const char* kLoginSucceedNotification = "KNotificationLoginSucceed";
inline constexpr const char* kChangeHeadIconNotification = "KNotificationChangeHeadIcon";
inline constexpr int kHeadIconCount = 12;

namespace account {

// The text without leading and trailing spaces (only the space character itself).
std::string trimSpaces(const std::string& typed);
// Standard Base64 of the trimmed text; empty when the trimmed text is.
std::string encodeInput(const std::string& typed);

// The picture of a head icon: "p<i>.png" for 0 to 11, "default-head.png" for anything else.
std::string headImageName(int index);
// The stored "KHeadIndex" as a number, -1 when there is none.
int storedHeadIndex();
// The name the server keeps (Base64) as the player reads it: decoded, or as stored when it does
// not decode to text. Line breaks are left out, so a name is always one line.
std::string displayName(const std::string& stored);

bool isLoggedIn();

// Takes over a successful answer of a login or registration: the server's score and stage index
// replace the local ones, the token, name and head icon are stored, the store is flushed once,
// the score keeper reloads and "KNotificationLoginSucceed" goes out. False (and nothing
// stored) when the answer carries no usable token.
bool adoptSession(const rapidjson::Value& answer);

}  // namespace account
}  // namespace vorlane
