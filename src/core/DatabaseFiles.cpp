#include "core/DatabaseFiles.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "platform/Db.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
QString readResource(const QString& name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

bool ensureFile(const QString& path, const QString& ddl, AppError* error)
{
    if (QFileInfo::exists(path)) {
        return true;
    }
    return Db::createFromScript(path, ddl, error);
}
}  // namespace

QString ScoreSchemaDdl() { return readResource(QStringLiteral(":/schema/score.sql")); }

QString MovementSchemaDdl() { return readResource(QStringLiteral(":/schema/movement.sql")); }

QString MovementLibraryDdl()
{
    return MovementSchemaDdl() + QLatin1Char('\n') +
           readResource(QStringLiteral(":/schema/supplied_movements.sql"));
}

bool EnsureDatabaseFiles(AppError* error)
{
    if (!QDir().mkpath(gDataFolder)) {
        if (error) {
            *error = AppError{QStringLiteral("Path not found: ") + QDir::toNativeSeparators(gDataFolder), 76};
        }
        return false;
    }
    return ensureFile(ScoreDatabasePath(), ScoreSchemaDdl(), error) &&
           ensureFile(MovementDatabasePath(), MovementLibraryDdl(), error);
}

void EnsureLookupIndexes() {
    // The schema writes each index added after databases were already in use with IF NOT
    // EXISTS, and each index a later one replaced with DROP INDEX IF EXISTS: an older database
    // may lack the first and still have the second.
    const QStringList statements = ScoreSchemaDdl().split(QLatin1Char(';'));
    for (const QString& statement : statements) {
        const QString trimmed = statement.trimmed();
        if (trimmed.startsWith(QLatin1String("CREATE INDEX IF NOT EXISTS")) ||
            trimmed.startsWith(QLatin1String("DROP INDEX IF EXISTS"))) {
            ExecuteCommand(trimmed, ScoreDb);
        }
    }
}
