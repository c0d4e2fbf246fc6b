/*
 * Cuts the text into entries at semicolons and each entry at its equals signs, then strips white
 * space and quotes from the two halves. The pieces are views into the caller's text, while the
 * result holds copies and so outlives it.
 */
#include "shell/StringTable.h"

#include <vector>

namespace vorlane {
namespace {

constexpr std::string_view kWhiteSpace = " \t\n\r\v\f";

// The non-empty pieces of `text` between separators.
std::vector<std::string_view> nonEmptyPieces(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) end = text.size();
    // Two separators in a row leave end equal to start and add nothing: a==b cut at = gives a and
    // b.
    if (end > start) pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kWhiteSpace);
  return text.substr(first, last - first + 1);
}

// The part inside its enclosing quotes; false unless the part, white space aside, starts and
// ends with a quote of its own.
bool unquoted(std::string_view part, std::string& out) {
  part = trimmed(part);
  // The length test stops a lone quote from counting as both the opening and the closing one.
  if (part.size() < 2 || part.front() != '"' || part.back() != '"') return false;
  out.assign(part.substr(1, part.size() - 2));
  return true;
}

}  // namespace

StringTableParse parseStringTable(std::string_view text) {
  StringTableParse result;
  const auto lastSeparator = text.rfind(';');
  if (lastSeparator == std::string_view::npos) return result;
  for (std::string_view entry : nonEmptyPieces(text.substr(0, lastSeparator), ';')) {
    const auto parts = nonEmptyPieces(entry, '=');
    std::string key, value;
    // "K" = "a=b" gives three parts and counts as skipped, as does white space alone between two
    // semicolons.
    if (parts.size() != 2 || !unquoted(parts[0], key) || !unquoted(parts[1], value)) {
      ++result.skipped;
      continue;
    }
    result.entries.insert_or_assign(std::move(key), std::move(value));
  }
  return result;
}

const char* stringFileForLanguage(int lang) {
  switch (lang) {
    case 0:
      return "localizable/sc.string";
    case 1:
      return "localizable/tr.string";
    default:
      return "localizable/en.string";
  }
}

}  // namespace vorlane
