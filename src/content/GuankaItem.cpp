/*
 * Builds the play page's stage item from a text entry of the catalogue. The entry is split at its
 * commas, and each of its three fields must parse completely as a decimal int. Any step that fails
 * returns null before an item is created, so a caller never gets a half-filled one.
 */
#include "content/GuankaItem.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

#include "content/GameEntry.h"

namespace vorlane {
namespace {

// Empty fields are kept: "12,,5" gives three and an empty text gives one. The views point into
// `text`, which must outlive them.
std::vector<std::string_view> splitFields(std::string_view text) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (;;) {
    const auto comma = text.find(',', start);
    fields.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return fields;
    start = comma + 1;
  }
}

// from_chars() skips no blanks and accepts no plus sign, so " 7" and "+7" fail, as do "7x" and
// numbers too large for int.
std::optional<int> parseField(std::string_view field) {
  int value = 0;
  const auto* end = field.data() + field.size();
  auto [stop, error] = std::from_chars(field.data(), end, value);
  if (field.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace

engine::Ref<GuankaItem> makeGuankaItem(GameEntry& entry, int position, int currentIndex) {
  if (position < 0 || position >= GameEntry::getGuankaTotalNumber()) return nullptr;
  if (position > currentIndex) return nullptr;  // locked
  const std::string text = entry.getGuankaAtIndex(position);
  if (text.empty()) return nullptr;
  const auto fields = splitFields(text);
  if (fields.size() != 3) return nullptr;
  const auto deal = parseField(fields[0]);
  const auto second = parseField(fields[1]);
  const auto breakTime = parseField(fields[2]);
  // A damaged entry must not start some other deal than the stage's.
  if (!deal || !second || !breakTime) return nullptr;

  auto item = GuankaItem::create();
  item->text = text;
  item->dealNumber = *deal;
  item->secondValue = *second;
  item->breakTime = *breakTime;
  item->isCurrent = position == currentIndex;
  item->position = position;
  item->lastPosition = GameEntry::getGuankaTotalNumber() - 1;
  return item;
}

int getGuankaRightNumForToday() { return 3; }
void setGuankaRightNumForToday(int) {}

}  // namespace vorlane
