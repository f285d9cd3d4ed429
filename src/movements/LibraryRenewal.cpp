/*
 * Replaces the movement library file by a newly made one and carries over what events and the club
 * still need. The current file is moved aside, a new one is built from the table script, and the
 * old one is opened as the work database so that both can be read side by side. Movements are
 * copied under new keys, and the events that use them are pointed to those keys. The library must
 * be closed before its file is moved, and each way out opens it again.
 */
#include "movements/LibraryRenewal.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/DatabaseFiles.h"
#include "core/ErrorLog.h"
#include "core/Files.h"
#include "core/MovementReaders.h"
#include "movements/MovementLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <utility>
#include <vector>

namespace {
QString OldLibraryPath() { return QDir(gDataFolder).filePath(QStringLiteral("rotaplanOLD.mdb")); }

void Report(const QString& text)
{
    ReportError(QStringLiteral("ConvertMovDatabase"), AppError{text, 0});
}

std::vector<qint64> EventsOfMovement(qint64 key, bool definedOnly)
{
    std::vector<qint64> eventKeys;
    // The second parameter switches the filter off: with 0 its first half is true for each event,
    // with 1 only events with a defined movement remain.
    auto query = DbSelect(QStringLiteral("select Event_key from tblEvent where Movement_key = ? and "
                                         "(? = 0 or Movement_defined <> 0)"),
                          ScoreDb, {key, definedOnly ? 1 : 0});
    while (query && query->next()) {
        eventKeys.push_back(query->value(0).toLongLong());
    }
    return eventKeys;
}

// Puts a movement's matrix into one text, so that two libraries can be compared with a plain
// inequality. Two rows read like "1 1 1 6 1,1 2 2 7 2". The fixed order matters, as the same rows
// in another order would look like a change.
QString MatrixRows(qint64 key, int slot)
{
    QStringList rows;
    auto query = DbMovSelect(QStringLiteral("select Round_no, Table_no, Pair_NS, Pair_EW, Set_no from "
                                            "tblMoveMatrix where Movement_Key = ? order by Round_no, Table_no"),
                             slot, {key});
    while (query && query->next()) {
        QStringList cells;
        for (int column = 0; column < 5; ++column) {
            cells << query->value(column).toString();
        }
        rows << cells.join(QLatin1Char(' '));
    }
    return rows.join(QLatin1Char(','));
}

// The movements of the old library to carry over with their events: every club movement, and a
// supplied movement that the new library arranges differently, for the events already defined
// on it, whose seats were written from the old rows. The events are read before any is changed,
// so that an event moved to a copy is never moved again when that copy's key equals a later
// movement's old key.
std::vector<std::pair<qint64, std::vector<qint64>>> MovementsToCarry()
{
    std::vector<std::pair<qint64, std::vector<qint64>>> carried;
    for (const MovementInfo& m : GetMovementsInfo(WorkDb)) {
        if (!m.Supplied) {
            // Club movements are copied even when no event uses them, and their events follow
            // whether defined or not.
            carried.emplace_back(m.Movement_Key, EventsOfMovement(m.Movement_Key, false));
        } else if (MatrixRows(m.Movement_Key, WorkDb) != MatrixRows(m.Movement_Key, MoveDb)) {
            // An event not yet defined has no seats written from the old rows, so it can stay with
            // the supplied movement.
            std::vector<qint64> defined = EventsOfMovement(m.Movement_Key, true);
            if (!defined.empty()) {
                carried.emplace_back(m.Movement_Key, std::move(defined));
            }
        }
    }
    return carried;
}

// Clears files from the top level of the data folder by name pattern; folders with a matching name
// are left alone.
void RemoveEarliestLayoutFiles()
{
    const QDir folder(gDataFolder);
    for (const char* pattern : {"BpGlobalSettings.*", "postcodes*.txt", "scrolltemplate.*", "cleanscore.*",
                                "cleanmove.*", "cleansp.*", "cleanbm.*", "cleanbp.*", "cleannlnkcontr.*"}) {
        for (const QString& name : folder.entryList({QString::fromLatin1(pattern)}, QDir::Files)) {
            QFile::remove(folder.filePath(name));
        }
    }
    ExecuteCommand(QStringLiteral("update tblSystem set Db_move_version=0"), ScoreDb);
}
}  // namespace

void ConvertMovDatabase(int oldMoveVersion)
{
    const QString library = MovementDatabasePath();
    const QString old = OldLibraryPath();
    CloseMoveDatabase();
    // When there is no library file nothing is moved, but an old file left by an earlier run is
    // still used below.
    if (QFileInfo::exists(library) && !RenameFile(library, old, true)) {
        // Making the new library over the old one would lose the club's movements.
        Report(QStringLiteral("The movement library could not be moved aside; it is kept as it is."));
        OpenMoveDatabase();
        return;
    }
    DbError error;
    if (!Db::createFromScript(library, MovementLibraryDdl(), &error)) {
        Report(QStringLiteral("The new movement library could not be made: ") + error.description);
        // Puts the old library back under its usual name, so that the program goes on with the
        // movements it had.
        if (QFileInfo::exists(old)) {
            RenameFile(old, library, true);
        }
        OpenMoveDatabase();
        return;
    }
    OpenMoveDatabase();
    bool complete = true;
    if (QFileInfo::exists(old)) {
        gWorkDatabasePath = old;
        if (OpenWorkDatabase()) {
            for (const auto& [oldKey, eventKeys] : MovementsToCarry()) {
                const qint64 newKey = CopyMovementWithMatrix(oldKey, WorkDb, MoveDb);
                // One failed copy does not stop the others. Its events are not changed, and the
                // old file is kept because complete is now false.
                if (newKey <= 0) {
                    complete = false;
                    continue;
                }
                for (qint64 eventKey : eventKeys) {
                    UpdateEvent({{QStringLiteral("Movement_key"), newKey}}, eventKey);
                }
            }
            CloseWorkDatabase();
        } else {
            complete = false;
        }
        if (complete) {
            // The old file may go only here, after each movement to carry has been copied; until
            // then it is the one place that holds them.
            QFile::remove(old);
        } else {
            Report(QStringLiteral("Some of the club's movements could not be copied into the new "
                                  "library; the old library is kept as ") +
                   QDir::toNativeSeparators(old) + QLatin1Char('.'));
        }
    }
    if (oldMoveVersion == 1) {
        RemoveEarliestLayoutFiles();
    }
}
