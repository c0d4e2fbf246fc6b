#pragma once
// Who keeps a game saved under a name: the play page.

#include <string>

namespace vorlane {

class SaveDataDelegate {
 public:
  // Whether a saved game of this name exists already.
  virtual bool gameFileExistWithName(const std::string& name) = 0;
  // Saves the game on the table under the name; false when it could not be written.
  virtual bool startSaveGameWithName(const std::string& name) = 0;

 protected:
  ~SaveDataDelegate() = default;
};

}  // namespace vorlane
