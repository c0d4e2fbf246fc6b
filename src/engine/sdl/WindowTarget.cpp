#include "engine/sdl/WindowTarget.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/sdl/SdlClipboard.h"

#include <cstring>

namespace vorlane::engine {
namespace {

int keyCodeFor(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK:
      return keys::kBack;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return keys::kEnter;
    case SDLK_LEFT: return keys::kLeft;
    case SDLK_RIGHT: return keys::kRight;
    case SDLK_UP: return keys::kUp;
    case SDLK_DOWN: return keys::kDown;
    default: return keys::kNone;
  }
}

}  // namespace

std::unique_ptr<WindowTarget> WindowTarget::open(const std::string& title, int width, int height, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<WindowTarget> target(new WindowTarget());
  target->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!target->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  target->renderer_ = SDL_CreateRenderer(target->window_, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!target->renderer_) target->renderer_ = SDL_CreateRenderer(target->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!target->renderer_) {
    error = std::string("cannot draw into the window: ") + SDL_GetError();
    return nullptr;
  }
  target->updateSizes();
  static SdlClipboard desktopClipboard;
  installClipboard(&desktopClipboard);
  return target;
}

WindowTarget::~WindowTarget() {
  installClipboard(nullptr);
  if (textInput_) SDL_StopTextInput();
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowTarget::updateSizes() {
  SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
  if (SDL_GetRendererOutputSize(renderer_, &pixelWidth_, &pixelHeight_) != 0) {
    pixelWidth_ = windowWidth_;
    pixelHeight_ = windowHeight_;
  }
  if (pixelWidth_ <= 0) pixelWidth_ = 1;
  if (pixelHeight_ <= 0) pixelHeight_ = 1;
}

Point WindowTarget::toDesign(Engine& engine, int windowX, int windowY) const {
  // Mouse positions come in window points; the frame is in drawable pixels.
  float sx = windowWidth_ > 0 ? static_cast<float>(pixelWidth_) / windowWidth_ : 1;
  float sy = windowHeight_ > 0 ? static_cast<float>(pixelHeight_) / windowHeight_ : 1;
  return engine.designPointFromPixels(windowX * sx, windowY * sy);
}

void WindowTarget::pumpEvents(Engine& engine, const Hooks& hooks) {
  if (engine.textInputActive() != textInput_) {
    textInput_ = engine.textInputActive();
    if (textInput_) SDL_StartTextInput();
    else SDL_StopTextInput();
  }
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        engine.requestQuit();
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          updateSizes();
          engine.setFrameSize(pixelWidth_, pixelHeight_);
          exposed_ = true;
        } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
          exposed_ = true;
        } else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
          if (mouseDown_) engine.touchCancelled();
          mouseDown_ = false;
          if (hooks.enteredBackground) hooks.enteredBackground();
        } else if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
          if (hooks.enteredForeground) hooks.enteredForeground();
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
          mouseDown_ = true;
          engine.touchBegan(toDesign(engine, event.button.x, event.button.y));
        }
        break;
      case SDL_MOUSEMOTION:
        if (mouseDown_) engine.touchMoved(toDesign(engine, event.motion.x, event.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
          mouseDown_ = false;
          engine.touchEnded(toDesign(engine, event.button.x, event.button.y));
        }
        break;
      case SDL_MOUSEWHEEL: {
        // The pointer's place when the wheel turned (not now: events may wait in the queue).
        const int x = event.wheel.mouseX, y = event.wheel.mouseY;
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        // Rolling the wheel away from the player shows what lies above, as in every list.
        const Point delta{flip * static_cast<float>(event.wheel.x) * kWheelNotch,
                          -flip * static_cast<float>(event.wheel.y) * kWheelNotch};
        engine.scrollWheel(toDesign(engine, x, y), delta);
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        SDL_Keycode key = event.key.keysym.sym;
        // While an edit box takes text, Backspace deletes instead of going back.
        if (key == SDLK_BACKSPACE && engine.textInputActive()) {
          if (event.type == SDL_KEYDOWN) engine.textBackspace();
          break;
        }
        // Editing keys repeat while held, as in any desktop text field.
        EditKey edit;
        if (event.type == SDL_KEYDOWN && engine.textInputActive() &&
            editKeyFor(key, (event.key.keysym.mod & KMOD_CTRL) != 0, edit)) {
          engine.editKey(edit, (event.key.keysym.mod & KMOD_SHIFT) != 0);
        }
        int code = keyCodeFor(key);
        if (code == keys::kNone) break;
        if (event.type == SDL_KEYDOWN) {
          if (!event.key.repeat) engine.keyPressed(code);
        } else {
          engine.keyReleased(code);
        }
        break;
      }
      case SDL_TEXTINPUT:
        engine.textTyped(event.text.text);
        break;
      default:
        break;
    }
  }
}

void WindowTarget::present(const Frame& frame) {
  if (!texture_ || textureWidth_ != frame.width() || textureHeight_ != frame.height()) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, frame.width(),
                                 frame.height());
    if (!texture_) {
      logError(std::string("window texture: ") + SDL_GetError());
      return;
    }
    textureWidth_ = frame.width();
    textureHeight_ = frame.height();
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
  const unsigned char* from = frame.data();
  const int rowBytes = frame.width() * 4;
  for (int y = 0; y < frame.height(); ++y)
    std::memcpy(static_cast<unsigned char*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch,
                from + static_cast<std::ptrdiff_t>(y) * frame.stride(), static_cast<std::size_t>(rowBytes));
  SDL_UnlockTexture(texture_);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

}  // namespace vorlane::engine
