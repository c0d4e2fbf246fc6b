#pragma once
// Told when a menu has gone: with the chosen item after the sheet slid away, otherwise with none.

namespace vorlane {

class SdMenuItem;

class MenuLayerDelegate {
 public:
  virtual void didMenuHideFinished(SdMenuItem* item) = 0;

 protected:
  ~MenuLayerDelegate() = default;
};

}  // namespace vorlane
