// The JSON answers of the online requests, as they reach the score keeper: any body leaves it
// in a state it can save and upload again.

#include "FuzzSupport.h"
#include "engine/services/PreferenceStore.h"
#include "online/ScoreUtility.h"
#include "storage/FcUserDefault.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static vorlane::engine::PreferenceStore store;  // no file: nothing reaches the disk
  vorlane::FcUserDefault::useStore(&store);
  vorlane::ScoreUtility* keeper = vorlane::ScoreUtility::getInstance();
  keeper->setScore(4200);
  for (int code : {200, 500}) {
    keeper->didReceiveResponseData("HtppUploadStatus1", code, std::string(vorlane::fuzz::asText(data, size)), nullptr);
    FUZZ_CHECK(!keeper->isUploading());
  }
  FUZZ_CHECK(keeper->getScore() == 4200);
  return 0;
}
