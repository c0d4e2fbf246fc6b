#pragma once
// Small boxes that stand in for a page's content while it is busy or has failed: a spinner with
// a text (WaitLayer), a text alone (ErrorLayer), and the localised "loading" text with a
// spinner over the whole screen (LoadingLayer).

#include <string>

#include "engine/core/Label.h"
#include "engine/core/Layer.h"
#include "widgets/ActivityIndicator.h"
#include "widgets/LayerBase.h"

namespace vorlane {

inline constexpr float kStatusFontSize = 60;
// The text sits this far below the spinner's centre.
inline constexpr float kStatusTextDrop = 100;

// Half the screen's width by a third of its height, centred on its position.
class WaitLayer : public LayerBaseAnchor {
 public:
  static engine::Ref<WaitLayer> createLayer(const std::string& text);
  const char* kind() const override { return "WaitLayer"; }
  std::string text() const override { return label_ ? label_->text() : std::string(); }
  ActivityIndicator* spinner() const { return spinner_.get(); }

 private:
  bool init(const std::string& text);
  engine::Ref<ActivityIndicator> spinner_;
  engine::Ref<engine::Label> label_;
};

// The same box with a single text, centred on its position.
class ErrorLayer : public LayerBaseAnchor {
 public:
  static engine::Ref<ErrorLayer> createLayer(const std::string& text);
  const char* kind() const override { return "ErrorLayer"; }
  std::string text() const override { return label_ ? label_->text() : std::string(); }
  void setText(const std::string& text);

 private:
  bool init(const std::string& text);
  engine::Ref<engine::Label> label_;
};

// A see-through layer over the visible area with a started spinner and "LOADING_DATA_TEXT".
class LoadingLayer : public engine::ColorLayer {
 public:
  static engine::Ref<LoadingLayer> create();
  LoadingLayer();
  const char* kind() const override { return "LoadingLayer"; }
  std::string text() const override { return label_ ? label_->text() : std::string(); }
  ActivityIndicator* spinner() const { return spinner_.get(); }

 private:
  bool init();
  engine::Ref<ActivityIndicator> spinner_;
  engine::Ref<engine::Label> label_;
};

}  // namespace vorlane
