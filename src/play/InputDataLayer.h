#pragma once
// The number dialog: the player types a numbered deal (type 0) or a stage to jump to (type 1).
// The number is checked against its range, remembered for the next opening and handed to the
// delegate; anything else leaves the dialog open. The field has the keyboard from the start,
// and Enter does what the button does.

#include <string>

#include "play/InputDataLayerDelegate.h"
#include "widgets/FieldDialog.h"

namespace vorlane {

enum InputLayerType : int { InputLayerGameNumber = 0, InputLayerStageNumber = 1 };

class InputDataLayer : public FieldDialog {
 public:
  static constexpr int kLargestGameNumber = 9999999;

  // `delegate` is not owned; none makes the button just close the dialog.
  static engine::Ref<InputDataLayer> create(InputLayerType type, const std::string& title,
                                            const std::string& note, const std::string& buttonText,
                                            InputDataLayerDelegate* delegate);
  InputDataLayer(InputLayerType type, InputDataLayerDelegate* delegate) : type_(type), delegate_(delegate) {}
  const char* kind() const override { return "InputDataLayer"; }

  void saveButtonClicked() override;
  // A notice over the dialog, for callers that want to say why a number was refused.
  void showAlertWithText(const std::string& text);

  InputLayerType type() const { return type_; }

 private:
  InputLayerType type_;
  InputDataLayerDelegate* delegate_;  // non-owning
  bool answered_ = false;
};

}  // namespace vorlane
