#pragma once
// Bases of the kit's bars and status boxes. LayerBase is a plain layer placed by its bottom-left
// corner; LayerBaseAnchor is placed by its centre, so a box can be centred on a point.

#include "engine/core/Layer.h"

namespace vorlane {

class LayerBase : public engine::Layer {
 public:
  const char* kind() const override { return "LayerBase"; }
};

class LayerBaseAnchor : public engine::Layer {
 public:
  LayerBaseAnchor() {
    setAnchorPoint({0.5f, 0.5f});
    setIgnoresAnchorForPosition(false);
  }
  const char* kind() const override { return "LayerBaseAnchor"; }
};

}  // namespace vorlane
