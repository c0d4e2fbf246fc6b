/*
 * Sends one test request at a time and reports its outcome as a short notice. A non-empty tag_ is
 * the whole state: send sets it, and the answer, a refused start or cancel clears it. The text
 * overloads reduce their input to a number first, with 0 standing for anything unusable, so send
 * is the one place that refuses.
 */
#include "online/ServerTestUploads.h"

#include <cctype>

#include "online/ExtendHttpProtocolAsyn.h"
#include "online/ServerAnswer.h"
#include "widgets/InforNotifyLayer.h"

namespace vorlane {
namespace {
// A whole number above 0 written in digits alone; 0 otherwise.
int positiveNumber(const std::string& text) {
  // Nine digits reach at most 999999999, below INT_MAX, so with the digit check below std::stoi
  // cannot throw.
  if (text.empty() || text.size() > 9) return 0;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
  return std::stoi(text);
}
}  // namespace

ServerTestUploads& ServerTestUploads::shared() {
  static ServerTestUploads uploads;
  return uploads;
}

void ServerTestUploads::cancel() {
  if (tag_.empty()) return;
  // Cancelling must not create the manager merely to find nothing to cancel.
  if (auto* manager = ExtendHttpProtocolAsyn::getInstanceNotCreate()) manager->cancelTask(tag_);
  tag_.clear();
}

bool ServerTestUploads::guankaUpload(int n) { return send("fctestguanka.action?num=", "GuankaHttpTask", n); }

bool ServerTestUploads::scoreUpload(int n) { return send("fctestscore.action?num=", "StatusHttpTask", n); }

bool ServerTestUploads::guankaUpload(const std::string& number) { return guankaUpload(positiveNumber(number)); }

bool ServerTestUploads::scoreUpload(const std::string& number) { return scoreUpload(positiveNumber(number)); }

bool ServerTestUploads::send(const char* endpoint, const char* tagPrefix, int n) {
  if (inFlight() || n <= 0) return false;
  auto* manager = ExtendHttpProtocolAsyn::getInstance();
  tag_ = tagPrefix + std::to_string(manager->getUniqueNumber());
  // For 20 stage records the host name is followed by "fctestguanka.action?num=20&t=fcuser".
  const std::string url = getGlobalHostName() + endpoint + std::to_string(n) + "&t=fcuser";
  if (!manager->asynHttpGetTask(tag_, this, url)) {
    tag_.clear();
    return false;
  }
  return true;
}

void ServerTestUploads::didReceiveResponseData(const std::string&, int code, const std::string& data, void*) {
  // Cleared before the body is looked at, so a failed answer also frees the way for the next
  // request.
  tag_.clear();
  const auto answer = parseServerAnswer(code, data);
  const auto result = answer ? answerString(*answer, "code") : std::nullopt;
  // "Done" needs a "code" string whose leading number is 0: {"code":"0"} passes, but {"code":0} is
  // a JSON number and shows "Fail".
  InforNotifyLayer::showText(result && leadingNumber(*result) == 0 ? "Done" : "Fail");
}

}  // namespace vorlane
