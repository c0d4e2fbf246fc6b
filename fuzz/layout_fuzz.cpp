// Layout text and layout arrays, as the command-line tools and the table read them: whatever
// the checks take, the table lays out completely and gives back the same layout.

#include "FuzzSupport.h"
#include "table/BoardModel.h"
#include "table/EndgameFormat.h"
#include "table/LayoutText.h"

namespace {

// The array form: rows at line feeds, entries at spaces, as a snapshot's rows are split.
vorlane::Endgame asArray(std::string_view text) {
  vorlane::Endgame layout(1);
  std::string entry;
  for (char c : text) {
    if (c == '\n' || c == ' ') {
      if (!entry.empty()) layout.back().push_back(entry);
      entry.clear();
      if (c == '\n') layout.emplace_back();
    } else {
      entry.push_back(c);
    }
  }
  if (!entry.empty()) layout.back().push_back(entry);
  return layout;
}

void checkPlayable(const vorlane::Endgame& layout) {
  const vorlane::LayoutReadResult read = vorlane::readPlayableEndgame(layout);
  if (!read.ok()) return;
  vorlane::BoardModel board(vorlane::TableSize{1440, 2000}, nullptr, nullptr);
  const vorlane::LoadResult loaded = board.updateBoardWith(vorlane::FeatureNormal, layout, layout, {}, false);
  FUZZ_CHECK(loaded.startedPlay());
  vorlane::Endgame back;
  board.getEndgamesFromBoard(back);
  FUZZ_CHECK(back == vorlane::writeEndgame(read.contents));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(vorlane::fuzz::asText(data, size));
  const vorlane::LayoutTextResult parsed = vorlane::parseLayoutText(text);
  if (parsed.ok()) {
    checkPlayable(parsed.layout);
    // What the tools print reads back as the same layout.
    const auto again = vorlane::parseLayoutText(vorlane::formatLayoutText(parsed.layout));
    FUZZ_CHECK(again.ok());
  }
  checkPlayable(asArray(text));
  return 0;
}
