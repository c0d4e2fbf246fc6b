#pragma once
// The base of every modal dialog: a full-screen mask that swallows every touch, so nothing
// under an open dialog reacts. A page finds its open dialog by the dialog tag, and the back key
// removes that child directly, with no delegate call; exitDialogByBackKey is each dialog's own
// way of closing for pages that want the dialog to close itself.

#include "engine/core/Layer.h"
#include "widgets/WidgetKit.h"

namespace vorlane {

class DialogBase : public engine::Layer {
 public:
  const char* kind() const override { return "DialogBase"; }

  // Adds the dialog to `page` at the dialog depth.
  void showOn(engine::Node& page);
  // Adds the dialog to the running page; false when there is none.
  bool showOnRunningPage();
  // Removes the dialog from its page; safe to call from the dialog's own button handlers.
  void close();

  virtual void exitDialogByBackKey() { close(); }

  engine::ColorLayer* mask() const { return mask_.get(); }

 protected:
  DialogBase() = default;
  // Sizes the dialog to the visible screen, adds the mask and starts swallowing touches.
  bool init(engine::Color maskColour);

 private:
  engine::Ref<engine::ColorLayer> mask_;
};

}  // namespace vorlane
