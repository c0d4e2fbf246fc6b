#pragma once
// How the result dialog reports the player's choice to the page that showed it.

namespace vorlane {

class ResultDialogDelegate {
 public:
  // Play the deal just won once more.
  virtual void resultDlgRestartGame() = 0;
  // Move on to the game after it (the next number, stage or puzzle of the level).
  virtual void resultDlgGotoNextGame() = 0;

 protected:
  ~ResultDialogDelegate() = default;
};

}  // namespace vorlane
