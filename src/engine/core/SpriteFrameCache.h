#pragma once
// Named frames of sprite sheets. A sheet is a picture plus a JSON description:
//   {"image": "ui/spinner.png", "frames": {"spinner_1.png": [x, y, w, h], ...}}
// with rectangles in image pixels from the top-left corner; the image name resolves like any
// resource name.

#include <map>
#include <string>

#include "engine/core/Texture.h"

namespace vorlane::engine {

class SpriteFrameCache {
 public:
  static SpriteFrameCache& shared();

  void addFrame(const std::string& name, const SpriteFrame& frame);
  // Loads a sheet description; answers an error message, empty on success.
  [[nodiscard]] std::string addSheet(const std::string& descriptionFile);
  // Cuts a picture into a grid of equal frames named by `names`, row by row.
  [[nodiscard]] std::string addGrid(const std::string& imageFile, int columns, int rows,
                                    const std::vector<std::string>& names);
  SpriteFrame frame(const std::string& name) const;
  void clear() { frames_.clear(); }

 private:
  std::map<std::string, SpriteFrame> frames_;
};

}  // namespace vorlane::engine
