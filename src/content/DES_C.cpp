/*
 * Runs DES over 8-byte blocks, each on its own without chaining. Des_Go first builds one or two
 * key schedules through SetKey, then sends each block through DES, which loads it into a 64-bit
 * word, permutes it, runs 16 rounds and stores it. The permutations and S-boxes come from lookup
 * tables built once and shared by all instances, whereas the schedules belong to the instance. The
 * layout flags act where bytes are loaded and stored, where an S-box table is picked and where the
 * halves are exchanged.
 */
#include "content/DES_C.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace vorlane {
namespace {

// Bit sequences of up to 64 bits are held most significant bit first: element i of a
// sequence (1-based position i + 1 in the tables) is bit 63 - i of the word.
using Bits = std::uint64_t;

constexpr Bits bitAt(int index) { return Bits{1} << (63 - index); }

// Output position j takes the input bit that table[j] names: with 58 as the first entry, input bit
// 58 becomes output bit 1. Outputs shorter than 64 bits fill the top of the word and leave the
// rest zero.
template <std::size_t N>
Bits permute(Bits in, const std::array<std::uint8_t, N>& table) {
  Bits out = 0;
  for (std::size_t j = 0; j < N; ++j)
    if (in & bitAt(table[j] - 1)) out |= bitAt(static_cast<int>(j));
  return out;
}

// FIPS 46-3 tables, 1-based positions.
constexpr std::array<std::uint8_t, 64> kInitialPermutation{
    58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
    62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
    57, 49, 41, 33, 25, 17, 9,  1, 59, 51, 43, 35, 27, 19, 11, 3,
    61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7};

// The inverse of the initial permutation: that one moves bit 1 to position 40, and the first entry
// here brings it back.
constexpr std::array<std::uint8_t, 64> kFinalPermutation{
    40, 8, 48, 16, 56, 24, 64, 32, 39, 7, 47, 15, 55, 23, 63, 31,
    38, 6, 46, 14, 54, 22, 62, 30, 37, 5, 45, 13, 53, 21, 61, 29,
    36, 4, 44, 12, 52, 20, 60, 28, 35, 3, 43, 11, 51, 19, 59, 27,
    34, 2, 42, 10, 50, 18, 58, 26, 33, 1, 41, 9,  49, 17, 57, 25};

// Widens 32 bits to 48 by giving each group of four its neighbour on both sides, wrapping round at
// the ends (32 before 1, 1 after 32).
constexpr std::array<std::uint8_t, 48> kExpansion{
    32, 1,  2,  3,  4,  5,  4,  5,  6,  7,  8,  9,  8,  9,  10, 11,
    12, 13, 12, 13, 14, 15, 16, 17, 16, 17, 18, 19, 20, 21, 20, 21,
    22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32, 1};

constexpr std::array<std::uint8_t, 32> kRoundPermutation{
    16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
    2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25};

// Positions 8, 16 and so on up to 64 are left out, so one bit of each key byte has no effect on
// the schedule.
constexpr std::array<std::uint8_t, 56> kPermutedChoice1{
    57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18,
    10, 2,  59, 51, 43, 35, 27, 19, 11, 3,  60, 52, 44, 36,
    63, 55, 47, 39, 31, 23, 15, 7,  62, 54, 46, 38, 30, 22,
    14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};

constexpr std::array<std::uint8_t, 48> kPermutedChoice2{
    14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,
    26, 8,  16, 7,  27, 20, 13, 2,  41, 52, 31, 37, 47, 55, 30, 40,
    51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};

// The steps add up to 28, so both key halves are back where they began after the last round.
constexpr std::array<std::uint8_t, 16> kRotations{1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};

constexpr std::uint8_t kSboxes[8][4][16] = {
    {{14, 4, 13, 1, 2, 15, 11, 8, 3, 10, 6, 12, 5, 9, 0, 7},
     {0, 15, 7, 4, 14, 2, 13, 1, 10, 6, 12, 11, 9, 5, 3, 8},
     {4, 1, 14, 8, 13, 6, 2, 11, 15, 12, 9, 7, 3, 10, 5, 0},
     {15, 12, 8, 2, 4, 9, 1, 7, 5, 11, 3, 14, 10, 0, 6, 13}},
    {{15, 1, 8, 14, 6, 11, 3, 4, 9, 7, 2, 13, 12, 0, 5, 10},
     {3, 13, 4, 7, 15, 2, 8, 14, 12, 0, 1, 10, 6, 9, 11, 5},
     {0, 14, 7, 11, 10, 4, 13, 1, 5, 8, 12, 6, 9, 3, 2, 15},
     {13, 8, 10, 1, 3, 15, 4, 2, 11, 6, 7, 12, 0, 5, 14, 9}},
    {{10, 0, 9, 14, 6, 3, 15, 5, 1, 13, 12, 7, 11, 4, 2, 8},
     {13, 7, 0, 9, 3, 4, 6, 10, 2, 8, 5, 14, 12, 11, 15, 1},
     {13, 6, 4, 9, 8, 15, 3, 0, 11, 1, 2, 12, 5, 10, 14, 7},
     {1, 10, 13, 0, 6, 9, 8, 7, 4, 15, 14, 3, 11, 5, 2, 12}},
    {{7, 13, 14, 3, 0, 6, 9, 10, 1, 2, 8, 5, 11, 12, 4, 15},
     {13, 8, 11, 5, 6, 15, 0, 3, 4, 7, 2, 12, 1, 10, 14, 9},
     {10, 6, 9, 0, 12, 11, 7, 13, 15, 1, 3, 14, 5, 2, 8, 4},
     {3, 15, 0, 6, 10, 1, 13, 8, 9, 4, 5, 11, 12, 7, 2, 14}},
    {{2, 12, 4, 1, 7, 10, 11, 6, 8, 5, 3, 15, 13, 0, 14, 9},
     {14, 11, 2, 12, 4, 7, 13, 1, 5, 0, 15, 10, 3, 9, 8, 6},
     {4, 2, 1, 11, 10, 13, 7, 8, 15, 9, 12, 5, 6, 3, 0, 14},
     {11, 8, 12, 7, 1, 14, 2, 13, 6, 15, 0, 9, 10, 4, 5, 3}},
    {{12, 1, 10, 15, 9, 2, 6, 8, 0, 13, 3, 4, 14, 7, 5, 11},
     {10, 15, 4, 2, 7, 12, 9, 5, 6, 1, 13, 14, 0, 11, 3, 8},
     {9, 14, 15, 5, 2, 8, 12, 3, 7, 0, 4, 10, 1, 13, 11, 6},
     {4, 3, 2, 12, 9, 5, 15, 10, 11, 14, 1, 7, 6, 0, 8, 13}},
    {{4, 11, 2, 14, 15, 0, 8, 13, 3, 12, 9, 7, 5, 10, 6, 1},
     {13, 0, 11, 7, 4, 9, 1, 10, 14, 3, 5, 12, 2, 15, 8, 6},
     {1, 4, 11, 13, 12, 3, 7, 14, 10, 15, 6, 8, 0, 5, 9, 2},
     {6, 11, 13, 8, 1, 4, 10, 7, 9, 5, 0, 15, 14, 2, 3, 12}},
    {{13, 2, 8, 4, 6, 15, 11, 1, 10, 9, 3, 14, 5, 0, 12, 7},
     {1, 15, 13, 8, 10, 3, 7, 4, 12, 5, 6, 11, 0, 14, 9, 2},
     {7, 11, 4, 1, 9, 12, 14, 2, 0, 6, 10, 13, 15, 3, 5, 8},
     {2, 1, 14, 7, 4, 10, 8, 13, 15, 12, 9, 0, 3, 5, 6, 11}}};

// Rotates the 28-bit half held in the low bits of `half` left by `count`.
constexpr std::uint32_t rotateHalfKey(std::uint32_t half, int count) {
  // The mask drops what the shift pushes above bit 27: 0x8000001 rotated by 1 gives 0x10000003
  // before it and 0x0000003 after.
  return ((half << count) | (half >> (28 - count))) & 0x0FFFFFFFu;
}

constexpr Bits kTopHalf = 0xFFFFFFFF00000000ull;

// A bit permutation applied a byte at a time: masks[i][v] holds the output bits that byte i of
// the input contributes when it has the value v. Sealing whole pack archives needs this speed.
template <std::size_t InputBytes>
struct BytePermutation {
  template <std::size_t N>
  explicit BytePermutation(const std::array<std::uint8_t, N>& table) {
    for (std::size_t i = 0; i < InputBytes; ++i)
      for (unsigned v = 0; v < 256; ++v) {
        Bits out = 0;
        for (std::size_t j = 0; j < N; ++j) {
          const int source = table[j] - 1;
          // `source / 8` is the byte that holds the wanted bit and `source % 8` its place from the
          // top, so each output bit lands in the masks of exactly one byte.
          if (static_cast<std::size_t>(source / 8) == i && ((v >> (7 - source % 8)) & 1))
            out |= bitAt(static_cast<int>(j));
        }
        masks[i][v] = out;
      }
  }
  Bits apply(Bits in) const {
    Bits out = 0;
    // Each output bit has a single source byte, so OR joins the parts without clashes. With
    // InputBytes 4 the low half of the word is ignored.
    for (std::size_t i = 0; i < InputBytes; ++i) out |= masks[i][(in >> (56 - 8 * i)) & 0xFF];
    return out;
  }
  std::array<std::array<Bits, 256>, InputBytes> masks{};
};

// S-box k looked up with its 6-bit group and already permuted by P, one table per S-box
// output order.
struct SboxPermutation {
  explicit SboxPermutation(bool lsbFirstOutput) {
    for (int box = 0; box < 8; ++box)
      for (unsigned group = 0; group < 64; ++group) {
        // The outer two bits of the group give the row, the inner four the column. Group 011011 is
        // row 1, column 13, which in the first S-box holds 5.
        const unsigned row = ((group >> 4) & 2) | (group & 1);
        const unsigned column = (group >> 1) & 0xF;
        const unsigned value = kSboxes[box][row][column];
        Bits substituted = 0;
        for (int k = 0; k < 4; ++k) {
          // This order is baked into the table, hence one table for each order: 5 is emitted as
          // 1010 least significant bit first and as 0101 the other way.
          const unsigned bit = lsbFirstOutput ? (value >> k) & 1 : (value >> (3 - k)) & 1;
          if (bit) substituted |= bitAt(4 * box + k);
        }
        table[box][group] = permute(substituted, kRoundPermutation);
      }
  }
  std::array<std::array<Bits, 64>, 8> table{};
};

struct FastTables {
  BytePermutation<8> initial{kInitialPermutation};
  BytePermutation<8> final{kFinalPermutation};
  BytePermutation<4> expansion{kExpansion};
  SboxPermutation msbFirstSboxes{false};
  SboxPermutation lsbFirstSboxes{true};
};

// Built on first use; the language makes that initialisation safe when several threads arrive
// together, and afterwards the tables are only read.
const FastTables& fastTables() {
  static const FastTables tables;
  return tables;
}

// Reverses the bit order, for example 0x13 to 0xC8. Mirroring twice gives the byte back, so
// loading and storing can share one table.
constexpr std::uint8_t mirrorByte(std::uint8_t b) {
  std::uint8_t m = 0;
  for (int i = 0; i < 8; ++i)
    if (b & (1u << i)) m = static_cast<std::uint8_t>(m | (0x80u >> i));
  return m;
}

constexpr std::array<std::uint8_t, 256> makeMirrorTable() {
  std::array<std::uint8_t, 256> table{};
  for (unsigned v = 0; v < 256; ++v) table[v] = mirrorByte(static_cast<std::uint8_t>(v));
  return table;
}

constexpr auto kMirror = makeMirrorTable();

}  // namespace

Bits DES_C::loadBits(const char bytes[8]) const {
  Bits bits = 0;
  for (int i = 0; i < 8; ++i) {
    // char may be signed; without this cast a byte above 0x7F would be a negative index or spread
    // ones over the higher bits.
    auto byte = static_cast<std::uint8_t>(bytes[i]);
    if (layout_.lsbFirstBytes) byte = kMirror[byte];
    bits |= Bits{byte} << (56 - 8 * i);
  }
  return bits;
}

void DES_C::storeBits(Bits bits, char bytes[8]) const {
  for (int i = 0; i < 8; ++i) {
    auto byte = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
    if (layout_.lsbFirstBytes) byte = kMirror[byte];
    bytes[i] = static_cast<char>(byte);
  }
}

// `half` and the result are 32-bit sequences in the top half of the word.
Bits DES_C::roundFunction(Bits half, Bits roundKey) const {
  const auto& tables = fastTables();
  const auto& sboxes = layout_.lsbFirstSboxOutput ? tables.lsbFirstSboxes : tables.msbFirstSboxes;
  // The expanded half and the round key both sit in the top 48 bits, so they line up for the XOR.
  const Bits mixed = tables.expansion.apply(half) ^ roundKey;
  Bits out = 0;
  // The first S-box takes bits 63 to 58 and the eighth bits 21 to 16. The entries are already
  // permuted and do not overlap, so OR completes the round.
  for (int box = 0; box < 8; ++box) out |= sboxes.table[box][(mixed >> (58 - 6 * box)) & 0x3F];
  return out;
}

void DES_C::SetSubKey(SubKeys& subkeys, const char key[8]) const {
  const Bits selected = permute(loadBits(key), kPermutedChoice1);
  // The 56 selected bits fill the top of the word: the upper 28 go to `c`, the next 28 to `d`. The
  // shifts that form `joined` put them back in the same places.
  auto c = static_cast<std::uint32_t>(selected >> 36) & 0x0FFFFFFFu;
  auto d = static_cast<std::uint32_t>(selected >> 8) & 0x0FFFFFFFu;
  for (int round = 0; round < 16; ++round) {
    // The rotations accumulate from round to round, so the round keys have to be made in order.
    c = rotateHalfKey(c, kRotations[round]);
    d = rotateHalfKey(d, kRotations[round]);
    const Bits joined = (Bits{c} << 36) | (Bits{d} << 8);
    subkeys[round] = permute(joined, kPermutedChoice2);
  }
}

// The whole block is loaded before anything is stored, so `out` and `in` may be the same buffer.
void DES_C::DES(char out[8], const char in[8], const SubKeys& subkeys, bool decrypt) const {
  const auto& tables = fastTables();
  const Bits permuted = tables.initial.apply(loadBits(in));
  Bits left = permuted & kTopHalf;
  Bits right = permuted << 32;
  // Undoes the exchange made at the end of sealing, so the rounds below start from L16 and R16 in
  // either layout.
  if (decrypt && layout_.exchangeHalvesAtEnd) std::swap(left, right);

  if (!decrypt) {
    for (int round = 0; round < 16; ++round) {
      const Bits previous = right;
      right = roundFunction(right, subkeys[round]) ^ left;
      left = previous;
    }
  } else {
    // Runs the rounds backwards: as L16 equals R15, f(L16) XOR R16 gives back L15. The round keys
    // must therefore be used in reverse order too.
    for (int round = 15; round >= 0; --round) {
      const Bits previous = left;
      left = roundFunction(left, subkeys[round]) ^ right;
      right = previous;
    }
  }

  if (!decrypt && layout_.exchangeHalvesAtEnd) std::swap(left, right);
  storeBits(tables.final.apply(left | (right >> 32)), out);
}

void DES_C::SetKey(const char* key, int keyLength) {
  // Clearing first pads a short key with zeros and removes what a longer earlier key left behind.
  // Bytes past the sixteenth are not used.
  keyBuffer_.fill(0);
  if (key && keyLength > 0)
    std::memcpy(keyBuffer_.data(), key, static_cast<std::size_t>(std::min(keyLength, 16)));
  SetSubKey(subKey1_, keyBuffer_.data());
  // A 12-byte key selects the triple form; its second schedule comes from bytes 9 to 12 followed
  // by four zeros.
  tripleForm_ = keyLength > 8;
  if (tripleForm_) SetSubKey(subKey2_, keyBuffer_.data() + 8);
}

bool DES_C::Des_Go(char* out, const char* in, long length, const char* key, int keyLength,
                   int& outLength, bool decrypt) {
  // These refusals come before SetKey, so the stored schedules stay as they were. `outLength` is
  // added to, not reset, so the caller sets its starting value.
  if (!out || !in || !key || length <= 0) return false;
  // outLength counts bytes in an int.
  if ((length + 7) / 8 > (std::numeric_limits<int>::max() - outLength) / 8) return false;
  SetKey(key, keyLength);

  const long blocks = (length + 7) / 8;
  for (long block = 0; block < blocks; ++block) {
    // The last block is copied into a zero-filled buffer so nothing past `length` is read.
    char buffer[8] = {};
    const long offset = block * 8;
    // For a length of 20 there are three blocks; the last copies 4 bytes, yet 8 are written to
    // `out` and the count grows by 24. Copying first also lets `out` equal `in`.
    std::memcpy(buffer, in + offset, static_cast<std::size_t>(std::min<long>(8, length - offset)));
    char* target = out + offset;
    if (!tripleForm_) {
      DES(target, buffer, subKey1_, decrypt);
    } else {
      DES(target, buffer, subKey1_, decrypt);
      // The middle step runs the other way with the second key: encrypt, decrypt, encrypt to seal,
      // and decrypt, encrypt, decrypt to open.
      DES(target, target, subKey2_, !decrypt);
      DES(target, target, subKey1_, decrypt);
    }
    outLength += 8;
  }
  return true;
}

}  // namespace vorlane
