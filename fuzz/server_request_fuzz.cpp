// The game server's request handling, below the HTTP layer: any method, target and body get
// an answer, never a crash, and every answer is an HTTP status with the protocol's JSON object.
// The input reads as an HTTP request: the first line "METHOD TARGET ...", header lines up to
// an empty line (skipped), then the body.

#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "GameRequest.h"
#include "GameService.h"
#include "GameStore.h"

namespace {

struct World {
  World() {
    std::string error;
    store = vorlane::server::openGameStore((vorlane::fuzz::scratchFolder() / "server.sqlite").string(), {}, error);
    if (!store) std::abort();
    vorlane::server::ServiceSettings settings;
    settings.testEndpoints = true;
    service = std::make_unique<vorlane::server::GameService>(*store, settings);
  }
  std::unique_ptr<vorlane::server::GameStore> store;
  std::unique_ptr<vorlane::server::GameService> service;
};

vorlane::server::GameRequest readRequest(std::string_view text) {
  vorlane::server::GameRequest request;
  request.client = "10.0.0.1";
  const auto lineEnd = text.find('\n');
  std::string_view first = text.substr(0, lineEnd);
  if (!first.empty() && first.back() == '\r') first.remove_suffix(1);
  const auto space = first.find(' ');
  request.method = std::string(first.substr(0, space));
  if (space != std::string_view::npos) {
    std::string_view rest = first.substr(space + 1);
    request.target = std::string(rest.substr(0, rest.find(' ')));
  }
  if (lineEnd == std::string_view::npos) return request;
  std::string_view after = text.substr(lineEnd + 1);
  const auto blank = after.find("\r\n\r\n");
  request.body = std::string(blank == std::string_view::npos ? after : after.substr(blank + 4));
  return request;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World world;
  const vorlane::server::GameResponse answer = world.service->handle(readRequest(vorlane::fuzz::asText(data, size)));
  FUZZ_CHECK(answer.httpStatus >= 100 && answer.httpStatus <= 599);
  FUZZ_CHECK(!answer.body.empty() && answer.body.front() == '{' && answer.body.back() == '}');
  return 0;
}
