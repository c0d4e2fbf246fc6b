#pragma once
// Pictures as the portable core sees them: a named texture of some pixel size. The renderer
// supplies the real thing (decoded PNG data) through TextureSource; the core only needs sizes.

#include <functional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/RefCounted.h"

namespace vorlane::engine {

class Texture : public RefCounted {
 public:
  const std::string& path() const { return path_; }
  int pixelWidth() const { return width_; }
  int pixelHeight() const { return height_; }
  Size size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

 protected:
  Texture(std::string path, int width, int height) : path_(std::move(path)), width_(width), height_(height) {}

 private:
  std::string path_;
  int width_, height_;
};

// A rectangle of a texture, in image pixels with the origin at the image's top-left corner.
struct SpriteFrame {
  Ref<Texture> texture;
  Rect rect;
  explicit operator bool() const { return static_cast<bool>(texture); }
};

// Loads pictures by full path and keeps them. Implemented by the renderer's picture cache.
class TextureSource {
 public:
  using Loaded = std::function<void(Ref<Texture>)>;
  virtual ~TextureSource() = default;
  // Answers the cached texture or loads it now; none when the file is missing or not a PNG.
  virtual Ref<Texture> texture(const std::string& fullPath) = 0;
  // Decodes off the main thread; `done` runs on the main thread with the texture or none.
  virtual void loadAsync(const std::string& fullPath, Loaded done) = 0;
  virtual void forget(const std::string& fullPath) = 0;
};

}  // namespace vorlane::engine
