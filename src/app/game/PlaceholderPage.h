#pragma once
// The page the program shows until the game's own pages exist: the game's name on the page
// background, a tile that can be dragged about and a label that counts taps, so a script can
// check that touches reach the scene graph.

#include "engine/core/Layer.h"

namespace vorlane {

class PlaceholderPage {
 public:
  static engine::Ref<engine::Scene> createScene();
};

}  // namespace vorlane
