/*
 * Turns the text of a server answer into the player's own entry, a list of rows and the paging
 * flag. An answer that cannot be parsed gives the default result: not succeeded, no rows, hasMore
 * unset.
 */
#include "online/RankingAnswer.h"

#include "online/AccountSession.h"
#include "online/ServerAnswer.h"

namespace vorlane {
namespace {

// A row from one JSON object; none when it is not an object.
engine::Ref<RankingItem> readRow(const rapidjson::Value& value) {
  if (!value.IsObject()) return nullptr;
  auto item = RankingItem::createItem();
  // A missing field does not drop the row: rank becomes empty and head 0, so a sparse row still
  // takes its place in the list.
  item->rank = answerString(value, "rank").value_or("");
  item->title = account::displayName(answerString(value, "name").value_or(""));
  item->headIndex = answerInt(value, "head").value_or(0);
  item->level = leadingNumber(answerString(value, "level").value_or(""));
  return item;
}

}  // namespace

RankingAnswer parseRankingAnswer(int code, const std::string& body, const std::string& meText) {
  RankingAnswer result;
  const auto answer = parseServerAnswer(code, body);
  if (!answer) return result;
  result.succeeded = answerStatus(*answer) == 0 && answerString(*answer, "status").has_value();
  // Left unset when the answer is silent, so the caller can keep what an earlier page said.
  if (const auto more = answerString(*answer, "hasmore")) result.hasMore = leadingNumber(*more) != 0;

  const auto own = answer->FindMember("ranking");
  if (own != answer->MemberEnd() && own->value.IsObject()) {
    const auto name = answerString(own->value, "name");
    // An own entry without a name counts as none. Past this test readRow cannot return null, since
    // the value is known to be an object.
    if (name && !name->empty()) {
      result.own = readRow(own->value);
      result.own->title += "(" + meText + ")";
    }
  }
  const auto data = answer->FindMember("data");
  if (data != answer->MemberEnd() && data->value.IsArray()) {
    for (const auto& value : data->value.GetArray())
      if (auto row = readRow(value)) result.rows.push_back(row);
  }
  return result;
}

}  // namespace vorlane
