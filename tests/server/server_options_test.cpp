// The server's command line.

#include "ServerOptions.h"

#include <gtest/gtest.h>

namespace vorlane::server {
namespace {

TEST(ServerOptionsTest, AcceptsWhatTheUsageNames) {
  ServerOptions options;
  std::string error;
  ASSERT_TRUE(parseServerOptions({"--listen", "0.0.0.0:9000", "--db", "/tmp/x.sqlite", "--threads", "8"}, options,
                                 error))
      << error;
  EXPECT_EQ(options.host, "0.0.0.0");
  EXPECT_EQ(options.port, 9000);
  EXPECT_EQ(options.databasePath, "/tmp/x.sqlite");
  EXPECT_EQ(options.threads, 8);

  ServerOptions defaults;
  ASSERT_TRUE(parseServerOptions({}, defaults, error));
  EXPECT_EQ(defaults.host, "127.0.0.1");
  EXPECT_EQ(defaults.port, 8080);
  EXPECT_EQ(defaults.databasePath, "vorlane-server.sqlite");
}

TEST(ServerOptionsTest, RefusesMalformedCommandLines) {
  // Every row must fail on its own: a flag without its value, an address lacking host or port, a
  // port above 65535, negative or with trailing text, an empty path, thread counts of 0, 1025 or a
  // word, an unknown flag and a bare word.
  const std::vector<std::vector<std::string>> cases = {
      {"--listen"},           {"--listen", "8080"},       {"--listen", ":8080"}, {"--listen", "h:70000"},
      {"--listen", "h:-1"},   {"--listen", "h:80x"},      {"--db", ""},          {"--threads", "0"},
      {"--threads", "1025"},    {"--threads", "four"},      {"--port", "1"},       {"serve"},
  };
  for (const auto& args : cases) {
    // No row is empty, so front() is valid here; the second argument is added only where the row
    // has one, as the lone "--listen" and "serve" do not.
    SCOPED_TRACE(args.front() + (args.size() > 1 ? " " + args[1] : ""));
    ServerOptions options;
    std::string error;
    EXPECT_FALSE(parseServerOptions(args, options, error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace vorlane::server
