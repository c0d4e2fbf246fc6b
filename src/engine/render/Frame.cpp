/*
 * Owns one cairo image surface and gives access to it for drawing, raw reading, single pixels and
 * PNG files. Replacing the surface happens only in resize, which readPng also uses to take on the
 * size of the picture it loads.
 */
#include "engine/render/Frame.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace vorlane::engine {

Frame::Frame(int width, int height) : width_(0), height_(0) { resize(width, height); }

Frame::~Frame() {
  if (surface_) cairo_surface_destroy(surface_);
}

// The same size keeps the surface and its content. Another size makes a new, fully transparent
// surface, and pointers taken earlier from surface() or data() are no longer valid. Sizes below 1
// become 1.
void Frame::resize(int width, int height) {
  if (width == width_ && height == height_ && surface_) return;
  if (surface_) cairo_surface_destroy(surface_);
  width_ = width > 0 ? width : 1;
  height_ = height > 0 ? height : 1;
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
}

bool Frame::readPng(const std::string& path) {
  cairo_surface_t* picture = cairo_image_surface_create_from_png(path.c_str());
  // Cairo reports a failed load through the status of the returned surface, not through null.
  if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(picture);
    return false;
  }
  resize(cairo_image_surface_get_width(picture), cairo_image_surface_get_height(picture));
  cairo_t* cr = cairo_create(surface_);
  // SOURCE replaces pixels instead of blending, so old content does not show through transparent
  // parts when resize kept the surface.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, picture, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(picture);
  return true;
}

const unsigned char* Frame::data() const {
  // Cairo may hold back drawing; the flush completes it before the bytes are read directly.
  cairo_surface_flush(surface_);
  return cairo_image_surface_get_data(surface_);
}

int Frame::stride() const { return cairo_image_surface_get_stride(surface_); }

Color Frame::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 255};
  const auto* row = reinterpret_cast<const std::uint32_t*>(data() + static_cast<std::ptrdiff_t>(y) * stride());
  std::uint32_t v = row[x];
  auto a = static_cast<std::uint8_t>(v >> 24);
  auto un = [a](std::uint32_t c) {
    // Undoes the premultiplication with rounding: a stored 64 at alpha 128 gives (64 * 255 + 64) /
    // 128 = 128. Alpha 0 has no colour to recover and would divide by zero.
    return static_cast<std::uint8_t>(a == 0 ? 0 : std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
  };
  return {un((v >> 16) & 0xff), un((v >> 8) & 0xff), un(v & 0xff), a};
}

std::string Frame::writePng(const std::string& path) const {
  // Written beside the target and renamed, so a reader never sees half a picture.
  std::string temporary = path + ".part";
  cairo_status_t status = cairo_surface_write_to_png(surface_, temporary.c_str());
  if (status != CAIRO_STATUS_SUCCESS) {
    std::remove(temporary.c_str());
    return path + ": " + cairo_status_to_string(status);
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    std::remove(temporary.c_str());
    return path + ": " + ec.message();
  }
  return {};
}

}  // namespace vorlane::engine
