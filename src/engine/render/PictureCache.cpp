/*
 * Loads PNG files into textures kept by path, and lets each texture keep copies of itself at the
 * sizes it is drawn. A direct call decodes at once; an asynchronous one goes to a worker thread,
 * which decodes the file and posts a completion that stores the texture on the main thread. The
 * mutex guards only the request list and the stop flag. The texture map has no lock, so its users
 * must stay on the main thread.
 */
#include "engine/render/PictureCache.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace vorlane::engine {
namespace {

// Bounds the memory of a picture whose drawn size keeps changing; the copy unused for longest goes
// first.
constexpr std::size_t kCopiesPerPicture = 8;

// Builds the key from everything that affects the pixels of a copy, such as
// "s:0.000000:0.000000:64.000000:64.000000@32x32". A new drawing parameter must be added here too,
// or a wrong copy would be reused.
std::string copyKey(const char* kind, const Rect& r, int w, int h, const Rect* centre = nullptr, float border = 0) {
  std::string key = kind;
  for (float v : {r.x, r.y, r.width, r.height}) key += ":" + std::to_string(v);
  key += "@" + std::to_string(w) + "x" + std::to_string(h);
  if (centre) {
    for (float v : {centre->x, centre->y, centre->width, centre->height}) key += ":" + std::to_string(v);
    key += "/" + std::to_string(border);
  }
  return key;
}

// Draws source rectangle s of `from` into destination rectangle d of the context.
void drawPart(cairo_t* cr, cairo_surface_t* from, double sx, double sy, double sw, double sh, double dx,
              double dy, double dw, double dh) {
  // Nine-slice pictures without a border give empty parts; a zero source size would also divide by
  // zero in the scaling below.
  if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
  cairo_save(cr);
  cairo_rectangle(cr, dx, dy, dw, dh);
  cairo_clip(cr);
  cairo_translate(cr, dx, dy);
  cairo_scale(cr, dw / sw, dh / sh);
  // Moves the source corner to the origin: for a part 32 wide at sx 64 drawn 16 wide, image column
  // 64 lands on dx and column 96 on dx + 16.
  cairo_set_source_surface(cr, from, -sx, -sy);
  cairo_pattern_t* pattern = cairo_get_source(cr);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_BEST);
  // Pad so that the edges of a part do not fade into transparency when scaled.
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace

CairoTexture::CairoTexture(std::string path, cairo_surface_t* surface)
    : Texture(std::move(path), cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)),
      surface_(surface) {}

CairoTexture::~CairoTexture() {
  for (auto& c : copies_) cairo_surface_destroy(c.surface);
  cairo_surface_destroy(surface_);
}

// Splicing moves the hit to the front without copying it, which keeps the list in order of use.
cairo_surface_t* CairoTexture::find(const std::string& key) {
  for (auto it = copies_.begin(); it != copies_.end(); ++it) {
    if (it->key != key) continue;
    copies_.splice(copies_.begin(), copies_, it);
    return copies_.front().surface;
  }
  return nullptr;
}

// Takes over the surface. The returned pointer is borrowed and lasts until newer copies push it
// out or the texture is destroyed, so callers should draw with it straight away.
cairo_surface_t* CairoTexture::remember(std::string key, cairo_surface_t* surface) {
  copies_.push_front({std::move(key), surface});
  while (copies_.size() > kCopiesPerPicture) {
    cairo_surface_destroy(copies_.back().surface);
    copies_.pop_back();
  }
  return surface;
}

cairo_surface_t* CairoTexture::scaled(const Rect& source, int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  // The whole picture at its own size needs no copy.
  if (source.x == 0 && source.y == 0 && width == pixelWidth() && height == pixelHeight() &&
      source.width == width && source.height == height)
    return surface_;
  std::string key = copyKey("s", source, width, height);
  if (cairo_surface_t* hit = find(key)) return hit;
  cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(copy);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  drawPart(cr, surface_, source.x, source.y, source.width, source.height, 0, 0, width, height);
  cairo_destroy(cr);
  return remember(std::move(key), copy);
}

cairo_surface_t* CairoTexture::nineSlice(const Rect& source, const Rect& centre, int width, int height,
                                         float borderScale) {
  if (width <= 0 || height <= 0) return nullptr;
  std::string key = copyKey("n", source, width, height, &centre, borderScale);
  if (cairo_surface_t* hit = find(key)) return hit;
  // Source columns and rows: left border, centre, right border (image pixels).
  const double sx[3] = {source.x, source.x + centre.x, source.x + centre.x + centre.width};
  // The centre is relative to the source rectangle: a source 30 wide with a centre at 10, 10 wide,
  // gives columns of 10, 10 and 10.
  const double sw[3] = {centre.x, centre.width, source.width - centre.x - centre.width};
  const double sy[3] = {source.y, source.y + centre.y, source.y + centre.y + centre.height};
  const double sh[3] = {centre.y, centre.height, source.height - centre.y - centre.height};
  // Destination borders keep their size, shrunk together when the target is smaller than both.
  double left = sw[0] * borderScale, right = sw[2] * borderScale;
  double top = sh[0] * borderScale, bottom = sh[2] * borderScale;
  // Borders of 20 and 10 in a target 15 wide get k = 0.5 and become 10 and 5. The middle is then 0
  // wide and drawPart skips it.
  if (left + right > width) {
    double k = width / (left + right);
    left *= k, right *= k;
  }
  if (top + bottom > height) {
    double k = height / (top + bottom);
    top *= k, bottom *= k;
  }
  // Parts meet on whole pixels: drawn with SOURCE, an edge on a fractional pixel would leave
  // a half-covered seam between two parts.
  left = std::round(left), right = std::round(right);
  top = std::round(top), bottom = std::round(bottom);
  // The middle takes what the rounded borders leave: with borders of 10 in a target 100 wide the
  // columns are 10, 80 and 10.
  const double dx[3] = {0, left, width - right}, dw[3] = {left, width - left - right, right};
  const double dy[3] = {0, top, height - bottom}, dh[3] = {top, height - top - bottom, bottom};
  cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(copy);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      drawPart(cr, surface_, sx[col], sy[row], sw[col], sh[row], dx[col], dy[row], dw[col], dh[row]);
  cairo_destroy(cr);
  return remember(std::move(key), copy);
}

// The worker starts in this initializer and uses the other members at once, so thread_ must stay
// the last member declared.
PictureCache::PictureCache(MainThreadQueue& queue) : queue_(queue), thread_([this] { worker(); }) {}

// Waits for a decode in progress but drops requests not yet started, without calling their
// callbacks. The thread must be joined before the members it uses go away.
PictureCache::~PictureCache() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    requests_.clear();
  }
  wake_.notify_all();
  thread_.join();
}

cairo_surface_t* PictureCache::decode(const std::string& fullPath) {
  cairo_surface_t* surface = cairo_image_surface_create_from_png(fullPath.c_str());
  cairo_status_t status = cairo_surface_status(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    logError("picture " + fullPath + ": " + cairo_status_to_string(status));
    cairo_surface_destroy(surface);
    return nullptr;
  }
  return surface;
}

// A failure is not remembered, so the next call for that path tries the file again.
Ref<Texture> PictureCache::texture(const std::string& fullPath) {
  if (auto it = textures_.find(fullPath); it != textures_.end()) return it->second;
  cairo_surface_t* surface = decode(fullPath);
  if (!surface) return nullptr;
  auto texture = makeRef<CairoTexture>(fullPath, surface);
  textures_[fullPath] = texture;
  return texture;
}

void PictureCache::loadAsync(const std::string& fullPath, Loaded done) {
  if (auto it = textures_.find(fullPath); it != textures_.end()) {
    // Still answered through the queue, so the caller sees the same order either way.
    Ref<Texture> hit = it->second;
    queue_.post([hit, done = std::move(done)] {
      if (done) done(hit);
    });
    return;
  }
  {
    std::lock_guard lock(mutex_);
    // A path requested twice before it is loaded is decoded twice; the second completion finds the
    // first one's texture and answers with that.
    requests_.emplace_back(fullPath, std::move(done));
  }
  wake_.notify_one();
}

// Drops only the cache's own reference, so whoever still holds the texture can go on drawing it. A
// load already under way will store the path again.
void PictureCache::forget(const std::string& fullPath) { textures_.erase(fullPath); }

void PictureCache::worker() {
  for (;;) {
    // Taken out under the lock but decoded after its release, so loadAsync does not have to wait
    // for a decode.
    std::pair<std::string, Loaded> request;
    {
      std::unique_lock lock(mutex_);
      // The condition is tested before sleeping, so a request made while the worker was busy is
      // not missed.
      wake_.wait(lock, [&] { return stopping_ || !requests_.empty(); });
      if (stopping_) return;
      request = std::move(requests_.front());
      requests_.pop_front();
    }
    // The completion owns the decoded picture until the main thread takes it, so one that
    // never runs (the program ended first) or finds the cache gone still frees it.
    std::shared_ptr<cairo_surface_t> surface(decode(request.first), [](cairo_surface_t* s) {
      if (s) cairo_surface_destroy(s);
    });
    // Reading self_ here is fine because the destructor joins this thread before self_ is
    // destroyed.
    std::weak_ptr<PictureCache*> weak = self_;
    queue_.post([weak, path = std::move(request.first), done = std::move(request.second), surface] {
      auto self = weak.lock();
      if (!self) return;
      PictureCache& cache = **self;
      Ref<Texture> result;
      if (auto it = cache.textures_.find(path); it != cache.textures_.end()) {
        result = it->second;  // loaded meanwhile by a direct call
      } else if (surface) {
        // The texture takes over a reference of its own, while the shared pointer releases the
        // first one.
        auto texture = makeRef<CairoTexture>(path, cairo_surface_reference(surface.get()));
        cache.textures_[path] = texture;
        result = texture;
      }
      if (done) done(result);
    });
  }
}

}  // namespace vorlane::engine
