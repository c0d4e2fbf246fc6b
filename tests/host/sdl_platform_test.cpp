// The windowed host's clipboard and window functions, on SDL's dummy video driver (no display).

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "host/DesktopHost.h"
#include "host/SdlDesktopPlatform.h"

namespace vorlane {
namespace {

class SdlPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  void TearDown() override { SDL_Quit(); }
};

TEST_F(SdlPlatformTest, CopiedTextReachesSdlsClipboard) {
  DesktopHost host(sdlDesktopPlatform());
  const std::string answer = "1. 5h to 6s\n2. 7c to free cell\n\xe5\xae\x8c";
  host.copyString(answer);
  char* text = SDL_GetClipboardText();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::string(text), answer);
  SDL_free(text);
  EXPECT_EQ(host.clipboardText(), answer);
}

TEST_F(SdlPlatformTest, MovingToBackgroundWithAndWithoutAWindow) {
  DesktopHost host(sdlDesktopPlatform());
  host.moveAppToBackground();  // no window yet: nothing to minimise, no crash
  SDL_Window* window = SDL_CreateWindow("t", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  host.moveAppToBackground();
  EXPECT_EQ(host.backgroundRequests(), 2);
  SDL_DestroyWindow(window);
}

}  // namespace
}  // namespace vorlane
