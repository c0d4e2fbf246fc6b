#include "engine/services/Base64.h"

#include <gtest/gtest.h>

namespace vorlane::engine {
namespace {

TEST(Base64, EncodesAndDecodesTheRfcVectors) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
      {std::string("\0\xff\xfe", 3), "AP/+"},
  };
  for (const auto& [bytes, text] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(base64Encode(bytes), text);
    auto decoded = base64Decode(text);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, bytes);
  }
}

TEST(Base64, RejectsMalformedText) {
  const char* cases[] = {
      "Zg",        // length not a multiple of four
      "Zg=",       // likewise
      "Z===",      // too much padding
      "Zg==Zg==",  // padding before the end
      "Zm9v!A==",  // outside the alphabet
      "Zm9v\nYg==",  // white space
      "Zh==",      // non-zero padding bits: not the canonical form of "f"
      "Zm9=",      // likewise for two bytes
      "=Zg=",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(base64Decode(text));
  }
}

}  // namespace
}  // namespace vorlane::engine
