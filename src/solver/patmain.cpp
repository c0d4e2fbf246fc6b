/*
 * Runs a game from start to end: sets the rules and weights, fills the working position from a
 * deal number or from rows of card codes, and has it searched. Both solve overloads configure
 * first, because dealing and reading depend on num_piles and move generation on the weights. play
 * builds the tables of a run and takes them down again, while status and results stay behind in
 * engineglobal for the caller. Every entry point works on that one state, so each call overwrites
 * the position before it.
 */
#include "solver/patmain.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "solver/AiRobot.h"
#include "solver/msdealsub.h"
#include "solver/pat.h"
#include "solver/patsearch.h"
#include "solver/pattree.h"

namespace vorlane {
namespace {

// Anything else gives -1, the digit 1 included, so a ten is read only as T.
int rankOfLetter(char c) {
  switch (c) {
    case 'A': return 1;
    case 'T': return 10;
    case 'J': return 11;
    case 'Q': return 12;
    case 'K': return 13;
    default: return c >= '2' && c <= '9' ? c - '0' : -1;
  }
}

int suitBitsOfLetter(char c) {
  switch (c) {
    case 'C': return 0x10;
    case 'D': return 0x00;
    case 'H': return 0x20;
    case 'S': return 0x30;
    default: return -1;
  }
}

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool endsPile(char c) { return c == '\0' || c == '\n' || c == '\r'; }

}  // namespace

void patmain::configure(bool speed) {
  engineglobal& g = robot_->global();
  g.num_piles = 8;
  g.num_cells = 4;
  g.speed_mode = speed ? 1 : 0;
  set_param(speed ? 0 : 1);
  // Cards stack only when their suit codes differ in this bit, which means opposite colours: clubs
  // 0x10 and hearts 0x20 xor to 0x30, and the mask leaves 0x10.
  g.stack_mask = 0x10;
  g.stack_match = 0x10;
}

void patmain::set_param(int n) {
  engineglobal& g = robot_->global();
  // An index out of range leaves the current weights in force.
  if (n < 0 || n >= kParamSetCount) return;
  const ParamSet& set = g.param_sets[n];
  std::copy(std::begin(set.weights), std::end(set.weights), g.weights);
  std::copy(std::begin(set.queue_coef), std::end(set.queue_coef), g.queue_coef);
  const double* c = g.queue_coef;
  for (int n = 0; n <= 52; ++n) {
    // A quadratic in the number of cards on the foundations, with halves rounded up: 2.5 becomes 3
    // and -2.5 becomes -2.
    g.queue_squash[n] = static_cast<int>(std::floor((c[0] * n + c[1]) * n + c[2] + 0.5));
  }
  g.cutoff = set.weights[kCutoff];
}

int patmain::solve(int number, bool speed) {
  engineglobal& g = robot_->global();
  configure(speed);
  g.resetResult();
  // Going through long keeps the sign, so where unsigned long has 64 bits a negative number
  // becomes a huge one and falls in msdeal's range from 2^32 up.
  robot_->dealer().msdeal(static_cast<unsigned long>(static_cast<long>(number)));
  play();
  return g.status;
}

int patmain::solve(const Endgame& layout, bool speed) {
  engineglobal& g = robot_->global();
  configure(speed);
  g.resetResult();
  if (read_layout_from_array(layout)) {
    play();
  } else {
    // Otherwise the status of an earlier run would be returned.
    g.status = kStatusFailed;
  }
  return g.status;
}

void patmain::play() {
  engineglobal& g = robot_->global();
  pat& position = robot_->position();
  pattree& tree = robot_->tree();
  position.init_buckets();
  if (tree.init_clusters()) {
    g.positions_stored = 0;
    g.positions_generated = 0;
    // Stands unless the search sets another; get_moves sets solved once all four foundations have
    // their king.
    g.status = kStatusNoSolution;
    g.stopped = false;
    robot_->search().doit();
    if (g.stopped) g.status = kStatusNoSolution;
    g.store_bytes = g.store.bytes() + static_cast<std::size_t>(g.blocks_allocated) * kBlockBytes;
  } else {
    g.status = kStatusFailed;
  }
  // The cleanup follows a failed start as well, so no bucket, queue or free-list pointer is
  // carried into the next run.
  position.free_buckets();
  tree.free_clusters();
  tree.free_blocks();
  g.free_positions = nullptr;
  std::fill(std::begin(g.queue_head), std::end(g.queue_head), nullptr);
  std::fill(std::begin(g.queue_tail), std::end(g.queue_tail), nullptr);
}

Endgame patmain::getLayoutForGameNum(int n) {
  configure(true);
  robot_->dealer().msdeal(static_cast<unsigned long>(static_cast<long>(n)));
  Endgame layout;
  printLayoutToArray(layout);
  return layout;
}

void patmain::printLayoutToArray(std::vector<std::vector<std::string>>& out) {
  const engineglobal& g = robot_->global();
  // Rows are appended to what out already holds; a card without a rank drops only the rows added
  // here.
  const std::size_t first = out.size();
  for (int w = 0; w < g.num_piles; ++w) {
    std::vector<std::string> row;
    row.reserve(g.pile_len[w]);
    for (int k = 0; k < g.pile_len[w]; ++k) {
      const card_t card = g.piles[w][k];
      if (cardRank(card) == 0) {
        out.resize(first);
        return;
      }
      row.push_back(cardCode(card));
    }
    out.push_back(std::move(row));
  }
}

bool patmain::read_layout_from_array(const Endgame& layout) {
  engineglobal& g = robot_->global();
  if (static_cast<int>(layout.size()) < g.num_piles) return false;
  std::memset(g.piles, 0, sizeof g.piles);
  std::memset(g.pile_len, 0, sizeof g.pile_len);
  int total = 0;
  for (int w = 0; w < g.num_piles; ++w) {
    char text[kPileTextRoom];
    std::size_t used = 0;
    for (std::size_t k = 0; k < layout[w].size(); ++k) {
      const std::string& entry = layout[w][k];
      const std::size_t need = entry.size() + (k > 0 ? 1 : 0);
      // Leave room for the line end and the terminating NUL; longer rows are outside the format.
      if (used + need > kPileTextRoom - 2) return false;
      if (k > 0) text[used++] = ' ';
      std::memcpy(text + used, entry.data(), entry.size());
      used += entry.size();
    }
    text[used++] = '\n';
    text[used] = '\0';
    // With at most 52 cards the 56 bytes of a column keep room for the zero after them.
    const int n = parse_pile(text, g.piles[w], 52);
    g.pile_len[w] = n;
    g.pile_top[w] = n - 1;
    g.pile_id[w] = -1;
    total += n;
  }
  std::memset(g.cells, 0, sizeof g.cells);
  // Cells, and after them foundations, are read only while cards are missing, so a layout with all
  // 52 in its columns needs no further rows.
  if (total < 52) {
    if (layout.size() <= static_cast<std::size_t>(kFreeCellRow)) return false;
    const auto& row = layout[kFreeCellRow];
    for (int i = 0; i < g.num_cells && i < static_cast<int>(row.size()); ++i) {
      card_t card = 0;
      if (parse_node(row[i], card)) {
        g.cells[i] = card;
        ++total;
      }
    }
  }
  std::memset(g.out, 0, sizeof g.out);
  if (total < 52) {
    if (layout.size() <= static_cast<std::size_t>(kFoundationRow)) return false;
    const auto& row = layout[kFoundationRow];
    for (int i = 0; i < kPatSuitCount && i < static_cast<int>(row.size()); ++i) {
      if (row[i] == "\r" || row[i] == "\n") continue;
      card_t card = 0;
      parse_node(row[i], card);
      if (card != 0) {
        // The top card stands for all those under it: a seven adds 7 to the total.
        g.out[cardSuit(card)] = static_cast<card_t>(cardRank(card));
        total += cardRank(card);
      }
    }
  }
  // Only the count is checked here. A card named twice in place of another passes, and hash_layout
  // records it in cards_distinct.
  if (total != 52) return false;
  // A card whose rank could not be read would be taken for "no card" by the search.
  for (int w = 0; w < g.num_piles; ++w) {
    for (int k = 0; k < g.pile_len[w]; ++k) {
      if (cardRank(g.piles[w][k]) == 0) return false;
    }
  }
  for (int i = 0; i < g.num_cells; ++i) {
    if (g.cells[i] != 0 && cardRank(g.cells[i]) == 0) return false;
  }
  return true;
}

// Reads rank and suit letters in pairs. An unknown letter keeps the value of the card before, so
// "7H xC" gives the sevens of hearts and clubs. Until a rank has been read it is 0, which
// read_layout_from_array refuses.
int patmain::parse_pile(const char* text, unsigned char* cards, int max) {
  int rank = 0;
  int suit_bits = 0;
  int n = 0;
  const char* p = text;
  while (*p == ' ') ++p;
  while (!endsPile(*p) && n < max) {
    const int r = rankOfLetter(upper(*p++));
    if (r > 0) rank = r;
    if (!endsPile(*p)) {
      const int s = suitBitsOfLetter(upper(*p++));
      if (s >= 0) suit_bits = s;
    }
    cards[n++] = static_cast<unsigned char>(rank + suit_bits);
    while (*p == ' ') ++p;
  }
  return n;
}

// Nothing carries over between codes here: an unknown rank becomes 0 and an unknown suit gets the
// bits of diamonds. A code under two characters returns 0 and leaves card untouched.
int patmain::parse_node(const std::string& code, unsigned char& card) {
  if (code.size() < 2) return 0;
  std::size_t i = 0;
  // A leading blank is skipped only if two more characters follow, so reading i + 1 stays inside
  // the string.
  if (code[0] == ' ' && code.size() >= 3) i = 1;
  const int rank = rankOfLetter(upper(code[i]));
  const int suit_bits = suitBitsOfLetter(upper(code[i + 1]));
  card = static_cast<unsigned char>((rank > 0 ? rank : 0) + (suit_bits >= 0 ? suit_bits : 0));
  return 1;
}

}  // namespace vorlane
