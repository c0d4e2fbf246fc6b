#pragma once
// Store pages are opened from identifiers that arrive from the game server, so an identifier
// becomes part of a URL only when it has the strict shape of an application id: two or more
// dot-separated segments, each a letter followed by letters, digits or underscores, at most
// 150 characters in all. Anything else (spaces, quotes, shell or path characters, a whole URL)
// is refused.

#include <string>
#include <string_view>

namespace vorlane {

// This game's own identifier, whose page takes the player's rating.
inline constexpr std::string_view kOwnAppId = "org.vorlane.game";

bool isValidAppIdentifier(std::string_view id);

// The store page of a valid identifier; empty for any other.
std::string storePageUrl(std::string_view id);

}  // namespace vorlane
