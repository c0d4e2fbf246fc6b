#include "RequestProcessor.h"

namespace vorlane::server {

std::string RequestProcessor::handle(const std::string& rawRequest) {
  // The buffer stream reads what was written to it, then the answer is appended behind it.
  httplib::detail::BufferStream stream;
  stream.write(rawRequest.data(), rawRequest.size());
  bool connectionClosed = false;
  (void)process_request(stream, true, connectionClosed, nullptr);
  return stream.get_buffer().substr(rawRequest.size());
}

}  // namespace vorlane::server
