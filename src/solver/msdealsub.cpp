/*
 * Fills the working position with a full 52-card layout derived from a number, drawing cards from
 * a shrinking deck with a linear congruential generator. The generator's state is the seed in
 * engineglobal, so msdeal reseeds it first and then takes one step per card. Column hashes and
 * card sets are left as they were, so hash_layout has to run before they are used.
 */
#include "solver/msdealsub.h"

#include <cstring>

#include "solver/AiRobot.h"

namespace vorlane {
namespace {

constexpr std::uint64_t kMultiplier = 214013;
constexpr std::uint64_t kIncrement = 2531011;
// Suit bits by (card number - 1) mod 4: the deck is ordered clubs, diamonds, hearts, spades.
constexpr card_t kDeckSuitBits[4] = {0x10, 0x00, 0x20, 0x30};

}  // namespace

void msdealsub::srandp(unsigned int s) { robot_->global().seed = s; }
void msdealsub::srando(unsigned int s) { robot_->global().seed = s; }

int msdealsub::randp() {
  auto& seed = robot_->global().seed;
  seed = seed * kMultiplier + kIncrement;
  return static_cast<int>((seed >> 16) & 0xFFFF);
}

int msdealsub::rando() {
  auto& seed = robot_->global().seed;
  seed = seed * kMultiplier + kIncrement;
  return static_cast<int>((seed >> 16) & 0x7FFF);
}

void msdealsub::msdeal(unsigned long number) {
  engineglobal& g = robot_->global();
  const std::uint64_t value = number;
  int piles = g.num_piles;
  if (piles < 1) piles = 1;
  if (piles > kMaxPiles) piles = kMaxPiles;

  int deck[52];
  for (int k = 0; k < 52; ++k) deck[k] = k + 1;
  std::memset(g.piles, 0, sizeof g.piles);
  std::memset(g.pile_len, 0, sizeof g.pile_len);

  srando(static_cast<unsigned int>(value & 0xFFFFFFFFu));
  for (int i = 0; i < 52; ++i) {
    const unsigned len = 52 - i;
    unsigned v;
    // Below 2^31 a draw is 0..32767; from there up to 2^32 the added top bit makes it
    // 32768..65535; larger numbers draw 1..65536.
    if (value < (std::uint64_t{1} << 31)) {
      v = static_cast<unsigned>(rando());
    } else if (value < (std::uint64_t{1} << 32)) {
      v = static_cast<unsigned>(rando()) | 0x8000u;
    } else {
      v = static_cast<unsigned>(randp()) + 1;
    }
    const unsigned j = v % len;
    const int number_of_card = deck[j];
    const int column = i % piles;
    const int depth = i / piles;
    // Card number 6 has suit index 1 and rank 2: the two of diamonds, 0x02.
    g.piles[column][depth] =
        static_cast<card_t>(kDeckSuitBits[(number_of_card - 1) % 4] + (number_of_card - 1) / 4 + 1);
    g.pile_len[column] = depth + 1;
    // The last undrawn card fills the gap, so the first len - 1 entries are again the cards not
    // yet dealt.
    deck[j] = deck[len - 1];
  }
  for (int w = 0; w < kMaxPiles; ++w) {
    g.pile_top[w] = g.pile_len[w] - 1;
    g.pile_id[w] = -1;
  }
  std::memset(g.cells, 0, sizeof g.cells);
  std::memset(g.out, 0, sizeof g.out);
}

}  // namespace vorlane
