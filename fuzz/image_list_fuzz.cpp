// The list of pictures that exist per language ("localizable/locimagelist.xml"): any document
// answers every kind of lookup, with the default where it has no usable value.

#include "FuzzSupport.h"
#include "storage/XmlUserDefault.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const vorlane::XmlUserDefault list{std::string(vorlane::fuzz::asText(data, size))};
  for (const char* key : {"newgame", "back1", "flag-win", "", "a b", "images"}) {
    (void)list.getBoolForKey(key, true);
    (void)list.getIntegerForKey(key, 3);
    (void)list.getFloatForKey(key, 1.5f);
    (void)list.getDoubleForKey(key, 2.5);
    (void)list.getStringForKey(key, "default");
    (void)list.getDataForKey(key, "default");
  }
  return 0;
}
