/*
 * Keeps the player's score and stage index encrypted in the preferences and uploads them for a
 * logged-in player. The getters read storage again through updateAllData, and the setters write
 * straight back. A stored dirty flag marks state the server has not confirmed, so an upload can be
 * retried later through checkAndUploadStatus. One upload runs at a time: addUploadRequest queues
 * newer bodies in pendingUploads_, and didReceiveResponseData sends the latest of them or settles
 * the flag.
 */
#include "online/ScoreUtility.h"

#include "play/GameLevel.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdlib>

#include "engine/services/Base64.h"
#include "online/ExtendHttpProtocolAsyn.h"
#include "storage/FcUserDefault.h"
#include "storage/Utility.h"

namespace vorlane {
namespace {

engine::Ref<ScoreUtility>& instance() {
  static engine::Ref<ScoreUtility> keeper;
  return keeper;
}

// The token arrives from the server; written as a JSON string it cannot change the body.
std::string jsonString(const std::string& text) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  // The writer adds the quotes itself and escapes quotes and control characters inside the text.
  writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
  return buffer.GetString();
}

}  // namespace

ScoreUtility* ScoreUtility::getInstance() {
  if (!instance()) {
    instance() = engine::makeRef<ScoreUtility>();
    instance()->init();
  }
  return instance().get();
}

// Null before the first getInstance and after releaseInstance, so callers have to test the result.
ScoreUtility* ScoreUtility::getInstanceNotCreate() { return instance().get(); }

void ScoreUtility::releaseInstance() { instance().reset(); }

ScoreUtility::~ScoreUtility() {
  if (auto* manager = ExtendHttpProtocolAsyn::getInstanceNotCreate(); manager && !uploadTag_.empty())
    manager->cancelTask(uploadTag_);
}

// Undoes encryptBase64Str: Base64 first, then the cipher, then the number. Empty or undecodable
// text gives 0, as does text that does not start with a number, so a caller cannot tell these from
// a stored 0.
int ScoreUtility::decryptBase64Number(const std::string& stored) {
  if (stored.empty()) return 0;
  const auto sealed = engine::base64Decode(stored);
  if (!sealed || sealed->empty()) return 0;
  const std::string opened = Utility::decryptData(*sealed);
  return std::atoi(opened.c_str());
}

std::string ScoreUtility::encryptBase64Str(const std::string& text) {
  const std::string sealed = Utility::encrptData(text);
  return sealed.empty() ? std::string() : engine::base64Encode(sealed);
}

// Storage wins over the fields: a value held only in memory is overwritten here.
void ScoreUtility::updateAllData() {
  score_ = decryptBase64Number(FcUserDefault::read(prefs::kUserScore));
  guankaIndex_ = decryptBase64Number(FcUserDefault::read(prefs::kGuanKaIndex));
}

int ScoreUtility::getScore() {
  updateAllData();
  return score_;
}

void ScoreUtility::setScore(int score) {
  score_ = score;
  saveCurrentScoreSate();
}

int ScoreUtility::getGuankaIndex() {
  updateAllData();
  return guankaIndex_;
}

void ScoreUtility::setGuankaIndex(int index) {
  guankaIndex_ = index;
  saveCurrentGuankaSate();
}

int ScoreUtility::getScoreValueByDifficulty(int level) { return pointsForLevel(level); }

void ScoreUtility::saveCurrentScoreSate() {
  FcUserDefault::saveString(encryptBase64Str(std::to_string(score_)), prefs::kUserScore.key, true);
}

void ScoreUtility::saveCurrentGuankaSate() {
  const std::string sealed = encryptBase64Str(std::to_string(guankaIndex_));
  // When encryption yields nothing, the index stored last is kept.
  if (!sealed.empty()) FcUserDefault::saveString(sealed, prefs::kGuanKaIndex.key, true);
}

void ScoreUtility::markDirty(bool dirty) { FcUserDefault::saveInt(dirty ? 1 : 0, prefs::kSettingUserDataDirty.key, true); }

void ScoreUtility::checkAndUploadStatus() {
  if (FcUserDefault::read(prefs::kSettingUserDataDirty) != 0) addUploadRequest();
}

void ScoreUtility::addUploadRequest() {
  if (FcUserDefault::read(prefs::kUserToken).empty()) return;
  // Marked before anything is sent, so that the state still counts as unsent if the program ends
  // before the answer.
  markDirty(true);
  if (uploading_) {
    // The body is a snapshot of the state at this moment; it waits behind the one in flight until
    // that is answered.
    const std::string body = createUploadData();
    if (!body.empty()) pendingUploads_.push_back(body);
    return;
  }
  // Bodies left by an upload that failed are out of date: the new one is built from the present
  // state.
  pendingUploads_.clear();
  const std::string body = createUploadData();
  if (body.empty()) return;
  pendingUploads_.push_back(body);
  uploading_ = true;
  startUpload();
}

std::string ScoreUtility::createUploadData() {
  const std::string token = FcUserDefault::read(prefs::kUserToken);
  if (token.empty()) {
    uploading_ = false;
    return {};
  }
  updateAllData();
  // With guankaIndex_ 12 and score_ 340 the body ends in "guanka":12,"score":340. The numbers need
  // no escaping; only the token does.
  return "{\"token\":" + jsonString(token) + ",\"guanka\":" + std::to_string(guankaIndex_) +
         ",\"score\":" + std::to_string(score_) + "}";
}

void ScoreUtility::startUpload() {
  if (pendingUploads_.empty()) {
    uploading_ = false;
    return;
  }
  // Each body holds the complete state, so only the newest matters: of three queued, the third
  // remains. The test for an empty list above is needed because end() - 1 is invalid there.
  pendingUploads_.erase(pendingUploads_.begin(), pendingUploads_.end() - 1);
  auto* manager = ExtendHttpProtocolAsyn::getInstance();
  uploadTag_ = kUploadTagPrefix + std::to_string(manager->getUniqueNumber());
  // A refused task would leave the keeper "in flight" for ever and block every later upload;
  // the state stays dirty and goes out on the next change, start or return to the foreground.
  if (!manager->asynHttpPostTask(uploadTag_, this, getGlobalHostName() + kUploadPath, pendingUploads_.back()))
    uploading_ = false;
}

void ScoreUtility::didReceiveResponseData(const std::string&, int code, const std::string& data, void*) {
  // The body in flight stays in the list until its answer comes, so two or more entries mean that
  // something newer is waiting. uploading_ stays set while that one goes out.
  if (pendingUploads_.size() >= 2) {
    // Newer state arrived meanwhile; the answer to the older body does not matter.
    pendingUploads_.erase(pendingUploads_.begin(), pendingUploads_.end() - 1);
    markDirty(true);
    startUpload();
    return;
  }
  uploading_ = false;
  if (code != 200 || data.empty()) return;  // network failure: stays dirty

  rapidjson::Document answer;
  answer.Parse(data.data(), data.size());
  if (answer.HasParseError() || !answer.IsObject()) {
    markDirty(true);
    return;
  }
  const auto status = answer.FindMember("status");
  // The status has to be a JSON string: "0" is accepted, while a bare number 0 leaves the state
  // dirty.
  if (status == answer.MemberEnd() || !status->value.IsString()) {
    markDirty(true);
    return;
  }
  switch (std::atoi(status->value.GetString())) {
    case 0:
      // Only this answer clears the dirty flag; any other outcome leaves the state to be sent
      // again.
      pendingUploads_.clear();
      markDirty(false);
      break;
    case 1:
      // The token is no longer valid: the player is logged out; the state stays dirty.
      FcUserDefault::saveString("", prefs::kUserToken.key, true);
      pendingUploads_.clear();
      markDirty(true);
      break;
    default:
      markDirty(true);
      break;
  }
}

}  // namespace vorlane
