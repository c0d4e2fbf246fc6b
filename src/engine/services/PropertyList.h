#pragma once
// XML property lists, version 1.0: reading and writing strings, integers, booleans, data,
// arrays and dictionaries, in memory and as files. White space inside strings is kept exactly
// (saved layouts store line feeds and single spaces). Files are replaced atomically.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/services/PlistValue.h"
#include "engine/services/Result.h"

namespace vorlane::engine {

// Parses a whole document; the error names what was wrong and where.
Result<PlistValue> parsePropertyList(std::string_view xml);

// The document text. Fails only for a string holding a zero byte, which XML cannot carry
// (store such bytes as PlistData).
Result<std::string> serializePropertyList(const PlistValue& value);

Result<PlistValue> readPropertyListFile(const std::filesystem::path& path);
// Read a file whose top-level value must be a dictionary (or an array).
Result<PlistDict> readDictionaryFile(const std::filesystem::path& path);
Result<PlistArray> readArrayFile(const std::filesystem::path& path);

// `mode` is the permission of the file written (before the creation mask).
Status writePropertyListFile(const std::filesystem::path& path, const PlistValue& value,
                             unsigned mode = 0644);

}  // namespace vorlane::engine
