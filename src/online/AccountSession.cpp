/*
 * Prepares typed text for the server, turns stored values into what the pages show, and moves a
 * server answer into the preferences. A non-empty stored token is the whole login state:
 * adoptSession writes it and isLoggedIn reads it.
 */
#include "online/AccountSession.h"

#include "engine/core/Engine.h"
#include "engine/services/Base64.h"
#include "online/ScoreUtility.h"
#include "online/ServerAnswer.h"
#include "storage/FcUserDefault.h"
#include "storage/PreferenceKeys.h"

namespace vorlane::account {

std::string trimSpaces(const std::string& typed) {
  const std::size_t first = typed.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const std::size_t last = typed.find_last_not_of(' ');
  return typed.substr(first, last - first + 1);
}

std::string encodeInput(const std::string& typed) {
  const std::string trimmed = trimSpaces(typed);
  return trimmed.empty() ? std::string() : engine::base64Encode(trimmed);
}

std::string headImageName(int index) {
  if (index < 0 || index >= kHeadIconCount) return "default-head.png";
  return "p" + std::to_string(index) + ".png";
}

int storedHeadIndex() {
  const std::string stored = FcUserDefault::read(prefs::kHeadIndex);
  return stored.empty() ? -1 : leadingNumber(stored);
}

std::string displayName(const std::string& stored) {
  std::string name = stored;
  // A result that is empty or holds a zero byte does not count as text, and the stored form is
  // shown instead.
  if (const auto decoded = engine::base64Decode(stored); decoded && !decoded->empty() &&
                                                         decoded->find('\0') == std::string::npos)
    name = *decoded;
  std::string oneLine;
  for (char c : name)
    if (c != '\r' && c != '\n') oneLine += c;
  return oneLine;
}

bool isLoggedIn() { return !FcUserDefault::read(prefs::kUserToken).empty(); }

bool adoptSession(const rapidjson::Value& answer) {
  const auto token = answerString(answer, "token");
  // Checked before the first write, so an answer without a token leaves the previous session as it
  // was.
  if (!token || token->empty()) return false;
  // A missing number counts as 0 and still replaces the local value.
  const int score = answerInt(answer, "score").value_or(0);
  const int guanka = answerInt(answer, "guanka").value_or(0);
  FcUserDefault::saveString(ScoreUtility::encryptBase64Str(std::to_string(score)), prefs::kUserScore.key, false);
  FcUserDefault::saveString(*token, prefs::kUserToken.key, false);
  FcUserDefault::saveString(answerString(answer, "name").value_or(""), prefs::kUserName.key, false);
  FcUserDefault::saveString(answerString(answer, "head").value_or("-1"), prefs::kHeadIndex.key, false);
  FcUserDefault::saveString(ScoreUtility::encryptBase64Str(std::to_string(guanka)), prefs::kGuanKaIndex.key, false);
  FcUserDefault::flush();
  // Reloading comes after the writes, so it sees the new values, and before the notification, so
  // that receivers asking the score keeper do not get the old ones.
  ScoreUtility::getInstance()->updateAllData();
  if (engine::Engine* engine = engine::Engine::current()) engine->notifications().post(kLoginSucceedNotification);
  return true;
}

}  // namespace vorlane::account
