/*
 * Carries text between SDL's clipboard and the engine's text fields, and maps SDL keys to editing
 * keys.
 */
#include "engine/sdl/SdlClipboard.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace vorlane::engine {

std::string SdlClipboard::text() {
  if (!SDL_HasClipboardText()) return {};
  char* raw = SDL_GetClipboardText();
  // A failed read gives an empty string, like an empty clipboard. Otherwise SDL hands over its own
  // allocation, which is copied and released with SDL_free.
  if (!raw) return {};
  std::string text(raw);
  SDL_free(raw);
  return text;
}

void SdlClipboard::setText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) != 0) logError(std::string("clipboard: ") + SDL_GetError());
}

// With control held the letters are tried first and other keys fall through, so Ctrl+Left is still
// Left. `key` stays untouched when the answer is false.
bool editKeyFor(int sdlKey, bool control, EditKey& key) {
  if (control) {
    switch (sdlKey) {
      case SDLK_a: key = EditKey::SelectAll; return true;
      case SDLK_c: key = EditKey::Copy; return true;
      case SDLK_x: key = EditKey::Cut; return true;
      case SDLK_v: key = EditKey::Paste; return true;
      default: break;
    }
  }
  switch (sdlKey) {
    case SDLK_LEFT: key = EditKey::Left; return true;
    case SDLK_RIGHT: key = EditKey::Right; return true;
    case SDLK_UP: key = EditKey::Up; return true;
    case SDLK_DOWN: key = EditKey::Down; return true;
    case SDLK_HOME: key = EditKey::Home; return true;
    case SDLK_END: key = EditKey::End; return true;
    case SDLK_DELETE: key = EditKey::Delete; return true;
    default: return false;
  }
}

}  // namespace vorlane::engine
