#pragma once
// The values a property list holds: strings, integers, booleans, data, arrays and
// dictionaries. Dictionaries keep their keys in insertion order, so a file read and written
// again keeps its order (readers must not depend on it).

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace vorlane::engine {

class PlistValue;

using PlistArray = std::vector<PlistValue>;

// Raw bytes, kept apart from strings because they are stored as Base64 <data>.
struct PlistData {
  std::string bytes;
  bool operator==(const PlistData&) const = default;
};

class PlistDict {
 public:
  std::size_t size() const { return keys_.size(); }
  bool empty() const { return keys_.empty(); }
  bool contains(const std::string& key) const { return find(key) != nullptr; }

  // The value under `key`, or null.
  const PlistValue* find(const std::string& key) const;
  PlistValue* find(const std::string& key);
  // The string under `key`, or null when it is missing or not a string.
  const std::string* findString(const std::string& key) const;
  const PlistArray* findArray(const std::string& key) const;

  // Replaces the value of an existing key in place, else appends.
  void set(const std::string& key, PlistValue value);
  bool erase(const std::string& key);

  const std::string& keyAt(std::size_t index) const { return keys_[index]; }
  const PlistValue& valueAt(std::size_t index) const;

  bool operator==(const PlistDict& other) const;

 private:
  std::vector<std::string> keys_;
  std::vector<PlistValue> values_;
};

class PlistValue {
 public:
  enum class Type { String, Integer, Boolean, Data, Array, Dictionary };

  PlistValue() : value_(std::string()) {}
  PlistValue(std::string text) : value_(std::move(text)) {}
  PlistValue(const char* text) : value_(std::string(text ? text : "")) {}
  PlistValue(int number) : value_(std::int64_t{number}) {}
  PlistValue(std::int64_t number) : value_(number) {}
  PlistValue(bool flag) : value_(flag) {}
  PlistValue(PlistData data) : value_(std::move(data)) {}
  PlistValue(PlistArray array) : value_(std::move(array)) {}
  PlistValue(PlistDict dict) : value_(std::move(dict)) {}

  Type type() const { return static_cast<Type>(value_.index()); }

  // Each answers null (or nothing) when the value is of another type.
  const std::string* asString() const { return std::get_if<std::string>(&value_); }
  std::optional<std::int64_t> asInteger() const;
  std::optional<bool> asBoolean() const;
  const PlistData* asData() const { return std::get_if<PlistData>(&value_); }
  const PlistArray* asArray() const { return std::get_if<PlistArray>(&value_); }
  PlistArray* asArray() { return std::get_if<PlistArray>(&value_); }
  const PlistDict* asDict() const { return std::get_if<PlistDict>(&value_); }
  PlistDict* asDict() { return std::get_if<PlistDict>(&value_); }

  bool operator==(const PlistValue& other) const { return value_ == other.value_; }

 private:
  // The order matches Type.
  std::variant<std::string, std::int64_t, bool, PlistData, PlistArray, PlistDict> value_;
};

}  // namespace vorlane::engine
