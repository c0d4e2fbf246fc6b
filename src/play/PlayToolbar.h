#pragma once
// The toolbar along the foot of the play page: new game, restart, undo and hint.
//
// FIXME: the fold tab, the answer button and the answer page's step buttons are not built.

#include <string>

#include "engine/core/Layer.h"
#include "widgets/TextButton.h"

namespace vorlane {

class ToolbarLayerDelegate {
 public:
  virtual void toolbarLayerNewGame() = 0;
  virtual void toolbarLayerRestart() = 0;
  virtual void toolbarLayerHint() = 0;
  virtual void toolbarLayerUndo() = 0;

 protected:
  ~ToolbarLayerDelegate() = default;
};

class PlayToolbar : public engine::Layer {
 public:
  static constexpr float kHeight = 150;

  // `text` turns a localisation key into the words shown on a button.
  static engine::Ref<PlayToolbar> create(float width, ToolbarLayerDelegate* delegate,
                                         const std::function<std::string(const std::string&)>& text);
  PlayToolbar(float width, ToolbarLayerDelegate* delegate,
              const std::function<std::string(const std::string&)>& text);
  const char* kind() const override { return "PlayToolbar"; }

  TextButton* button(int index) const { return index >= 0 && index < 4 ? buttons_[index].get() : nullptr; }

 private:
  ToolbarLayerDelegate* delegate_;  // non-owning: the page that holds the toolbar
  engine::Ref<TextButton> buttons_[4];
};

}  // namespace vorlane
