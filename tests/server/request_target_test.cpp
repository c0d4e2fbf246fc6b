// Reading a request target the way the game's URLs are written.

#include "GameRequest.h"

#include <gtest/gtest.h>

namespace vorlane::server {
namespace {

TEST(RequestTargetTest, SplitsThePathAndDecodesTheParameters) {
  struct Case {
    const char* target;
    const char* path;
    const char* key;
    // Tells a missing key from one without a value, since value() gives empty text for both
    // "/myweb/x" with "t" and "?flag" with "flag".
    bool present;
    const char* value;
  } cases[] = {
      {"/myweb/fcexist.action?username=QWRh%2B%2F%3D&t=fcuser", "/myweb/fcexist.action", "username", true, "QWRh+/="},
      {"/myweb/fcexist.action?username=a+b&t=fcuser", "/myweb/fcexist.action", "username", true, "a b"},
      {"/myweb/x?t=1&t=2", "/myweb/x", "t", true, "1"},  // the first of repeated keys
      {"/myweb/x?flag&t=1", "/myweb/x", "flag", true, ""},
      {"/myweb/x?&&t=1&", "/myweb/x", "t", true, "1"},
      {"/myweb/x", "/myweb/x", "t", false, ""},
      {"/myweb/x?a=%zz%4", "/myweb/x", "a", true, "%zz%4"},  // malformed escapes stay as sent
      {"/my%77eb/x?a=1", "/myweb/x", "a", true, "1"},
      {"/myweb/x?a=%00b", "/myweb/x", "a", true, std::string_view("\0b", 2).data()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    const RequestTarget target(c.target);
    // The path is decoded too: "/my%77eb/x" must come out as "/myweb/x".
    EXPECT_EQ(target.path(), c.path);
    EXPECT_EQ(target.has(c.key), c.present);
    // A C string ends at its first zero byte, so c.value would compare as empty here. The expected
    // text is built with its length, 2, to keep the zero and the "b".
    if (std::string_view(c.target).find("%00") != std::string_view::npos)
      EXPECT_EQ(target.value(c.key), std::string("\0b", 2));
    else
      EXPECT_EQ(target.value(c.key), c.value);
  }
}

TEST(RequestTargetTest, PlusIsASpaceOnlyInTheQuery) {
  // The flag decides only about the plus; "%20" becomes a space either way.
  EXPECT_EQ(decodeUrlText("a+b%20c", true), "a b c");
  EXPECT_EQ(decodeUrlText("a+b%20c", false), "a+b c");
  EXPECT_EQ(RequestTarget("/a+b?x=1").path(), "/a+b");
}

}  // namespace
}  // namespace vorlane::server
