#pragma once
// Pictures in the scene graph. One image pixel is one design pixel at scale 1; sprites are
// anchored at their centre. A sprite shows a whole image file or one frame of a sprite sheet.

#include <string>

#include "engine/core/Node.h"
#include "engine/core/Texture.h"

namespace vorlane::engine {

class Sprite : public Node {
 public:
  // From an image file (a resource name or an absolute path); none when it cannot be loaded.
  static Ref<Sprite> create(const std::string& file);
  // From a frame registered in the frame cache; none when there is no such frame.
  static Ref<Sprite> createWithFrameName(const std::string& frameName);
  static Ref<Sprite> createWithFrame(const SpriteFrame& frame);
  explicit Sprite(SpriteFrame frame);
  const char* kind() const override { return "Sprite"; }

  const SpriteFrame& frame() const { return frame_; }
  // Shows another picture; the content size follows the new frame.
  void setFrame(const SpriteFrame& frame);
  bool setImage(const std::string& file);
  // Name the sprite was made from, for tree dumps.
  std::string text() const override { return source_; }

  void draw(Canvas& canvas, const Transform& world, float opacity) const override;

 protected:
  SpriteFrame frame_;
  std::string source_;
};

// A picture stretched to its content size with its borders kept: the centre rectangle (image
// pixels, top-left origin) stretches, the corners stay, the edges stretch along their length.
class NineSliceSprite : public Sprite {
 public:
  static Ref<NineSliceSprite> create(const std::string& file, Rect centre);
  // With the centre a square of `side` pixels in the middle of the image.
  static Ref<NineSliceSprite> createWithCentreSquare(const std::string& file, float side = 2);
  NineSliceSprite(SpriteFrame frame, Rect centre);
  const char* kind() const override { return "NineSliceSprite"; }

  Rect centre() const { return centre_; }
  void draw(Canvas& canvas, const Transform& world, float opacity) const override;

 private:
  Rect centre_;
};

// Loads a picture through the engine's texture source; none (and an error line) when missing.
SpriteFrame loadImageFrame(const std::string& file);

}  // namespace vorlane::engine
