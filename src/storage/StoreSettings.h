#pragma once
// The card table's view of the preference store.

#include "table/TableSettings.h"

namespace vorlane {

class StoreTableSettings final : public TableSettings {
 public:
  int getIntegerForKey(const char* key, int defaultValue) const override;
};

}  // namespace vorlane
