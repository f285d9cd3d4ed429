/*
 * Sets up one club with its score and movement databases for a fuzzing session, and opens received
 * transfer files for the fuzz targets. The club is made on the first call and shared by later
 * inputs, so a target has to clear its own rows between them. Opening a file yields the keys of
 * the items it holds, or nothing when the file is refused.
 */
#include "FuzzClub.h"

#include "FuzzSupport.h"

#include "core/AppContext.h"
#include "core/DataPath.h"
#include "core/Database.h"
#include "core/DatabaseFiles.h"
#include "platform/Settings.h"

#include <QDir>
#include <QSqlQuery>

void StartFuzzClub() {
    StartFuzzSession();
    // A static initialiser runs once, so later inputs only repeat the check of its result.
    static const bool made = [] {
        // the program's settings of the session's own, never the user's
        AppSettings::useFileForTesting(gDataPath + QStringLiteral("/settings.ini"));
        AppError error;
        if (!EnsureDatabaseFiles(&error) || !OpenScoreDatabase() || !OpenMoveDatabase()) {
            return false;
        }
        // The session's databases are thrown away with it: no input waits on the disk.
        for (const int slot : {int(ScoreDb), int(MoveDb)}) {
            ExecuteCommand(QStringLiteral("pragma synchronous = off"), slot);
        }
        const auto club = DbInsert(QStringLiteral("tblClub"),
                                   {{QStringLiteral("Club_name"), QStringLiteral("Fuzz Club")},
                                    {QStringLiteral("Club_folder"), QStringLiteral("fuzzclub")}},
                                   ScoreDb);
        if (!club) {
            return false;
        }
        gCurrentClubKey = *club;
        gClubFolder = gDataPath + QStringLiteral("/fuzzclub");
        return QDir().mkpath(gClubFolder);
    }();
    FuzzCheck(made, "the club's databases are made");
}

std::optional<std::vector<qint64>> OpenReceivedTransferFile(const QString& path,
                                                            const TransferFileRules& rules) {
    // The file is opened in the WorkDb slot and stays there after a successful return, for the
    // caller to import from and then close.
    const TransferFileCheck check = OpenTransferFile(WorkDb, path, rules);
    if (!check.isReadable()) {
        FuzzCheck(!check.message.isEmpty(), "a refused file is named with why");
        return std::nullopt;
    }
    // Stays empty if the file holds no items or the select fails, which differs from the nullopt
    // of a refused file.
    std::vector<qint64> keys;
    if (auto query =
            DbSelect(QStringLiteral("select %1 from %2").arg(rules.itemKeyColumn, rules.itemTable),
                     WorkDb)) {
        while (query->next()) {
            keys.push_back(query->value(0).toLongLong());
        }
    }
    return keys;
}
