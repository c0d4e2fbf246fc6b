/*
 * Derives a text key from a button's name and wraps that step, with a caller's lookup, into one
 * function. A node that is no button or has no name gives an empty key, which skips the lookup.
 */
#include "widgets/ButtonTooltip.h"

#include <cctype>

#include "engine/core/Node.h"
#include "widgets/Image9SpriteButton.h"
#include "widgets/ImageButton.h"
#include "widgets/TextButton.h"

namespace vorlane {

std::string buttonTooltipKey(const engine::Node& node) {
  const bool button = dynamic_cast<const ImageButton*>(&node) != nullptr ||
                      dynamic_cast<const TextButton*>(&node) != nullptr ||
                      dynamic_cast<const Image9SpriteButton*>(&node) != nullptr;
  if (!button || node.name().empty()) return {};
  std::string key = "TOOLTIP_";
  for (char c : node.name()) {
    // Digits stay and every other character becomes an underscore: "new-game2" gives
    // "TOOLTIP_NEW_GAME2". The unsigned casts matter because a negative char is undefined for
    // these functions.
    if (std::isalnum(static_cast<unsigned char>(c))) key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    else key += '_';
  }
  return key;
}

std::function<std::string(const engine::Node&)> buttonTooltipSource(
    std::function<std::string(const std::string& key)> lookup) {
  return [lookup = std::move(lookup)](const engine::Node& node) -> std::string {
    const std::string key = buttonTooltipKey(node);
    return key.empty() || !lookup ? std::string() : lookup(key);
  };
}

}  // namespace vorlane
