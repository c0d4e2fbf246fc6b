#pragma once
// The string table files: UTF-8 text of entries `"KEY" = "text";`. Entries end at ";", key
// and text are separated by "=" and each is enclosed in quotes, with any white space around
// them. There is no escaping, so a text can hold neither ";" nor "="; everything between its
// quotes is taken as it is. Text after the last ";" is not an entry.

#include <string>
#include <string_view>
#include <unordered_map>

namespace vorlane {

using StringTable = std::unordered_map<std::string, std::string>;

struct [[nodiscard]] StringTableParse {
  StringTable entries;
  int skipped = 0;  // pieces between ";" that were not a well-formed entry
};

// Malformed entries are skipped; a key given twice keeps its last text.
StringTableParse parseStringTable(std::string_view text);

// "localizable/sc.string" for 0, "localizable/tr.string" for 1, "localizable/en.string" for
// 2 and any other value.
const char* stringFileForLanguage(int lang);

}  // namespace vorlane
