/*
 * Estimates how much room a text takes from its character count alone, without a font. The text is
 * split at newlines, each paragraph is cut into lines of a fixed number of code points, and the
 * longest line and the line total give the size.
 */
#include "engine/core/TextMeasurer.h"

#include <algorithm>
#include <vector>

namespace vorlane::engine {
namespace {

// Counts code points, not bytes, so Chinese text is not three times too wide.
std::size_t codePoints(const std::string& s) {
  return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

}  // namespace

Size EstimatingTextMeasurer::measure(const TextStyle& style, const std::string& text, float wrapWidth) {
  if (text.empty()) return {0, 0};
  const float charWidth = style.size * 0.6f, lineHeight = style.size * 1.2f;
  // Starts with one paragraph, so "a\n" gives two; an empty paragraph still adds a line below.
  std::vector<std::string> paragraphs(1);
  for (char c : text) {
    if (c == '\n') paragraphs.emplace_back();
    else paragraphs.back() += c;
  }
  float widest = 0;
  std::size_t lines = 0;
  for (const auto& paragraph : paragraphs) {
    // At size 20 a character is 12 wide, so a wrapWidth of 100 holds 8, and 20 characters take 3
    // lines. The minimum of 1 keeps the division below from dividing by zero.
    std::size_t perLine = wrapWidth > 0 ? std::max<std::size_t>(1, static_cast<std::size_t>(wrapWidth / charWidth)) : 0;
    std::size_t length = codePoints(paragraph);
    if (perLine == 0 || length <= perLine) {
      widest = std::max(widest, length * charWidth);
      ++lines;
      continue;
    }
    std::size_t count = (length + perLine - 1) / perLine;
    lines += count;
    widest = std::max(widest, perLine * charWidth);
  }
  return {widest, lines * lineHeight};
}

}  // namespace vorlane::engine
