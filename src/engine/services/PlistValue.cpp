/*
 * Keeps a dictionary as two parallel lists, where keys_[i] belongs to values_[i], and finds a key
 * by scanning them. set() and erase() change both lists together, and set() looks for the key
 * first, so it adds no duplicates. The typed getters return nothing for a value of another type
 * instead of converting it.
 */
#include "engine/services/PlistValue.h"

namespace vorlane::engine {

const PlistValue* PlistDict::find(const std::string& key) const {
  for (std::size_t i = 0; i < keys_.size(); ++i)
    if (keys_[i] == key) return &values_[i];
  return nullptr;
}

PlistValue* PlistDict::find(const std::string& key) {
  for (std::size_t i = 0; i < keys_.size(); ++i)
    if (keys_[i] == key) return &values_[i];
  return nullptr;
}

// Null means either no such key or a value of another type.
const std::string* PlistDict::findString(const std::string& key) const {
  const PlistValue* value = find(key);
  return value ? value->asString() : nullptr;
}

const PlistArray* PlistDict::findArray(const std::string& key) const {
  const PlistValue* value = find(key);
  return value ? value->asArray() : nullptr;
}

void PlistDict::set(const std::string& key, PlistValue value) {
  if (PlistValue* existing = find(key)) {
    *existing = std::move(value);
    return;
  }
  // Adding may move the stored values, so pointers from find() must not be kept across it.
  keys_.push_back(key);
  values_.push_back(std::move(value));
}

bool PlistDict::erase(const std::string& key) {
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    if (keys_[i] != key) continue;
    keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(i));
    values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
  }
  return false;
}

// There is no range check: the index must be below size().
const PlistValue& PlistDict::valueAt(std::size_t index) const { return values_[index]; }

// Key order is not part of a dictionary's meaning.
bool PlistDict::operator==(const PlistDict& other) const {
  // With equal sizes and unique keys, finding each of our keys in the other is enough.
  if (size() != other.size()) return false;
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    const PlistValue* theirs = other.find(keys_[i]);
    if (!theirs || !(*theirs == values_[i])) return false;
  }
  return true;
}

std::optional<std::int64_t> PlistValue::asInteger() const {
  if (const auto* number = std::get_if<std::int64_t>(&value_)) return *number;
  return std::nullopt;
}

std::optional<bool> PlistValue::asBoolean() const {
  if (const auto* flag = std::get_if<bool>(&value_)) return *flag;
  return std::nullopt;
}

}  // namespace vorlane::engine
