#include "host/SdlDesktopPlatform.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"
#include "host/UrlOpener.h"

namespace vorlane {
namespace {

// The game opens one window; the backend owns it, so it is found through SDL.
SDL_Window* gameWindow() {
  if (SDL_Window* focused = SDL_GetKeyboardFocus()) return focused;
  for (Uint32 id = 1; id < 16; ++id)
    if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
  return nullptr;
}

bool setClipboard(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) == 0) return true;
  engine::logError(std::string("clipboard: ") + SDL_GetError());
  return false;
}

void minimiseWindow() {
  if (SDL_Window* window = gameWindow()) SDL_MinimizeWindow(window);
}

}  // namespace

DesktopHost::Platform sdlDesktopPlatform() {
  DesktopHost::Platform platform;
  platform.setClipboard = setClipboard;
  platform.openUrl = openUrlWithDesktop;
  platform.minimiseWindow = minimiseWindow;
  return platform;
}

}  // namespace vorlane
