/*
 * Requests the offer over HTTP and saves the members found in the answer as preferences. tag_
 * links the steps: start cancels the live request and sets a new tag, didReceiveResponseData
 * ignores answers with any other tag, and a finished or failed fetch clears it.
 */
#include "online/MoreAppParamFetch.h"

#include "online/ExtendHttpProtocolAsyn.h"
#include "online/ServerAnswer.h"
#include "storage/FcUserDefault.h"
#include "storage/PreferenceKeys.h"

namespace vorlane {

MoreAppParamFetch::~MoreAppParamFetch() { cancel(); }

void MoreAppParamFetch::cancel() {
  if (tag_.empty()) return;
  if (auto* manager = ExtendHttpProtocolAsyn::getInstanceNotCreate()) manager->cancelTask(tag_);
  tag_.clear();
}

void MoreAppParamFetch::start() {
  cancel();
  auto* manager = ExtendHttpProtocolAsyn::getInstance();
  tag_ = "GetMoreAppParam" + std::to_string(manager->getUniqueNumber());
  if (!manager->asynHttpGetTask(tag_, this, getGlobalHostName() + kPath)) tag_.clear();
}

void MoreAppParamFetch::didReceiveResponseData(const std::string& tag, int code, const std::string& data, void*) {
  // The empty tag is refused separately, since it would equal tag_ when no fetch is live.
  if (tag.empty() || tag != tag_) return;
  const auto answer = parseServerAnswer(code, data);
  if (!answer) {
    // A body that is not JSON leaves the fetch as it was, as if nothing had arrived.
    if (code == 200 && !data.empty()) return;
    tag_.clear();
    return;
  }
  static const struct {
    const char* member;
    const prefs::StringPreference& key;
  } kMembers[] = {{"appid", prefs::kMoreAppId},
                  {"en", prefs::kMoreAppEnDesc},
                  {"zh", prefs::kMoreAppZhDesc},
                  {"tr", prefs::kMoreAppTrDesc}};
  // An answer with just appid and en leaves the stored zh and tr texts unchanged.
  for (const auto& m : kMembers)
    if (const auto value = answerString(*answer, m.member)) FcUserDefault::save(m.key, *value);
  tag_.clear();
}

}  // namespace vorlane
