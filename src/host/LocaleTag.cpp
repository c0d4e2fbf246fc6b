/*
 * Turns a locale name into a language tag by splitting it into language and region and checking
 * the shape of the language part. The environment lookup chooses one variable and passes its value
 * through the same parser.
 */
#include "host/LocaleTag.h"

#include <cstdlib>

namespace vorlane {
namespace {

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = lower(c);
  return out;
}

bool allLetters(std::string_view text) {
  for (char c : text)
    if (!isAsciiLetter(c)) return false;
  return !text.empty();
}

}  // namespace

std::string languageTagFromLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier]; the codeset and modifier say nothing about
  // the language.
  locale = locale.substr(0, locale.find_first_of(".@"));
  const auto separator = locale.find_first_of("_-");
  const std::string_view language = locale.substr(0, separator);
  // The test for npos matters: npos + 1 wraps to 0, and "zh" would then become its own region.
  const std::string_view region =
      separator == std::string_view::npos ? std::string_view() : locale.substr(separator + 1);

  // ISO 639 codes have two or three letters; "C" and "POSIX" are not languages.
  if (language.size() < 2 || language.size() > 3 || !allLetters(language)) return {};
  const std::string code = lowered(language);
  if (code != "zh") return code;

  const std::string area = lowered(region);
  if (area == "cn" || area == "tw" || area == "hk") return "zh-" + area;
  return code;
}

std::string languageTagFromEnvironment(const EnvironmentLookup& lookup) {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = lookup ? lookup(name) : std::getenv(name);
    // The first non-empty variable decides even when it yields no tag: with LC_ALL=C the result is
    // empty although LANG may name a language.
    if (value && *value) return languageTagFromLocale(value);
  }
  return {};
}

}  // namespace vorlane
