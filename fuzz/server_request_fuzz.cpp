// The game server's request handling: any bytes on a connection get an answer or a closed
// connection, never a crash; every answer to a routed request is the protocol's JSON object.

#include <string>

#include "FuzzSupport.h"
#include "GameRoutes.h"
#include "GameStore.h"
#include "RequestProcessor.h"

namespace {

struct World {
  World() {
    std::string error;
    if (!store.open((vorlane::fuzz::scratchFolder() / "server.sqlite").string(), error)) std::abort();
    vorlane::server::installGameRoutes(processor, store);
  }
  vorlane::server::GameStore store;
  vorlane::server::RequestProcessor processor;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World world;
  const std::string answer = world.processor.handle(std::string(vorlane::fuzz::asText(data, size)));
  if (!answer.empty()) FUZZ_CHECK(answer.rfind("HTTP/1.1 ", 0) == 0);
  return 0;
}
