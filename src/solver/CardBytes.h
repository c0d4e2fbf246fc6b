#pragma once
// The solver's one-byte cards: bits 0-3 the rank (1 ace .. 13 king), bits 4-5 the suit index
// (0 diamonds, 1 clubs, 2 hearts, 3 spades). Bit 4 is therefore set exactly for black cards,
// which is what the alternate-colour stacking test looks at. The byte 0 means "no card".

#include <cstdint>
#include <string>

namespace vorlane {

using card_t = unsigned char;

// Letters by rank (index 0 is a blank), letters by suit index, suit bits by foundation index.
inline constexpr char Rank[] = " A23456789TJQK";
inline constexpr char PatSuit[] = "DCHS";
inline constexpr card_t Osuit[4] = {0x00, 0x10, 0x20, 0x30};

inline constexpr int kPatSuitCount = 4;
inline constexpr int kKing = 13;

constexpr int cardRank(card_t card) { return card & 0x0F; }
constexpr int cardSuit(card_t card) { return (card >> 4) & 3; }
// One bit per card byte (the bytes stay below 64), for sets of cards such as a column's.
constexpr std::uint64_t cardBit(card_t card) { return std::uint64_t{1} << (card & 63); }
constexpr card_t makeCard(int suit, int rank) {
  return static_cast<card_t>(Osuit[suit & 3] + rank);
}

// Two-letter code ("QH"); a card of rank 0 has no code and gives an empty text.
inline std::string cardCode(card_t card) {
  const int rank = cardRank(card);
  if (rank < 1 || rank > kKing) return {};
  return std::string{Rank[rank], PatSuit[cardSuit(card)]};
}

}  // namespace vorlane
