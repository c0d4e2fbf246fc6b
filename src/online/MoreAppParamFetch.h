#pragma once
// The once-per-start fetch of the more-apps offer: which other app of the maker the new-game
// sheet advertises, with its description in the three languages. A successful answer replaces
// the stored values member by member; failures are silent and the values of an earlier run
// stay. At most one fetch is live; a new one cancels the old.

#include <string>

#include "online/ExtendHttpProtocolDelegate.h"

namespace vorlane {

class MoreAppParamFetch : public ExtendHttpProtocolDelegate {
 public:
  static constexpr const char* kPath = "upload/get.action?name=config/freecell/android/moreapp.dat";

  ~MoreAppParamFetch();
  void start();
  void cancel();
  void didReceiveResponseData(const std::string& tag, int code, const std::string& data, void* context) override;

  // The live fetch's tag; empty when none is live.
  const std::string& tag() const { return tag_; }

 private:
  std::string tag_;
};

}  // namespace vorlane
