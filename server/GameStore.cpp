/*
 * Chooses the storage behind the GameStore interface from the form of the location text, and
 * supplies the clock in whole seconds.
 */
#include "GameStore.h"

#include <ctime>

#include "PostgresStore.h"
#include "SqliteStore.h"

namespace vorlane::server {

bool isPostgresLocation(const std::string& location) {
  // Searching backwards from position 0 can match only at the very start.
  return location.rfind("postgresql://", 0) == 0 || location.rfind("postgres://", 0) == 0;
}

std::unique_ptr<GameStore> openGameStore(const std::string& location, const StoreSettings& settings,
                                         std::string& error) {
  if (isPostgresLocation(location)) return PostgresStore::open(location, settings, error);
  return SqliteStore::open(location, settings, error);
}

std::int64_t unixNow() { return static_cast<std::int64_t>(std::time(nullptr)); }

}  // namespace vorlane::server
