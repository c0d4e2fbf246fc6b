#pragma once
// One line of text entry on a white strip: an icon on the left and the edit box filling the rest.
// Centred on its position.

#include <string>

#include "engine/core/EditBox.h"
#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"

namespace vorlane {

class TextInputLayer : public engine::ColorLayer {
 public:
  static constexpr float kIconInset = 40;
  static constexpr float kFontSize = 64;

  // `icon` is a bare picture name; an empty name leaves the icon out.
  static engine::Ref<TextInputLayer> createInput(engine::Size size, const std::string& icon,
                                                 const std::string& placeholder);
  explicit TextInputLayer(engine::Size size);
  const char* kind() const override { return "TextInputLayer"; }

  // The typed text, or empty text when there is no edit box.
  std::string getEditText() const;
  // The receiver of the edit box's editing events; not owned.
  void setEditDelegate(engine::EditBoxDelegate* delegate);

  engine::EditBox* editBox() const { return edit_.get(); }
  engine::Sprite* icon() const { return icon_.get(); }

 private:
  bool init(const std::string& icon, const std::string& placeholder);

  engine::Ref<engine::Sprite> icon_;
  engine::Ref<engine::EditBox> edit_;
};

}  // namespace vorlane
