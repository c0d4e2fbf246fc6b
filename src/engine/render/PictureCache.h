#pragma once
// Decoded pictures, by full path, with copies scaled once to each drawn size. Cairo reads the
// PNG files. Scaling a picture every frame would cost more than the rest of a frame, so a node
// drawn at a fixed size is drawn from a copy scaled once with a high-quality filter.

#include <cairo.h>

#include <condition_variable>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Texture.h"

namespace vorlane::engine {

class CairoTexture : public Texture {
 public:
  // Takes over the surface's reference.
  CairoTexture(std::string path, cairo_surface_t* surface);
  ~CairoTexture() override;
  cairo_surface_t* surface() const { return surface_; }

  // The part `source` (image pixels) scaled to width x height pixels; cached, a few sizes per picture.
  cairo_surface_t* scaled(const Rect& source, int width, int height);
  // The same for a nine-slice picture stretched to width x height with borders scaled by `borderScale`.
  cairo_surface_t* nineSlice(const Rect& source, const Rect& centre, int width, int height, float borderScale);

 private:
  struct Copy {
    std::string key;
    cairo_surface_t* surface;
  };
  cairo_surface_t* remember(std::string key, cairo_surface_t* surface);
  cairo_surface_t* find(const std::string& key);

  cairo_surface_t* surface_;
  std::list<Copy> copies_;  // most recently used first
};

class PictureCache : public TextureSource {
 public:
  explicit PictureCache(MainThreadQueue& queue);
  ~PictureCache() override;

  Ref<Texture> texture(const std::string& fullPath) override;
  void loadAsync(const std::string& fullPath, Loaded done) override;
  void forget(const std::string& fullPath) override;
  std::size_t size() const { return textures_.size(); }

  // Decodes a PNG file; none (and an error line) when it cannot be read.
  static cairo_surface_t* decode(const std::string& fullPath);

 private:
  void worker();

  MainThreadQueue& queue_;
  std::map<std::string, Ref<CairoTexture>> textures_;
  // Lets queued completions find out that the cache is gone.
  std::shared_ptr<PictureCache*> self_ = std::make_shared<PictureCache*>(this);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::pair<std::string, Loaded>> requests_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace vorlane::engine
