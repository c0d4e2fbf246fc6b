#pragma once
// A picture in memory that the renderer draws into: 32-bit premultiplied ARGB, the layout SDL
// calls ARGB8888, so the window can present it without conversion.

#include <cairo.h>

#include <string>

#include "engine/core/Geometry.h"

namespace vorlane::engine {

class Frame {
 public:
  Frame(int width, int height);
  ~Frame();
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  void resize(int width, int height);
  cairo_surface_t* surface() const { return surface_; }
  const unsigned char* data() const;
  int stride() const;

  // The colour at a pixel (origin top-left), not premultiplied; black outside the frame.
  Color pixel(int x, int y) const;
  // Replaces the frame by a PNG picture at its own size; false (frame unchanged) when it cannot
  // be read.
  [[nodiscard]] bool readPng(const std::string& path);
  // Writes a PNG; answers an error message, empty on success.
  [[nodiscard]] std::string writePng(const std::string& path) const;

 private:
  int width_, height_;
  cairo_surface_t* surface_ = nullptr;
};

}  // namespace vorlane::engine
