/*
 * The first getInstance() call turns the host's language tag into a language number and has the
 * string table loaded for it; later calls return the same object until releaseInstance().
 */
#include "shell/AppParam.h"

#include <fmt/format.h>

#include <memory>

#include "engine/core/Log.h"

#include "host/HostBridge.h"
#include "host/LocaleTag.h"
#include "shell/LocalizableUtil.h"

namespace vorlane {
namespace {

std::unique_ptr<AppParam>& instance() {
  static std::unique_ptr<AppParam> param;
  return param;
}

}  // namespace

AppParam* AppParam::getInstance() {
  if (!instance()) {
    // The object is stored before updateLang() runs, so a nested getInstance() would find it
    // instead of creating another.
    instance() = std::make_unique<AppParam>();
    instance()->updateLang();
  }
  return instance().get();
}

void AppParam::releaseInstance() { instance().reset(); }

int AppParam::languageForName(const std::string& name, bool systemIsChinese) {
  if (name == "en") return 2;
  if (name == "zh-hk" || name == "zh-tw") return 1;
  if (name == "zh-cn") return 0;
  // An unlisted tag such as "fr" or "zh-sg" ends here as 2, whatever systemIsChinese says.
  if (!name.empty()) return 2;
  return systemIsChinese ? 1 : 2;
}

bool AppParam::systemLanguageIsChinese() { return languageTagFromEnvironment().rfind("zh", 0) == 0; }

void AppParam::updateLang() {
  const std::string name = HostBridge::getLanguageName();
  lang_ = languageForName(name, name.empty() && systemLanguageIsChinese());
  engine::logDebug(fmt::format("language {} from the host's language tag \"{}\"", lang_, name));
  LocalizableUtil::getInstance()->updateWithLanguage(lang_);
}

}  // namespace vorlane
