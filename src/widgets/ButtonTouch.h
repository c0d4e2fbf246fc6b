#pragma once
// The touch behaviour the kit's three buttons share. The button's content rectangle is its hit
// area: a touch that begins there shows the pressed face; when it ends the normal face returns,
// and the button fires only if the finger is still on it, so dragging off a button cancels the
// press. A cancelled touch never fires. Inside a scrolling list a drag scrolls the list and
// does not press the button.

#include <functional>

#include "engine/core/Input.h"
#include "engine/core/Node.h"

namespace vorlane {

struct ButtonFaces {
  std::function<void(bool pressed)> show;
  std::function<void()> fire;
};

// Installs a swallowing listener on `button` (which owns it).
void installButtonTouch(engine::Node& button, ButtonFaces faces);

}  // namespace vorlane
