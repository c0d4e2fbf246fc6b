#include "play/InputDataLayer.h"

#include <limits>

#include "content/GameEntry.h"
#include "engine/core/Engine.h"
#include "storage/FcUserDefault.h"

namespace vorlane {

using namespace engine;

namespace {

// A text of decimal digits as a number. Texts longer than any accepted number read as too
// large instead of overflowing.
long long readDigits(const std::string& digits) {
  if (digits.size() > 12) return std::numeric_limits<long long>::max();
  long long value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

bool allDigits(const std::string& text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

const prefs::IntPreference& lastNumberKey(InputLayerType type) {
  return type == InputLayerStageNumber ? prefs::kGuankaFcJumpNumber : prefs::kWindowsFcGameNumber;
}

}  // namespace

Ref<InputDataLayer> InputDataLayer::create(InputLayerType type, const std::string& title, const std::string& note,
                                           const std::string& buttonText, InputDataLayerDelegate* delegate) {
  if (type != InputLayerGameNumber && type != InputLayerStageNumber) return nullptr;
  auto dialog = makeRef<InputDataLayer>(type, delegate);
  FieldDialog::Look look;
  look.title = title;
  look.note = note;
  look.buttonText = buttonText;
  look.setUpField = [type](EditBox& field) {
    field.setInputMode(EditBox::InputMode::Digits);
    field.setValue(std::to_string(FcUserDefault::read(lastNumberKey(type))));
  };
  if (!dialog->initFieldDialog(look)) return nullptr;
  return dialog;
}

void InputDataLayer::saveButtonClicked() {
  if (answered_) return;
  const std::string text = edit_->value();
  if (!text.empty() && !delegate_) {
    answered_ = true;
    close();
    return;
  }
  const long long largest = type_ == InputLayerStageNumber ? GameEntry::getGuankaTotalNumber() : kLargestGameNumber;
  const long long number = !text.empty() && allDigits(text) ? readDigits(text) : 0;
  if (number < 1 || number > largest) {
    // Refused: the dialog stays, says again which numbers it takes, and the field keeps the
    // keyboard so the number can be corrected.
    if (note_) showAlertWithText(note_->text());
    edit_->beginEditing();
    return;
  }
  answered_ = true;
  const int chosen = static_cast<int>(number);
  FcUserDefault::save(lastNumberKey(type_), chosen);
  // Closed before the call, so whatever the delegate opens next is the page's only dialog.
  Ref<InputDataLayer> keep(this);
  InputDataLayerDelegate* delegate = delegate_;
  close();
  if (type_ == InputLayerStageNumber) {
    delegate->startJumpToGuankaList(chosen);
  } else {
    delegate->startWindowsFreeCellForGameNum(chosen);
  }
}

void InputDataLayer::showAlertWithText(const std::string& text) {
  if (!notify_ || text.empty()) return;
  // Between the panel and the close button, where it hides neither the field nor the button.
  const float panelBottom = panel_->position().y;
  notify_->showText(text, content_->toWorld({0, panelBottom - kCloseButtonDrop / 2}), false);
}

}  // namespace vorlane
