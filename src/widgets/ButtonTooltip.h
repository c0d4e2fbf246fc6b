#pragma once
// Every named button of the widget kit shows its name as a tooltip on the desktop: the text
// under the key "TOOLTIP_" and the button's name in upper case ("undo": "TOOLTIP_UNDO"), in the
// player's language. Buttons without such a text show none.

#include <functional>
#include <string>

namespace vorlane::engine {
class Node;
}

namespace vorlane {

// The key of a node's tooltip text; empty when the node is no named button.
std::string buttonTooltipKey(const engine::Node& node);
// The engine's tooltip source for the widget kit's buttons, with texts from `lookup`.
std::function<std::string(const engine::Node&)> buttonTooltipSource(
    std::function<std::string(const std::string& key)> lookup);

}  // namespace vorlane
