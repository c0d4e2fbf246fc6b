/*
 * Answers the table's integer settings through FcUserDefault; a null key, which cannot become a
 * std::string, gets the default.
 */
#include "storage/StoreSettings.h"

#include "storage/FcUserDefault.h"

namespace vorlane {

int StoreTableSettings::getIntegerForKey(const char* key, int defaultValue) const {
  return key ? FcUserDefault::readInt(key, defaultValue) : defaultValue;
}

}  // namespace vorlane
