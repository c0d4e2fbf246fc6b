/*
 * Builds sprites from image files or cached frames and draws them stretched to the node's content
 * size. File loading goes through loadImageFrame(), whose empty frame signals failure and turns
 * into a null sprite or a false result. The nine-slice kind adds a centre rectangle and differs
 * only in its draw call.
 */
#include "engine/core/Sprite.h"

#include <algorithm>

#include "engine/core/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/core/FileAccess.h"
#include "engine/core/Log.h"
#include "engine/core/SpriteFrameCache.h"

namespace vorlane::engine {

SpriteFrame loadImageFrame(const std::string& file) {
  // Textures come from the running engine, so without one, or without its texture source, the
  // answer is an empty frame.
  Engine* engine = Engine::current();
  if (!engine || !engine->textures()) {
    logError("image " + file + ": no renderer to load pictures");
    return {};
  }
  Ref<Texture> texture = engine->textures()->texture(FileAccess::shared().fullPath(file).string());
  if (!texture) {
    logError("image " + file + ": cannot be loaded");
    return {};
  }
  return {texture, {0, 0, texture->size().width, texture->size().height}};
}

Ref<Sprite> Sprite::create(const std::string& file) {
  SpriteFrame frame = loadImageFrame(file);
  if (!frame) return nullptr;
  auto sprite = makeRef<Sprite>(frame);
  // The constructor takes only a frame, so the name is filled in here; a sprite from
  // createWithFrame() has an empty text().
  sprite->source_ = file;
  return sprite;
}

Ref<Sprite> Sprite::createWithFrameName(const std::string& frameName) {
  SpriteFrame frame = SpriteFrameCache::shared().frame(frameName);
  if (!frame) {
    logError("sprite frame " + frameName + ": not in the frame cache");
    return nullptr;
  }
  auto sprite = makeRef<Sprite>(frame);
  sprite->source_ = frameName;
  return sprite;
}

Ref<Sprite> Sprite::createWithFrame(const SpriteFrame& frame) {
  if (!frame) return nullptr;
  return makeRef<Sprite>(frame);
}

Sprite::Sprite(SpriteFrame frame) : frame_(std::move(frame)) {
  setKindAnchor({0.5f, 0.5f});
  // Reads the member because the parameter has already been moved from.
  setContentSize(frame_.rect.size());
}

void Sprite::setFrame(const SpriteFrame& frame) {
  // An empty frame is ignored, so the sprite keeps its present picture and size.
  if (!frame) return;
  frame_ = frame;
  setContentSize(frame.rect.size());
  markSceneChanged();
}

bool Sprite::setImage(const std::string& file) {
  SpriteFrame frame = loadImageFrame(file);
  // A failed load returns before anything changes, so picture and name stay in step.
  if (!frame) return false;
  setFrame(frame);
  source_ = file;
  return true;
}

void Sprite::draw(Canvas& canvas, const Transform& world, float opacity) const {
  if (!frame_) return;
  Size size = contentSize();
  canvas.drawImage(world, frame_, {0, 0, size.width, size.height}, opacity);
}

Ref<NineSliceSprite> NineSliceSprite::create(const std::string& file, Rect centre) {
  SpriteFrame frame = loadImageFrame(file);
  if (!frame) return nullptr;
  Rect bounds{0, 0, frame.rect.width, frame.rect.height};
  // A centre outside the picture would give negative borders; clamp it into the picture.
  centre.x = std::clamp(centre.x, 0.0f, bounds.width);
  centre.y = std::clamp(centre.y, 0.0f, bounds.height);
  // Needs x already clamped, which keeps the upper limit from going negative. In a picture 100
  // wide, a centre at x 80 with width 50 is cut to width 20.
  centre.width = std::clamp(centre.width, 0.0f, bounds.width - centre.x);
  centre.height = std::clamp(centre.height, 0.0f, bounds.height - centre.y);
  auto sprite = makeRef<NineSliceSprite>(frame, centre);
  sprite->source_ = file;
  return sprite;
}

Ref<NineSliceSprite> NineSliceSprite::createWithCentreSquare(const std::string& file, float side) {
  SpriteFrame frame = loadImageFrame(file);
  if (!frame) return nullptr;
  float w = frame.rect.width, h = frame.rect.height;
  // A square larger than the picture shrinks to its shorter side: side 30 in a 40 by 20 picture
  // becomes 20, placed at (10, 0).
  side = std::min({side, w, h});
  return create(file, {(w - side) / 2, (h - side) / 2, side, side});
}

// Takes the centre as given; the clamping is done in create().
NineSliceSprite::NineSliceSprite(SpriteFrame frame, Rect centre) : Sprite(std::move(frame)), centre_(centre) {}

void NineSliceSprite::draw(Canvas& canvas, const Transform& world, float opacity) const {
  if (!frame_) return;
  Size size = contentSize();
  canvas.drawNineSlice(world, frame_, centre_, {0, 0, size.width, size.height}, opacity);
}

}  // namespace vorlane::engine
