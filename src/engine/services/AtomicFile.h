#pragma once
// Replaces a file so that readers only ever see the old bytes or the new ones: the bytes go
// to a temporary file beside the target, reach the disk, and the temporary file is renamed
// over the target; then the folder reaches the disk, so the rename survives a power loss. A crash or a full disk leaves the old file in place (and at worst a stale
// temporary file, which the next write reuses).

#include <filesystem>
#include <string_view>

#include "engine/services/Result.h"

namespace vorlane::engine {

// The temporary file a write of `target` goes through.
std::filesystem::path temporaryPathFor(const std::filesystem::path& target);

// Where a file that cannot be read is kept, beside it, instead of being overwritten:
// `file` + ".unreadable-" + the local time as YYYYMMDD-HHMMSS.
std::filesystem::path setAsidePathFor(const std::filesystem::path& file);

// `mode` is the permission of a newly created file (before the creation mask); an existing
// target keeps whatever the rename gives it, which is the temporary file's mode.
Status writeFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                           unsigned mode = 0644);

}  // namespace vorlane::engine
