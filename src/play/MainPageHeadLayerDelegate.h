#pragma once
// What the play header's buttons ask of the page that carries it. The points are the tapped
// button's anchor in page coordinates, where a drop-down opened from it points.

#include "engine/core/Geometry.h"

namespace vorlane {

class MainPageHeadLayerDelegate {
 public:
  virtual void mainHeaderDelegateNewGame() = 0;
  virtual void mainHeaderDelegateThemeChange() = 0;
  virtual void mainHeaderDelegateGuanka(engine::Point anchor) = 0;
  virtual void mainHeaderDelegatePlayerRank() = 0;
  virtual void mainHeaderDelegateMenu(engine::Point anchor) = 0;
  virtual void mainHeaderDelegateWinFreeCell() = 0;
  virtual void mainHeadDelegateGoback() = 0;

 protected:
  ~MainPageHeadLayerDelegate() = default;
};

}  // namespace vorlane
