#pragma once
// The desktop clipboard through SDL, for the engine's text fields; installed while a window
// is open.

#include "engine/core/Clipboard.h"
#include "engine/core/Input.h"

namespace vorlane::engine {

class SdlClipboard : public Clipboard {
 public:
  std::string text() override;
  void setText(const std::string& text) override;
};

// The key of a text field's editing shortcut (Ctrl+A, C, X, V, arrows, Home, End, Delete);
// false for any other key.
bool editKeyFor(int sdlKey, bool control, EditKey& key);

}  // namespace vorlane::engine
