/*
 * Produces a version-20 score database once and hands back its cached path afterwards. On a cache
 * miss it obtains the built club, points the folder globals at a temporary folder, turns the
 * database there into version 20 and pulls the club's rows in through an attached database. The
 * folder globals are not restored, so callers set up their own data path afterwards.
 */
#include "TwentyYearClubVersion20.h"

#include "../tests/shell/OldScoreDatabase.h"
#include "TwentyYearClub.h"

#include "core/AppContext.h"
#include "core/DataPath.h"
#include "core/Database.h"
#include "core/DatabaseFiles.h"
#include "core/Files.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

namespace TwentyYearClub {
namespace {
QStringList names(const QString& sql, const SqlParams& params = {}) {
    QStringList found;
    DbReadRows(sql, ScoreDb, params, [&](const DbRow& row) {
        const QString name = row.text(0);
        // copyClub splices these names into SQL text, where identifiers cannot be bound as
        // parameters; a name failing the test is silently dropped.
        if (IsSqlIdentifier(name)) {
            found << name;
        }
    });
    return found;
}

// Every table of the open old database filled from the same table of the attached club.
bool copyClub(const QString& club) {
    if (!ExecuteCommand(QStringLiteral("attach database ? as club"), ScoreDb, true, {club})) {
        return false;
    }
    // tblSystem keeps what MakeOldScoreDatabase put there, instead of taking the club's newer row.
    const QStringList tables =
        names(QStringLiteral("select name from main.sqlite_master where type = 'table' and "
                             "name not like 'sqlite%' and name <> 'tblSystem'"));
    DbTransaction transaction(ScoreDb);
    for (const QString& table : tables) {
        const QStringList clubColumns =
            names(QStringLiteral("select name from pragma_table_info(?, 'club')"), {table});
        QStringList shared;
        for (const QString& column :
             names(QStringLiteral("select name from pragma_table_info(?, 'main')"), {table})) {
            if (clubColumns.contains(column, Qt::CaseInsensitive)) {
                shared << column;
            }
        }
        // A table the club lacks yields no columns, and an empty column list would be a syntax
        // error.
        if (shared.isEmpty()) {
            continue;
        }
        const QString columns = shared.join(QStringLiteral(", "));
        // Naming the columns on both sides pairs them by name, whatever their order in either
        // version.
        if (!ExecuteCommand(QStringLiteral("insert into main.%1 (%2) select %2 from club.%1")
                                .arg(table, columns),
                            ScoreDb)) {
            return false;
        }
    }
    return transaction.commit();
}
}  // namespace

QString version20File() {
    const QString cache = QDir::temp().filePath(
        QStringLiteral("velloscribe-bench-upgrade20-%1-%2").arg(kVersion).arg(kNames));
    const QString file = QDir(cache).filePath(QStringLiteral("version20.mdb"));
    if (QFileInfo::exists(file)) {
        return file;
    }
    const QString club = builtScoreDatabase(kNames);
    if (club.isEmpty()) {
        return QString();
    }
    QTemporaryDir building;
    SetFolderGlobals(building.path());
    AppError error;
    EnsureDatabaseFiles(&error);
    OpenScoreDatabase();
    const bool made = MakeOldScoreDatabase(20) && copyClub(club);
    // Closed before the copy, so that the file is complete on disk.
    CloseScoreDatabase();
    QDir().mkpath(cache);
    return made && CopyFileTo(ScoreDatabasePath(), file, true) ? file : QString();
}
}  // namespace TwentyYearClub
