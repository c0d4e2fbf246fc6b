#pragma once
// The about page's hidden test panel: asks the server to make n made-up stage or score
// records, one request at a time, and shows "Done" or "Fail" (not localised) in a notice at
// the screen's centre. The test endpoints are the server's to switch on or off.
//
//   ServerTestUploads::shared().guankaUpload(20);

#include <string>

#include "online/ExtendHttpProtocolDelegate.h"

namespace vorlane {

class ServerTestUploads : public ExtendHttpProtocolDelegate {
 public:
  static ServerTestUploads& shared();

  // False (nothing sent) while a request is in flight or when n is not above 0.
  bool guankaUpload(int n);
  bool scoreUpload(int n);
  // The same with the number field's text; anything but a whole number above 0 sends nothing.
  bool guankaUpload(const std::string& number);
  bool scoreUpload(const std::string& number);
  // Forgets the request in flight (the page that asked has gone).
  void cancel();

  bool inFlight() const { return !tag_.empty(); }
  void didReceiveResponseData(const std::string& tag, int code, const std::string& data, void* context) override;

 private:
  bool send(const char* endpoint, const char* tagFormat, int n);

  std::string tag_;
};

}  // namespace vorlane
