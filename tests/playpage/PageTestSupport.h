#pragma once
// A bare page on the offscreen engine, with the page base's back key, for the play page's
// dialogs and menus.

#include "../widgets/WidgetTestSupport.h"
#include "shell/SceneBase2.h"

namespace vorlane::testing {

class BarePage : public SceneBase2 {
 public:
  static engine::Ref<BarePage> create() {
    auto page = engine::makeRef<BarePage>();
    return page->init(SceneSwitchNone) ? page : nullptr;
  }
};

struct PageFixture : OffscreenFixture {
  engine::Ref<BarePage> bare;

  explicit PageFixture(int width = 720, int height = 1280) : OffscreenFixture(width, height) {
    bare = BarePage::create();
    engine.pages().run(makePageScene(bare));
    engine.step(0.016f);
  }
  void backKey() {
    engine.keyPressed(engine::keys::kBack);
    engine.keyReleased(engine::keys::kBack);
  }
};

}  // namespace vorlane::testing
