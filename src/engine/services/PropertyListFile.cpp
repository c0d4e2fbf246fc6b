/*
 * Joins the parser and the serializer to the file system. Reading goes from bytes to a parsed
 * value to a check of the top-level type, and the first failure ends it; writing runs the other
 * way.
 */
#include "engine/core/FileAccess.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/PropertyList.h"

namespace vorlane::engine {

Result<PlistValue> readPropertyListFile(const std::filesystem::path& path) {
  auto file = FileAccess::readPath(path);
  if (!file) return Error{file.message};
  auto value = parsePropertyList(file.bytes);
  // The parser knows only the text, so the path is added here; the callers below pass this message
  // on unchanged.
  if (!value) return Error{path.string() + ": " + value.error()};
  return value;
}

Result<PlistDict> readDictionaryFile(const std::filesystem::path& path) {
  auto value = readPropertyListFile(path);
  if (!value) return Error{value.error()};
  auto* dict = value.value().asDict();
  if (!dict) return Error{path.string() + ": the top-level value is not a dictionary"};
  return std::move(*dict);
}

Result<PlistArray> readArrayFile(const std::filesystem::path& path) {
  auto value = readPropertyListFile(path);
  if (!value) return Error{value.error()};
  auto* array = value.value().asArray();
  if (!array) return Error{path.string() + ": the top-level value is not an array"};
  return std::move(*array);
}

Status writePropertyListFile(const std::filesystem::path& path, const PlistValue& value,
                             unsigned mode) {
  // The text is complete before the file is touched, so a value that cannot be serialized leaves
  // the existing file as it was.
  auto text = serializePropertyList(value);
  if (!text) return Error{path.string() + ": " + text.error()};
  return writeFileAtomically(path, text.value(), mode);
}

}  // namespace vorlane::engine
