#pragma once
// Who receives the number typed into the number dialog. The play page starts numbered deals,
// the stage list jumps to stages; each leaves the other call empty.

namespace vorlane {

class InputDataLayerDelegate {
 public:
  virtual void startWindowsFreeCellForGameNum(int /*number*/) {}
  virtual void startJumpToGuankaList(int /*number*/) {}

 protected:
  ~InputDataLayerDelegate() = default;
};

}  // namespace vorlane
