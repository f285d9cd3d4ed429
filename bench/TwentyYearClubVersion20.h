// The club of twenty years in a score database of schema version 20, for the upgrade's
// benchmark: the built club's rows copied into an empty database of that version, each table's
// columns that both versions have.
#pragma once

#include <QString>

namespace TwentyYearClub {
// The cached version-20 file, made on first use (the club built first when it is not cached);
// empty when it could not be made.
QString version20File();
}  // namespace TwentyYearClub
