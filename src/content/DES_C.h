#pragma once
// The block cipher that seals the shipped puzzle packs and the stored score. It is DES with
// the standard tables, but the sealed data was produced with a bit layout of its own: bytes
// are read least significant bit first, S-box outputs are written least significant bit first,
// and the halves are not exchanged before the final permutation. Those three choices are
// part of the stored format, so they are spelled out in DesBitLayout; the textbook layout
// exists so the tables can be checked against published vectors.
//
// Every instance keeps its own key schedules and every block operation keeps its working
// state on the stack, so threads may seal and open at the same time with separate instances.

#include <array>
#include <cstdint>

namespace vorlane {

struct DesBitLayout {
  bool lsbFirstBytes;        // b[n] is bit (n mod 8) of byte (n div 8), bit 0 the least significant
  bool lsbFirstSboxOutput;   // an S-box value v is emitted as v&1, v&2, v&4, v&8
  bool exchangeHalvesAtEnd;  // R16 L16 (textbook) instead of L16 R16 before IP^-1
};

inline constexpr DesBitLayout kSealBitLayout{true, true, false};
inline constexpr DesBitLayout kTextbookBitLayout{false, false, true};

class DES_C {
 public:
  // One key schedule: 16 round keys of 48 bits, held in the top 48 bits of each word
  // (round-key bit 1 is the most significant bit).
  using SubKeys = std::array<std::uint64_t, 16>;

  explicit DES_C(DesBitLayout layout = kSealBitLayout) : layout_(layout) {}

  // Processes ceil(length / 8) blocks of `in` into `out` and adds 8 to outLength per block.
  // `out` must have room for every whole block. A last block shorter than 8 bytes is read
  // as if zero bytes followed it. A key of up to 8 bytes runs single DES; 9 to 16 bytes run
  // the two-key triple form. Answers false, touching nothing, for a null pointer or no block.
  bool Des_Go(char* out, const char* in, long length, const char* key, int keyLength,
              int& outLength, bool decrypt);

  // The key set-up of Des_Go on its own.
  void SetKey(const char* key, int keyLength);

  // One 8-byte block with one key schedule.
  void DES(char out[8], const char in[8], const SubKeys& subkeys, bool decrypt) const;

  // Builds the key schedule of an 8-byte key.
  void SetSubKey(SubKeys& subkeys, const char key[8]) const;

 private:
  std::uint64_t loadBits(const char bytes[8]) const;
  void storeBits(std::uint64_t bits, char bytes[8]) const;
  std::uint64_t roundFunction(std::uint64_t half, std::uint64_t roundKey) const;

  DesBitLayout layout_;
  SubKeys subKey1_{};
  SubKeys subKey2_{};
  bool tripleForm_ = false;
  std::array<char, 16> keyBuffer_{};
};

}  // namespace vorlane
