#pragma once
// The head icon page: the twelve icons in rows of three. A tap writes the choice into the
// shared item, posts the notification the opener asked for (if any) and goes back.

#include <string>

#include "online/RegInforItem.h"
#include "shell/SceneBase2.h"
#include "widgets/HeaderLayer.h"

namespace vorlane {

enum RegInforSelectType : int { RegInforSelectHead = 0 };

class RegInforSelectScene : public SceneBase2 {
 public:
  static constexpr float kRowGap = 100;

  static engine::Ref<engine::Scene> createScene(RegInforItem* item, RegInforSelectType type,
                                                std::string notificationName);
  static engine::Ref<RegInforSelectScene> create(RegInforItem* item, RegInforSelectType type,
                                                 std::string notificationName);
  RegInforSelectScene(RegInforItem* item, std::string notificationName)
      : item_(item), notificationName_(std::move(notificationName)) {}
  const char* kind() const override { return "RegInforSelectScene"; }
  // The window was resized: the icons are spread over the new width.
  void visibleSizeDidChange() override;

  void iconClicked(int index);

 private:
  bool layoutPage();
  bool init();

  engine::Ref<RegInforItem> item_;
  std::string notificationName_;
  engine::Ref<HeaderLayer> header_;
  engine::Ref<engine::Node> grid_;  // the icons and their buttons
};

}  // namespace vorlane
