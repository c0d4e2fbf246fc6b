/*
 * Keeps a map from names to frames, filled one by one, from a JSON sheet or by cutting a grid.
 * Frames from one sheet or grid share a single texture and differ in their rectangles. Adding a
 * name again replaces its frame, and failures come back as messages.
 */
#include "engine/core/SpriteFrameCache.h"

#include <rapidjson/document.h>

#include "engine/core/FileAccess.h"
#include "engine/core/Sprite.h"

namespace vorlane::engine {

SpriteFrameCache& SpriteFrameCache::shared() {
  // Built on the first call, and shared by every later one.
  static SpriteFrameCache cache;
  return cache;
}

void SpriteFrameCache::addFrame(const std::string& name, const SpriteFrame& frame) {
  // Empty frames are dropped, so an existing entry is never overwritten by one.
  if (frame) frames_[name] = frame;
}

std::string SpriteFrameCache::addSheet(const std::string& descriptionFile) {
  FileRead read = FileAccess::shared().readAll(descriptionFile);
  if (!read) return read.message;
  rapidjson::Document doc;
  doc.Parse(read.bytes.data(), read.bytes.size());
  if (doc.HasParseError() || !doc.IsObject()) return descriptionFile + ": not a JSON object";
  auto image = doc.FindMember("image");
  auto frames = doc.FindMember("frames");
  if (image == doc.MemberEnd() || !image->value.IsString() || frames == doc.MemberEnd() ||
      !frames->value.IsObject())
    return descriptionFile + ": needs \"image\" and \"frames\"";
  SpriteFrame whole = loadImageFrame(image->value.GetString());
  if (!whole) return descriptionFile + ": cannot load " + image->value.GetString();
  // Collected apart from the cache because the checks below can return halfway through the list.
  std::map<std::string, SpriteFrame> parsed;
  for (const auto& entry : frames->value.GetObject()) {
    const auto& r = entry.value;
    if (!r.IsArray() || r.Size() != 4) return descriptionFile + ": frame " + entry.name.GetString() + " is not [x, y, w, h]";
    float v[4];
    for (unsigned i = 0; i < 4; ++i) {
      if (!r[i].IsNumber()) return descriptionFile + ": frame " + entry.name.GetString() + " has a non-number";
      v[i] = static_cast<float>(r[i].GetDouble());
    }
    // Touching the edge is allowed: in a picture 64 wide, x 48 with width 16 ends at 64 and
    // passes, while width 17 is refused.
    if (v[0] < 0 || v[1] < 0 || v[2] <= 0 || v[3] <= 0 || v[0] + v[2] > whole.rect.width ||
        v[1] + v[3] > whole.rect.height)
      return descriptionFile + ": frame " + entry.name.GetString() + " lies outside the picture";
    parsed[entry.name.GetString()] = {whole.texture, {v[0], v[1], v[2], v[3]}};
  }
  // Only a sheet that read without error changes the cache.
  for (auto& [name, frame] : parsed) frames_[name] = frame;
  return {};
}

std::string SpriteFrameCache::addGrid(const std::string& imageFile, int columns, int rows,
                                      const std::vector<std::string>& names) {
  if (columns <= 0 || rows <= 0) return imageFile + ": the grid needs at least one row and column";
  SpriteFrame whole = loadImageFrame(imageFile);
  if (!whole) return imageFile + ": cannot be loaded";
  // Float division, so a width of 100 in 3 columns gives cells of about 33.33 and no pixels are
  // left over.
  float w = whole.rect.width / columns, h = whole.rect.height / rows;
  // Ends at the shorter of the two: cells without a name are not registered, and surplus names are
  // ignored.
  for (std::size_t i = 0; i < names.size() && i < static_cast<std::size_t>(columns * rows); ++i) {
    // With 4 columns, index 5 is column 1 of row 1, so its corner is (w, h).
    float x = static_cast<float>(i % columns) * w, y = static_cast<float>(i / columns) * h;
    frames_[names[i]] = {whole.texture, {x, y, w, h}};
  }
  return {};
}

// Returns a copy, which stays usable after clear(); an unknown name gives an empty frame that
// callers can test.
SpriteFrame SpriteFrameCache::frame(const std::string& name) const {
  auto it = frames_.find(name);
  return it == frames_.end() ? SpriteFrame{} : it->second;
}

}  // namespace vorlane::engine
