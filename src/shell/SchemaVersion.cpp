/*
 * Takes the version from the database's own system values; text that is no number gives 0.
 */
#include "shell/SchemaVersion.h"

#include "core/Database.h"

int ReadSchemaVersion(int slot) { return GetSystemValue(QStringLiteral("Db_version"), slot).toInt(); }
