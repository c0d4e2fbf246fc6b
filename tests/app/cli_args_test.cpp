/*
 * Checks parseInt against a table of texts: both int limits parse, while one step beyond either,
 * empty text, a leading space or plus sign, trailing characters, hex and decimals give nullopt
 * instead of a partly read number.
 */
#include "app/cli/CliArgs.h"

#include <gtest/gtest.h>

#include <climits>

namespace vorlane::cli {
namespace {

TEST(ParseInt, AcceptsEveryIntAndRejectsEverythingElse) {
  struct Case {
    const char* text;
    std::optional<int> expected;
  };
  const Case cases[] = {
      {"0", 0},
      {"1", 1},
      {"-1", -1},
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"", std::nullopt},
      {"12x", std::nullopt},
      {" 5", std::nullopt},
      {"+5", std::nullopt},
      {"0x10", std::nullopt},
      {"1.5", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parseInt(c.text), c.expected) << "text: '" << c.text << "'";
  }
}

}  // namespace
}  // namespace vorlane::cli
