#pragma once
// The desktop host's platform functions in a windowed run: SDL's clipboard, minimising the
// game's window, and the desktop's URL opener.

#include "host/DesktopHost.h"

namespace vorlane {

DesktopHost::Platform sdlDesktopPlatform();

}  // namespace vorlane
