#pragma once

#include "engine/core/RefCounted.h"

namespace vorlane {

// Told how a confirmation dialog was answered; `context` is what the dialog was created with.
class ConfirmLayerDelegate {
 public:
  virtual ~ConfirmLayerDelegate() = default;
  virtual void didDialogOKClicked(engine::RefCounted* context) = 0;
  // Closed without OK: the close button (the back key closes with no call at all).
  virtual void didDialogExitClicked(engine::RefCounted* context) = 0;
};

}  // namespace vorlane
