// Not a test of its own: the cases test_main_test runs through the shared test main.
#include <gtest/gtest.h>

struct BrokenSetUp : ::testing::Test {
  static void SetUpTestSuite() { ASSERT_TRUE(false) << "the suite's set-up failed"; }
};
TEST_F(BrokenSetUp, Test) {}

TEST(Skips, WithAReason) { GTEST_SKIP() << "needs a display"; }
TEST(Skips, WithoutAReason) { GTEST_SKIP(); }
TEST(Skips, Passing) {}
