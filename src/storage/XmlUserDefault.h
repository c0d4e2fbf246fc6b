#pragma once
// A read-only typed key store over "localizable/locimagelist.xml", the list of images that
// exist in one version per language: an element name is a key, its text the value. The text
// is read once when the store is created and parsed again for every lookup (the file is a
// few lines and lookups are rare). Main thread only.

#include <memory>
#include <string>

namespace vorlane {

class XmlUserDefault {
 public:
  static constexpr const char* kFileName = "localizable/locimagelist.xml";

  static XmlUserDefault* getInstance();
  static XmlUserDefault* sharedUserDefault() { return getInstance(); }
  static void destroyInstance();
  static void purgeSharedUserDefault() { destroyInstance(); }

  // A store over the given document text (tests; the singleton reads the file).
  explicit XmlUserDefault(std::string documentText) : text_(std::move(documentText)) {}

  bool getBoolForKey(const char* key, bool def = false) const;
  int getIntegerForKey(const char* key, int def = 0) const;
  float getFloatForKey(const char* key, float def = 0) const;
  double getDoubleForKey(const char* key, double def = 0) const;
  std::string getStringForKey(const char* key, const std::string& def = {}) const;
  std::string getDataForKey(const char* key, const std::string& def = {}) const;

  void flush() {}
  std::string getXMLFilePath() const { return {}; }

 private:
  // The text of the first child element of the root named `key`, if it has any.
  bool lookup(const char* key, std::string& value) const;

  std::string text_;
};

}  // namespace vorlane
