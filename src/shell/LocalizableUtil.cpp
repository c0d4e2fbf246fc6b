/*
 * Keeps one language's texts in a single shared table, made on first use and empty until
 * updateWithLanguage fills it. Lookups never fail; an unknown key reads as an empty text.
 */
#include "shell/LocalizableUtil.h"

#include <fmt/format.h>

#include <memory>

#include "engine/core/FileAccess.h"
#include "engine/core/Log.h"

namespace vorlane {
namespace {

std::unique_ptr<LocalizableUtil>& instance() {
  static std::unique_ptr<LocalizableUtil> table;
  return table;
}

}  // namespace

LocalizableUtil* LocalizableUtil::getInstance() {
  if (!instance()) instance() = std::make_unique<LocalizableUtil>();
  return instance().get();
}

// Pointers from getInstance dangle after this. The next getInstance starts with an empty table, so
// the language must be loaded again.
void LocalizableUtil::releaseInstance() { instance().reset(); }

void LocalizableUtil::updateWithLanguage(int lang) {
  // Cleared before the read, so a failed load leaves no texts of the previous language behind.
  table_.clear();
  const char* file = stringFileForLanguage(lang);
  auto read = engine::FileAccess::shared().readAll(file);
  // The player sees empty texts either way; the log says why.
  if (!read) {
    engine::logError(fmt::format("no texts for language {}: {}", lang, read.message));
    return;
  }
  auto parsed = parseStringTable(read.bytes);
  engine::logDebug(fmt::format("{}: {} texts, {} malformed entries skipped", file, parsed.entries.size(),
                               parsed.skipped));
  table_ = std::move(parsed.entries);
}

std::string LocalizableUtil::getStringForKey(const std::string& key) const {
  auto it = table_.find(key);
  return it == table_.end() ? std::string() : it->second;
}

}  // namespace vorlane
