#pragma once
// The keeper of the two numbers the server ranks players by: the total score and the stage
// index. Both are stored sealed in the preference store. While the player is logged in,
// every change is uploaded; at most one upload is in flight, and only the newest state is
// sent after it. An upload the server has not confirmed leaves a persistent dirty flag, so it
// is tried again at the next start or return to the foreground. Main thread only.

#include <string>
#include <vector>

#include "engine/core/RefCounted.h"
#include "online/ExtendHttpProtocolDelegate.h"

namespace vorlane {

class ScoreUtility final : public engine::RefCounted, public ExtendHttpProtocolDelegate {
 public:
  static constexpr const char* kUploadTagPrefix = "HtppUploadStatus";
  static constexpr const char* kUploadPath = "fcuploadstatus.action?t=fcuser";

  static ScoreUtility* getInstance();
  static ScoreUtility* getInstanceNotCreate();
  static void releaseInstance();

  void init() { updateAllData(); }
  // Reloads both numbers from the store (after another page wrote the keys).
  void updateAllData();

  int getScore();
  void setScore(int score);
  int getGuankaIndex();
  void setGuankaIndex(int index);
  std::string getScoreStr() const { return std::to_string(score_); }
  std::string getGuankaStr() const { return std::to_string(guankaIndex_); }

  // Points for a counted win at a difficulty level (1 easy ... 5 master, 6 random).
  static int getScoreValueByDifficulty(int level);
  // Base64 of the sealed text; empty when there is nothing to encode.
  static std::string encryptBase64Str(const std::string& text);
  // The number held by a sealed stored value; 0 when empty or unreadable.
  static int decryptBase64Number(const std::string& stored);

  void startUpdateUserStatus() { addUploadRequest(); }
  void checkAndUploadStatus();

  void didReceiveResponseData(const std::string& tag, int code, const std::string& data, void* context) override;

  bool isUploading() const { return uploading_; }
  const std::vector<std::string>& pendingUploads() const { return pendingUploads_; }

 private:
  ~ScoreUtility() override;

  void saveCurrentScoreSate();
  void saveCurrentGuankaSate();
  void addUploadRequest();
  // The upload body of the current state; empty (and not uploading) when logged out.
  std::string createUploadData();
  void startUpload();
  void markDirty(bool dirty);

  int score_ = 0;
  int guankaIndex_ = 0;
  std::vector<std::string> pendingUploads_;
  bool uploading_ = false;
  std::string uploadTag_;
};

}  // namespace vorlane
