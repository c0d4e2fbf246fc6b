#pragma once
// The save dialog: the player names the game on the table and saves it. The field starts with
// the game's name and the time, so a quick save needs no typing. A name that cannot be a file
// name, one already taken, or a save that fails keeps the dialog open with the text and a
// notice saying why; the close button and the back key leave without saving.

#include <string>

#include "play/SaveDataDelegate.h"
#include "widgets/FieldDialog.h"

namespace vorlane {

class SaveDataLayer : public FieldDialog {
 public:
  static constexpr float kNoticeGap = 30;  // between the panel and a notice under it
  // Longest name in characters; longer texts make unwieldy file names and list rows.
  static constexpr std::size_t kMaxNameLength = 60;

  // `delegate` is not owned; none makes the button just close the dialog.
  static engine::Ref<SaveDataLayer> create(const std::string& title, const std::string& message,
                                           const std::string& buttonText, SaveDataDelegate* delegate);
  explicit SaveDataLayer(SaveDataDelegate* delegate) : delegate_(delegate) {}
  const char* kind() const override { return "SaveDataLayer"; }

  void saveButtonClicked() override;
  void showAlertWithText(const std::string& text);

 private:
  bool init(const std::string& title, const std::string& message, const std::string& buttonText);

  SaveDataDelegate* delegate_;  // non-owning
  bool saved_ = false;
};

}  // namespace vorlane
