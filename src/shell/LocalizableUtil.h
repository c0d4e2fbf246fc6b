#pragma once
// Every text the player reads, by key, from the string table of the run's language. Loaded at
// start-up by AppParam; a missing file or entry leaves the text empty. Main thread only.

#include <string>

#include "shell/StringTable.h"

namespace vorlane {

class LocalizableUtil {
 public:
  static LocalizableUtil* getInstance();
  static void releaseInstance();

  // Empties the table and loads the file of `lang` from the resources.
  void updateWithLanguage(int lang);
  // The text of `key` (exact, case-sensitive), or an empty string.
  std::string getStringForKey(const std::string& key) const;

 private:
  StringTable table_;
};

}  // namespace vorlane
