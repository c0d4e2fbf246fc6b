/*
 * Shows finished frames in an SDL window and feeds the window's input to the engine. open() builds
 * the window, its renderer and the clipboard link, and the destructor takes them down, also after
 * a half-finished open. pumpEvents() turns queued events into touches, wheel turns, text and size
 * changes, and leaves keys to handleKey(); present() copies a frame through a streaming texture.
 * Window size and pixel size are kept apart, and the mouse conversion depends on both being
 * refreshed at each size change. The windowed place is remembered separately, so a full-screen
 * window can still report where it would return to.
 */
#include "engine/sdl/WindowTarget.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/sdl/SdlClipboard.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace vorlane::engine {
namespace {

// Backspace and the system's back key share Escape's code. While text is typed, handleKey() deals
// with Backspace itself and never gets here with it.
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

void WindowTarget::firstSize(int usableWidth, int usableHeight, int& width, int& height) {
  // Portrait, as the table is laid out for, and clear of panels and the title bar.
  height = static_cast<int>(usableHeight * kFirstHeightShare);
  // A height of 900 gives a width of 506. If only 500 is usable, the limit is 450, so the width
  // becomes 450 and the height follows as 800.
  width = height * 9 / 16;
  if (width > usableWidth * 9 / 10) {
    width = usableWidth * 9 / 10;
    height = width * 16 / 9;
  }
  // The minimums come last, capped by the usable area, and may break the 9:16 shape.
  width = std::max(width, std::min(kMinWidth, usableWidth));
  height = std::max(height, std::min(kMinHeight, usableHeight));
}

namespace {

// The usable area of the display holding most of `area`, else of the first display.
SDL_Rect usableBoundsFor(const SDL_Rect* area) {
  // Used as it stands when no display can be queried.
  SDL_Rect best{0, 0, 1280, 800};
  // Below any real overlap, so the first readable display is taken even at 0, as happens with no
  // area given. A later one must overlap more to replace it.
  int bestOverlap = -1;
  const int displays = SDL_GetNumVideoDisplays();
  for (int i = 0; i < displays; ++i) {
    SDL_Rect bounds;
    // Falls back to the display's full bounds; a display that reports neither is passed over.
    if (SDL_GetDisplayUsableBounds(i, &bounds) != 0 && SDL_GetDisplayBounds(i, &bounds) != 0) continue;
    int overlap = 0;
    SDL_Rect common;
    if (area && SDL_IntersectRect(area, &bounds, &common)) overlap = common.w * common.h;
    if (overlap > bestOverlap) {
      best = bounds;
      bestOverlap = overlap;
    }
  }
  return best;
}

}  // namespace

// Each null return fills `error`. `noDisplay` is set only when no display could be reached, not
// when the window or its renderer fails.
std::unique_ptr<WindowTarget> WindowTarget::open(const std::string& title, const Request& request, std::string& error,
                                                 bool& noDisplay) {
  noDisplay = false;
  // Without a desktop session SDL may still reach the console's graphics device and take over
  // the screen; a desktop program asks for a display it can open a window on.
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
  };
  // An empty variable counts as unset. Naming a driver in SDL_VIDEODRIVER passes this test, so
  // SDL's dummy driver can be used without a display.
  if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
    error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    noDisplay = true;
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    // SDL says so in its own words per driver; without any display, none of them opens.
    noDisplay = true;
    return nullptr;
  }
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  int width = request.width, height = request.height;
  bool fullScreen = false;
  // A size given by the caller wins over the saved placement, its full-screen state included, and
  // the window is centred.
  if (!request.sizeGiven) {
    const WindowPlacement& saved = request.saved;
    SDL_Rect savedArea{saved.x, saved.y, saved.width, saved.height};
    const SDL_Rect usable = usableBoundsFor(saved.known() ? &savedArea : nullptr);
    SDL_Rect common;
    // At least half the minimum size must still lie on the display in both directions; otherwise,
    // say after a monitor was unplugged, the window is placed afresh.
    if (saved.known() && SDL_IntersectRect(&savedArea, &usable, &common) && common.w >= kMinWidth / 2 &&
        common.h >= kMinHeight / 2) {
      // The screen may have shrunk since: the window never comes back larger than it.
      width = std::clamp(saved.width, std::min(kMinWidth, usable.w), usable.w);
      // The lower bound is capped by the usable size because std::clamp needs its low end no
      // greater than its high end.
      height = std::clamp(saved.height, std::min(kMinHeight, usable.h), usable.h);
      // Placed after the size is settled, as the limit depends on it: on a usable width of 1920
      // from 0, a window 600 wide saved at x 1500 moves to 1320.
      x = std::clamp(saved.x, usable.x, usable.x + usable.w - width);
      y = std::clamp(saved.y, usable.y, usable.y + usable.h - height);
      fullScreen = saved.fullScreen;
    } else {
      firstSize(usable.w, usable.h, width, height);
      x = usable.x + (usable.w - width) / 2;
      y = usable.y + (usable.h - height) / 2;
    }
  }
  // Owned from here on, so the failure returns below run the destructor, which releases what was
  // made and shuts the video subsystem down again.
  std::unique_ptr<WindowTarget> target(new WindowTarget());
  target->window_ = SDL_CreateWindow(title.c_str(), x, y, width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!target->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(target->window_, kMinWidth, kMinHeight);
  target->renderer_ = SDL_CreateRenderer(target->window_, -1, SDL_RENDERER_PRESENTVSYNC);
  // Where no renderer synchronised to the display can be made, drawing falls back to SDL's
  // software one.
  if (!target->renderer_) target->renderer_ = SDL_CreateRenderer(target->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!target->renderer_) {
    error = std::string("cannot draw into the window: ") + SDL_GetError();
    return nullptr;
  }
  // Recorded at once, so placement() has a windowed place even if no move or resize event ever
  // comes. The sizes are read after the full-screen switch, which can change them.
  target->rememberWindowed();
  if (fullScreen) target->toggleFullScreen();
  target->updateSizes();
  // Static because the installed pointer is used long after this function returns; the destructor
  // takes it out again.
  static SdlClipboard desktopClipboard;
  installClipboard(&desktopClipboard);
  return target;
}

bool WindowTarget::fullScreen() const {
  // SDL's desktop full-screen value contains the plain full-screen bit, so the whole mask is
  // compared; a non-zero test would accept either mode.
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void WindowTarget::toggleFullScreen() {
  // Must happen before the switch: rememberWindowed() ignores a window that is already full
  // screen.
  if (!fullScreen()) rememberWindowed();
  if (SDL_SetWindowFullscreen(window_, fullScreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    logError(std::string("full screen: ") + SDL_GetError());
}

void WindowTarget::rememberWindowed() {
  const Uint32 flags = SDL_GetWindowFlags(window_);
  // In these states position and size are not the ones to return to, so the last windowed values
  // stay.
  if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED)) return;
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
}

WindowPlacement WindowTarget::placement() const {
  WindowPlacement placement = windowed_;
  placement.fullScreen = fullScreen();
  return placement;
}

bool WindowTarget::setIcon(const std::string& pngPath) {
  Frame picture(1, 1);
  if (!picture.readPng(pngPath)) return false;
  // The surface borrows the picture's pixels without copying, so `picture` must outlive it. SDL
  // makes its own copy for the icon, and both can go when this returns.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(picture.data()), picture.width(),
                                                            picture.height(), 32, picture.stride(),
                                                            SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return false;
  SDL_SetWindowIcon(window_, surface);
  SDL_FreeSurface(surface);
  return true;
}

// The clipboard goes first, while SDL's video is still up. Texture, renderer and window follow in
// that order, since each depends on the next; each is tested because open() can fail between them.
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
  // At least one pixel each way, since these sizes reach the engine and the frame.
  if (pixelWidth_ <= 0) pixelWidth_ = 1;
  if (pixelHeight_ <= 0) pixelHeight_ = 1;
}

Point WindowTarget::toDesign(Engine& engine, int windowX, int windowY) const {
  // Mouse positions come in window points; the frame is in drawable pixels.
  float sx = windowWidth_ > 0 ? static_cast<float>(pixelWidth_) / windowWidth_ : 1;
  float sy = windowHeight_ > 0 ? static_cast<float>(pixelHeight_) / windowHeight_ : 1;
  // A window 540 points wide with 1080 pixels has a factor of 2, so x 100 becomes pixel 200 before
  // the engine maps it.
  return engine.designPointFromPixels(windowX * sx, windowY * sy);
}

void WindowTarget::pumpEvents(Engine& engine, const Hooks& hooks) {
  // SDL is told only when the engine's wish changes. An edit box opened by an event below takes
  // effect at the next call.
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
          rememberWindowed();
          updateSizes();
          engine.setFrameSize(pixelWidth_, pixelHeight_);
          exposed_ = true;
        } else if (event.window.event == SDL_WINDOWEVENT_MOVED) {
          rememberWindowed();
        } else if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
          engine.pointerLeft();
        } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
          exposed_ = true;
        } else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
          // The button's release may never arrive once the window is gone, so the touch is
          // cancelled, and before the application hears of the background.
          if (mouseDown_) engine.touchCancelled();
          mouseDown_ = false;
          if (hooks.enteredBackground) hooks.enteredBackground();
        } else if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
          if (hooks.enteredForeground) hooks.enteredForeground();
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        // Only the left button makes touches, and a second press cannot begin while one is held.
        if (event.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
          mouseDown_ = true;
          engine.touchBegan(toDesign(engine, event.button.x, event.button.y));
        }
        break;
      case SDL_MOUSEMOTION:
        if (mouseDown_) engine.touchMoved(toDesign(engine, event.motion.x, event.motion.y));
        else engine.pointerMoved(toDesign(engine, event.motion.x, event.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        // A release without a touch in progress is dropped, such as one arriving after minimising
        // cancelled it, so the engine gets no end without a beginning.
        if (event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
          mouseDown_ = false;
          engine.touchEnded(toDesign(engine, event.button.x, event.button.y));
        }
        break;
      case SDL_MOUSEWHEEL: {
        // The pointer's place when the wheel turned (not now: events may wait in the queue).
        const int x = event.wheel.mouseX, y = event.wheel.mouseY;
        // A flipped device reports the opposite sign, which this undoes. One notch away from the
        // player is then y 1 and gives a delta of -kWheelNotch.
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        // Rolling the wheel away from the player shows what lies above, as in every list.
        const Point delta{flip * static_cast<float>(event.wheel.x) * kWheelNotch,
                          -flip * static_cast<float>(event.wheel.y) * kWheelNotch};
        engine.scrollWheel(toDesign(engine, x, y), delta);
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        handleKey(engine, event.key, event.type == SDL_KEYDOWN);
        break;
      case SDL_TEXTINPUT:
        engine.textTyped(event.text.text);
        break;
      default:
        break;
    }
  }
}

// Works out one code from the key, the modifiers and whether text is being typed, then sends it as
// pressed or released. The window's own keys return early and reach no page.
void WindowTarget::handleKey(Engine& engine, const SDL_KeyboardEvent& event, bool down) {
  const SDL_Keycode key = event.keysym.sym;
  const bool ctrl = (event.keysym.mod & KMOD_CTRL) != 0;
  const bool shift = (event.keysym.mod & KMOD_SHIFT) != 0;
  // The window's own keys, whatever the page.
  if (down && !event.repeat && key == SDLK_F11) {
    // Key repeats are left out by the test above, so holding F11 switches once.
    toggleFullScreen();
    return;
  }
  if (down && ctrl && key == SDLK_q) {
    engine.requestQuit();
    return;
  }
  int code = keys::kNone;
  if (engine.textInputActive()) {
    // The multi-line editor takes its editing keys as such; the one-line box takes the key codes
    // below. Each ignores what the other takes.
    EditKey edit;
    if (down && editKeyFor(key, ctrl, edit)) engine.editKey(edit, shift);
    // While an edit box takes text, the editing keys edit and letters are text, not shortcuts.
    switch (key) {
      case SDLK_BACKSPACE:
        // Sent for repeats too, so holding the key goes on. The return also covers the release,
        // which keeps Backspace from acting as Back while typing.
        if (down) engine.textBackspace();
        return;
      case SDLK_HOME: code = shift ? keys::kShiftHome : keys::kHome; break;
      case SDLK_END: code = shift ? keys::kShiftEnd : keys::kEnd; break;
      case SDLK_LEFT: code = shift ? keys::kShiftLeft : keys::kLeft; break;
      case SDLK_RIGHT: code = shift ? keys::kShiftRight : keys::kRight; break;
      case SDLK_DELETE: code = keys::kDelete; break;
      case SDLK_a: code = ctrl ? keys::kSelectAll : keys::kNone; break;
      default: code = keyCodeFor(key); break;
    }
  } else if ((ctrl && shift && key == SDLK_z) || (ctrl && key == SDLK_y)) {
    // Tested before undo, whose condition Ctrl+Shift+Z also meets.
    code = keys::kRedo;
  } else if (ctrl && key == SDLK_z) {
    code = keys::kUndo;
  } else if (ctrl && key == SDLK_n) {
    code = keys::kNewGame;
  } else if (!ctrl && key == SDLK_h) {
    code = keys::kHint;
  } else if (key == SDLK_F1) {
    code = keys::kHelp;
  } else if (!ctrl) {
    // With Ctrl held, a key not matched above gets no code.
    code = keyCodeFor(key);
  }
  // A chord's meaning is fixed when it is pressed: players often let go of Ctrl before the
  // letter, and the page acts on the letter's release.
  const bool chord = code == keys::kUndo || code == keys::kRedo || code == keys::kNewGame;
  if (down && chord) chordsHeld_[key] = code;
  if (!down) {
    const auto held = chordsHeld_.find(key);
    if (held != chordsHeld_.end()) {
      // Ctrl+Z stores kUndo under Z. If Ctrl is let go first, Z's release has no code of its own
      // and takes the stored one. The entry is erased either way, so it cannot colour a later
      // release.
      if (code == keys::kNone && !engine.textInputActive()) code = held->second;
      chordsHeld_.erase(held);
    }
  }
  if (code == keys::kNone) return;
  if (down) {
    // Held editing keys repeat; everything else acts once per press.
    const bool repeats = code == keys::kLeft || code == keys::kRight || code == keys::kDelete ||
                         code == keys::kShiftLeft || code == keys::kShiftRight;
    if (!event.repeat || (repeats && engine.textInputActive())) engine.keyPressed(code);
  } else {
    engine.keyReleased(code);
  }
}

void WindowTarget::present(const Frame& frame) {
  // The texture is kept between frames and made anew only when the frame's size changes.
  if (!texture_ || textureWidth_ != frame.width() || textureHeight_ != frame.height()) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, frame.width(),
                                 frame.height());
    // The pointer is null now, so the next call tries again whatever the remembered size says.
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
  // Rows are copied one at a time because the texture's pitch and the frame's stride may differ
  // and both may exceed the pixels: a width of 541 copies 2164 bytes per row.
  const int rowBytes = frame.width() * 4;
  for (int y = 0; y < frame.height(); ++y)
    std::memcpy(static_cast<unsigned char*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch,
                from + static_cast<std::ptrdiff_t>(y) * frame.stride(), static_cast<std::size_t>(rowBytes));
  SDL_UnlockTexture(texture_);
  // SDL does not promise the old contents after a present, so each one starts from a clear.
  // Without rectangles, the copy stretches the texture over the whole output.
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

}  // namespace vorlane::engine
