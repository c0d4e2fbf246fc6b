#pragma once
// One PNG that shows every generated picture with its name, for reviewing the art.

#include "AssetList.h"

#include <string>

namespace vorlane::assetgen {

// Reads the pictures whose path contains `only` (all when empty) back from `root` and lays
// them out in a grid of `cell`-pixel squares. Answers an empty string on success, else what
// went wrong.
[[nodiscard]] std::string writeContactSheet(const AssetList& list, const std::string& root,
                                            const std::string& path, const std::string& only,
                                            int cell);

}  // namespace vorlane::assetgen
