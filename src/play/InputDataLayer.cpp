#include "play/InputDataLayer.h"

#include <cmath>
#include <limits>

#include "content/GameEntry.h"
#include "engine/core/Engine.h"
#include "engine/core/Sprite.h"
#include "shell/ImagePath.h"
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
  if (!dialog->init(title, note, buttonText)) return nullptr;
  return dialog;
}

Ref<Label> InputDataLayer::addText(const std::string& text, float fontSize, Color colour, float gapBelow,
                                   float& top) {
  if (text.empty()) return nullptr;
  auto label = Label::create(text, fontSize, colour);
  label->setAlignment(HAlign::Centre);
  label->setWrapWidth(kTextWrapWidth);
  const float h = label->contentSize().height;
  label->setPosition(kPanelDesignWidth / 2, top + gapBelow + h / 2);
  panel_->addChild(label, 1);
  top += gapBelow + h;
  return label;
}

bool InputDataLayer::init(const std::string& title, const std::string& note, const std::string& buttonText) {
  if (!DialogBase::init(kit::kConfirmMask)) return false;
  setTag(kDialogTag);
  const Size visible = contentSize();

  notify_ = InforNotifyLayer::create();
  if (notify_) addChild(notify_, kNoticeDepth);

  // The content layer's origin is the screen's centre; narrow screens shrink it whole.
  content_ = Node::create();
  content_->setPosition(visible.width / 2, visible.height / 2);
  if (visible.width < kPanelDesignWidth) content_->setScale((visible.width - 60) / kPanelDesignWidth);
  addChild(content_);
  panel_ = Node::create();
  content_->addChild(panel_);

  button_ = TextButton::createButton({kPanelDesignWidth, kButtonHeight}, buttonText, kit::kOkButtonBackground,
                                     kit::kOkButtonText, 72, [this](Node*) { saveButtonClicked(); });
  if (!button_) return false;
  button_->setPosition(kPanelDesignWidth / 2, kButtonHeight / 2);
  panel_->addChild(button_, 1);
  auto separator = ColorLayer::create(kit::kSeparatorGrey, {kPanelDesignWidth, 3});
  separator->setPosition(0, kButtonHeight);
  panel_->addChild(separator, 1);

  const Point fieldCentre{kPanelDesignWidth / 2, kFieldBottom + kFieldSize.height / 2};
  if (auto field = Sprite::create(getImagePathWidthName("textfield_bg.png"))) {
    const Size own = field->contentSize();
    if (own.width > 0 && own.height > 0) field->setScale(kFieldSize.width / own.width, kFieldSize.height / own.height);
    field->setPosition(fieldCentre);
    panel_->addChild(field, 1);
  }
  edit_ = EditBox::create({kEditSize.width - 2 * kEditInset, kEditSize.height}, 60);
  edit_->setInputMode(EditBox::InputMode::Digits);
  edit_->setFontColor(kit::kSecondaryText);
  edit_->setPlaceholderColor(kit::kSecondaryText);
  edit_->setPosition(fieldCentre.x - kEditSize.width / 2 + kEditInset, fieldCentre.y - kEditSize.height / 2);
  edit_->setValue(std::to_string(FcUserDefault::read(lastNumberKey(type_))));
  edit_->setDelegate(this);
  panel_->addChild(edit_, 2);

  float top = kFieldBottom + kFieldSize.height;
  note_ = addText(note, 45, kit::kSecondaryText, 15, top);
  title_ = addText(title, 72, kit::kTitleText, 92, top);
  const float panelHeight = std::trunc(top + 92);

  Ref<Node> back = NineSliceSprite::createWithCentreSquare(getImagePathWidthName("dlg-back.png"));
  if (!back) {
    // Without its picture the panel is a plain white card, so the dialog still reads.
    back = ColorLayer::create(kit::kWhite, {kPanelDesignWidth, panelHeight});
    back->setIgnoresAnchorForPosition(false);
    back->setAnchorPoint({0.5f, 0.5f});
  }
  back->setContentSize({kPanelDesignWidth, panelHeight});
  back->setPosition(kPanelDesignWidth / 2, panelHeight / 2);
  panel_->addChild(back, 0);
  panel_->setContentSize({kPanelDesignWidth, panelHeight});
  panel_->setPosition(-kPanelDesignWidth / 2, kPanelLift - panelHeight / 2);

  closeButton_ = ImageButton::createButton({kCloseButtonSide, kCloseButtonSide}, "dlg-close.png",
                                           "dlg-close-press.png", [this] { exitButtonClicked(); });
  if (closeButton_) {
    const float panelBottom = kPanelLift - std::trunc(panelHeight / 2);
    closeButton_->setPosition(0, panelBottom - kCloseButtonDrop);
    content_->addChild(closeButton_, 1);
  }
  return true;
}

void InputDataLayer::onEnterTransitionFinished() {
  DialogBase::onEnterTransitionFinished();
  // The player can type at once; this also keeps Backspace deleting digits instead of closing.
  edit_->beginEditing();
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
