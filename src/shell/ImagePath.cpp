/*
 * Finds a picture's resource name in two steps: a picture whose bare name is not listed goes to
 * "image/", a listed one to its language's folder.
 */
#include "shell/ImagePath.h"

#include "shell/AppParam.h"
#include "storage/Utility.h"
#include "storage/XmlUserDefault.h"

namespace vorlane {

std::string getImagePathWidthName(const std::string& name) {
  const std::string bare = Utility::deletePathExtension(Utility::lastPathComponent(name.c_str()).c_str());
  if (!XmlUserDefault::getInstance()->getBoolForKey(bare.c_str())) return "image/" + name;
  switch (AppParam::getInstance()->getLang()) {
    case 0:
      return "image/" + name;
    case 1:
      return "image_tc/" + name;
    // Codes other than 0 and 1 land here: with code 2, a listed "card/back.png" becomes
    // "image_en/card/back.png".
    default:
      return "image_en/" + name;
  }
}

int currentLanguage() { return AppParam::getInstance()->getLang(); }

}  // namespace vorlane
