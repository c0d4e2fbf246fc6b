#include "content/DES_C.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace vorlane {
namespace {

std::string fromHex(const std::string& hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

std::string toHex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string hex;
  for (unsigned char c : bytes) {
    hex.push_back(digits[c >> 4]);
    hex.push_back(digits[c & 15]);
  }
  return hex;
}

// Mirrors every byte: bit 7 becomes bit 0. Converts between most- and least-significant-bit-first
// numbering of the bytes.
std::string mirrorBits(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    unsigned char m = 0;
    for (int i = 0; i < 8; ++i)
      if (c & (1u << i)) m = static_cast<unsigned char>(m | (0x80u >> i));
    out.push_back(static_cast<char>(m));
  }
  return out;
}

std::string run(DES_C& des, const std::string& key, const std::string& in, bool decrypt) {
  std::string out(in.size() + 8, '\0');
  int outLength = 0;
  EXPECT_TRUE(des.Des_Go(out.data(), in.data(), static_cast<long>(in.size()), key.data(),
                         static_cast<int>(key.size()), outLength, decrypt));
  out.resize(static_cast<std::size_t>(outLength));
  return out;
}

struct KnownAnswer {
  const char* key;
  const char* plain;
  const char* cipher;
};

// Published single-DES vectors (textbook bit layout).
constexpr KnownAnswer kTextbookVectors[] = {
    {"133457799BBCDFF1", "0123456789ABCDEF", "85E813540F0AB405"},
    {"0123456789ABCDEF", "4E6F772069732074", "3FA40E8A984D4815"},  // "Now is t"
    {"0E329232EA6D0D73", "8787878787878787", "0000000000000000"},
    {"0101010101010101", "8000000000000000", "95F8A5E5DD31D900"},
    {"0101010101010101", "4000000000000000", "DD7F121CA5015619"},
};

TEST(DesTextbookLayout, MatchesPublishedVectorsBothWays) {
  DES_C des(kTextbookBitLayout);
  for (const auto& v : kTextbookVectors) {
    SCOPED_TRACE(v.key);
    EXPECT_EQ(toHex(run(des, fromHex(v.key), fromHex(v.plain), false)), v.cipher);
    EXPECT_EQ(toHex(run(des, fromHex(v.key), fromHex(v.cipher), true)), v.plain);
  }
}

// The byte numbering alone: mirroring the bits of key and input turns the game's numbering
// into the textbook one, so the output is the mirrored textbook answer.
TEST(DesBitLayoutDepartures, LsbFirstBytesIsTextbookWithMirroredBytes) {
  DES_C des({true, false, true});
  for (const auto& v : kTextbookVectors) {
    SCOPED_TRACE(v.key);
    const auto key = mirrorBits(fromHex(v.key));
    EXPECT_EQ(run(des, key, mirrorBits(fromHex(v.plain)), false), mirrorBits(fromHex(v.cipher)));
  }
}

// Undoes "no exchange before IP^-1" on an output: IP, swap the halves, IP^-1.
std::string exchangeHalvesUnderFinalPermutation(const std::string& block) {
  static constexpr std::array<int, 64> ip{
      58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
      62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
      57, 49, 41, 33, 25, 17, 9,  1, 59, 51, 43, 35, 27, 19, 11, 3,
      61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7};
  auto bit = [&](int n) { return (static_cast<unsigned char>(block[n / 8]) >> (7 - n % 8)) & 1; };
  std::array<int, 64> permuted{};
  for (int i = 0; i < 64; ++i) permuted[i] = bit(ip[i] - 1);
  std::array<int, 64> swapped{};
  for (int i = 0; i < 64; ++i) swapped[i] = permuted[(i + 32) % 64];
  // IP^-1: output bit ip[i]-1 takes element i.
  std::string out(8, '\0');
  for (int i = 0; i < 64; ++i)
    if (swapped[i]) out[(ip[i] - 1) / 8] = static_cast<char>(out[(ip[i] - 1) / 8] | (0x80 >> ((ip[i] - 1) % 8)));
  return out;
}

TEST(DesBitLayoutDepartures, NoFinalExchangeIsTextbookWithHalvesSwappedBeforeIpInverse) {
  DES_C des({false, false, false});
  for (const auto& v : kTextbookVectors) {
    SCOPED_TRACE(v.key);
    const auto out = run(des, fromHex(v.key), fromHex(v.plain), false);
    EXPECT_EQ(toHex(exchangeHalvesUnderFinalPermutation(out)), v.cipher);
    EXPECT_EQ(toHex(run(des, fromHex(v.key), out, true)), v.plain);
  }
}

// The departures combine: undoing the byte numbering and the missing exchange of the seal
// layout leaves a cipher that differs from the textbook one only in its S-box output order.
TEST(DesBitLayoutDepartures, SealLayoutDecomposesIntoItsThreeDepartures) {
  DES_C seal;
  DES_C sboxOrderOnly({false, true, true});
  for (const auto& v : kTextbookVectors) {
    SCOPED_TRACE(v.key);
    const auto key = fromHex(v.key);
    const auto plain = fromHex(v.plain);
    const auto sealed = run(seal, mirrorBits(key), mirrorBits(plain), false);
    EXPECT_EQ(exchangeHalvesUnderFinalPermutation(mirrorBits(sealed)),
              run(sboxOrderOnly, key, plain, false));
    EXPECT_NE(run(sboxOrderOnly, key, plain, false), fromHex(v.cipher));
  }
}

// Sealed by this cipher with the key "Test1234". Data sealed by earlier builds must keep
// opening, so a change of tables or layout shows up here.
TEST(DesSealLayout, FixedSealedVectorOpensAndSealsAgain) {
  DES_C des;
  const std::string key = "Test1234";
  const std::string plain("score 4200\0\0\0\0\0\0", 16);
  const std::string sealedHex = "8F1E992B77DBDA72A5C6E4A9364B02C1";
  EXPECT_EQ(toHex(run(des, key, plain, false)), sealedHex);
  EXPECT_EQ(run(des, key, fromHex(sealedHex), true), plain);
}

TEST(DesGo, CountsWholeBlocksAndZeroFillsTheLastOne) {
  struct Case {
    std::size_t length;
    int blocks;
  };
  const Case cases[] = {{1, 1}, {7, 1}, {8, 1}, {9, 2}, {16, 2}, {17, 3}};
  DES_C des;
  const std::string key = "Test1234";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    const std::string text(c.length, 'x');
    const auto sealed = run(des, key, text, false);
    ASSERT_EQ(sealed.size(), static_cast<std::size_t>(c.blocks) * 8);
    std::string padded = text;
    padded.resize(sealed.size(), '\0');
    EXPECT_EQ(run(des, key, padded, false), sealed);
    EXPECT_EQ(run(des, key, sealed, true), padded);
  }
}

TEST(DesGo, RefusesNullPointersAndEmptyInputWithoutTouchingTheCount) {
  DES_C des;
  char out[8] = {};
  const char in[8] = {'a'};
  int outLength = 5;
  EXPECT_FALSE(des.Des_Go(nullptr, in, 8, "k", 1, outLength, false));
  EXPECT_FALSE(des.Des_Go(out, nullptr, 8, "k", 1, outLength, false));
  EXPECT_FALSE(des.Des_Go(out, in, 8, nullptr, 1, outLength, false));
  EXPECT_FALSE(des.Des_Go(out, in, 0, "k", 1, outLength, false));
  EXPECT_EQ(outLength, 5);
}

TEST(DesGo, BlocksAreSealedIndependently) {
  DES_C des;
  const std::string key = "Test1234";
  const std::string a = "block-0 block-1 block-2 ";
  std::string b = a;
  b[9] = 'X';  // inside the second block
  const auto sealedA = run(des, key, a, false);
  const auto sealedB = run(des, key, b, false);
  EXPECT_EQ(sealedA.substr(0, 8), sealedB.substr(0, 8));
  EXPECT_NE(sealedA.substr(8, 8), sealedB.substr(8, 8));
  EXPECT_EQ(sealedA.substr(16, 8), sealedB.substr(16, 8));
  // Equal plaintext blocks give equal sealed blocks: no chaining, no initial vector.
  const auto repeated = run(des, key, "samesamesamesame", false);
  EXPECT_EQ(repeated.substr(0, 8), repeated.substr(8, 8));
}

TEST(DesGo, ShortKeysAreZeroFilledToEightBytes) {
  DES_C des;
  const std::string text = "zero-filled key!";
  EXPECT_EQ(run(des, "abc", text, false), run(des, std::string("abc\0\0\0\0\0", 8), text, false));
}

TEST(DesGo, TripleFormWithEqualHalvesIsSingleDes) {
  DES_C des;
  const std::string half = "Test1234";
  const std::string text = "two-key triple form test";
  EXPECT_EQ(run(des, half + half, text, false), run(des, half, text, false));
}

TEST(DesGo, TripleFormIsEncryptDecryptEncryptAndOpensAgain) {
  DES_C des;
  const std::string k1 = "Test1234", k2 = "Other-k2";
  const std::string text = "triple!!";
  const auto sealed = run(des, k1 + k2, text, false);
  EXPECT_EQ(sealed, run(des, k1, run(des, k2, run(des, k1, text, false), true), false));
  EXPECT_NE(sealed, run(des, k1, text, false));
  EXPECT_EQ(run(des, k1 + k2, sealed, true), text);
}

}  // namespace
}  // namespace vorlane
