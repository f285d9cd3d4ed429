/*
 * Writes transfer files and decides whether one from outside may be imported. Writing fills a work
 * file through the WorkDb slot and gives it its final name only once it is complete. Reading goes
 * through CheckTransferFile, which tests in turn that the file exists, is SQLite, has the required
 * tables, holds no oversized value and carries a version in range; the first failure ends the
 * check with a state and a message. OpenTransferFile runs that check before it opens the slot.
 * What differs between kinds of file comes from TransferFileRules.
 */
#include "core/TransferFile.h"

#include "core/Database.h"
#include "core/DatabaseFiles.h"
#include "core/EventStore.h"
#include "core/Files.h"
#include "core/NumberLimits.h"
#include "platform/Db.h"
#include "platform/DbOutsideFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <optional>
#include <utility>

namespace {

// Both version bounds are inclusive: an event file of version 20 is accepted and one of version 19
// is refused as too old.
constexpr int kOldestEventFileVersion = 20;

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

TransferFileCheck refused(TransferFileState state, int version, const QString& message)
{
    return TransferFileCheck{state, version, message};
}

TransferFileCheck notTransferFile(const QString& path, const TransferFileRules& rules)
{
    return refused(TransferFileState::NotTransferFile, 0,
                   QStringLiteral("The file %1 is not a Velloscribe transfer file. Cannot import "
                                  "%2 from it.")
                       .arg(shown(path), rules.itemsName));
}

// Table names are matched without regard to case, as SQLite itself does. A view of that name does
// not count, and a query that fails is taken as a missing table.
bool hasTable(QSqlDatabase& db, const QString& table)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("select count(*) from sqlite_master where type='table' and "
                                 "name=? collate nocase"));
    query.addBindValue(table);
    return query.exec() && query.next() && query.value(0).toInt() > 0;
}

// The item a row of the table belongs to, as a refusal names it ("event", its name, or its key
// when the name cannot be read); the table itself when its rows belong to no item.
std::pair<QString, QString> itemOfRow(QSqlDatabase& db, const TransferFileRules& rules,
                                      const QString& table, qint64 rowId) {
    const QString& itemKey = rules.itemKeyColumn;
    // These names are pasted into the statements, because SQL cannot bind a table or column name,
    // so each must be a plain identifier.
    const bool named = IsSqlIdentifier(itemKey) && IsSqlIdentifier(rules.itemTable) &&
                       IsSqlIdentifier(rules.itemNameColumn) && IsSqlIdentifier(table);
    QSqlQuery key(db);
    key.prepare(QStringLiteral("select %1 from %2 where rowid = ?").arg(itemKey, table));
    key.addBindValue(rowId);
    // The identifier test stands first, so a statement built from an unsuitable name is not
    // executed. It also catches rules that name no item; the refusal then speaks of the table.
    if (!named || !key.exec() || !key.next()) {
        return {QStringLiteral("table"), table};
    }
    const QVariant keyValue = key.value(0);
    QSqlQuery name(db);
    name.prepare(QStringLiteral("select %1 from %2 where %3 = ?")
                     .arg(rules.itemNameColumn, rules.itemTable, itemKey));
    name.addBindValue(keyValue);
    // Only a name stored as text is used. With a missing item, a Null or a number in the name
    // column, the refusal falls back to the key, as in "#12".
    if (name.exec() && name.next() && name.value(0).typeId() == QMetaType::QString) {
        return {rules.itemKind, name.value(0).toString()};
    }
    return {rules.itemKind, QLatin1Char('#') + keyValue.toString()};
}

TransferFileCheck damaged(const QString& path, const TransferFileRules& rules) {
    return refused(TransferFileState::Damaged, 0,
                   QStringLiteral("The file %1 is damaged and cannot be read. Cannot import %2 "
                                  "from it.")
                       .arg(shown(path), rules.itemsName));
}

// The first text or blob longer than the program holds in the tables an import reads, measured
// without loading it; a refusal naming its item, column and length.
std::optional<TransferFileCheck> longValue(QSqlDatabase& db, const QString& path,
                                           const TransferFileRules& rules) {
    for (const QString& table : rules.readTables) {
        bool readable = false;
        const std::optional<LongValue> found =
            FindLongValue(db, table, kLongestStoredValue, &readable);
        // Without this flag, a table that could not be searched would look the same as one without
        // a long value.
        if (!readable) {
            return damaged(path, rules);
        }
        if (found) {
            const QString why = QStringLiteral(
                                    "%1 bytes in %2, more than the %3 that "
                                    "Velloscribe holds")
                                    .arg(found->bytes)
                                    .arg(found->column)
                                    .arg(kLongestStoredValue);
            const auto [kind, name] = itemOfRow(db, rules, table, found->rowId);
            return refused(
                TransferFileState::TooLong, 0,
                QStringLiteral("The file %1 is refused: %2 Cannot import %3 from it.")
                    .arg(shown(path), ItemOfFileRefusal(kind, name, why), rules.itemsName));
        }
    }
    return std::nullopt;
}

// The file's pages are whole and its schema plain when this runs.
TransferFileCheck examine(QSqlDatabase& db, const QString& path, const TransferFileRules& rules)
{
    // The tables come first, so that some other SQLite database is reported as no transfer file
    // rather than as one with a wrong version.
    for (const QString& table : rules.requiredTables) {
        if (!hasTable(db, table)) {
            return notTransferFile(path, rules);
        }
    }
    // before any value is read: the version too could be one huge text
    if (auto refusal = longValue(db, path, rules)) {
        return *refusal;
    }
    // A version that is missing or no number counts as 0, so with a minimum of 20 the file is
    // refused as too old, with "version 0" in the message.
    const int version = ReadStoredVersion(db, rules.versionColumn).value_or(0);
    if (version < rules.minVersion) {
        return refused(TransferFileState::TooOld, version,
                       QStringLiteral("Import file is out of date - version %1. Cannot import "
                                      "%2 from it.")
                           .arg(version)
                           .arg(rules.itemsName));
    }
    if (version > rules.maxVersion) {
        return refused(TransferFileState::TooNew, version,
                       QStringLiteral("This version of Velloscribe is out of date. Please "
                                      "upgrade."));
    }
    return TransferFileCheck{TransferFileState::Readable, version, QString()};
}

}  // namespace

// Reads the first row of tblSystem. The value is taken as text and trimmed, so " 21 " gives 21,
// while "21a", an empty text or a missing table gives nullopt. The column name is pasted into the
// statement and therefore must be an identifier.
std::optional<int> ReadStoredVersion(QSqlDatabase& db, const QString& column)
{
    if (!IsSqlIdentifier(column)) {
        return std::nullopt;
    }
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("select ") + column + QStringLiteral(" from tblSystem")) ||
        !query.next()) {
        return std::nullopt;
    }
    bool ok = false;
    const int version = query.value(0).toString().trimmed().toInt(&ok);
    return ok ? std::optional<int>(version) : std::nullopt;
}

// An existing file at the path is removed first, so the script starts from an empty database. The
// error pointer may be null.
bool CreateTransferFile(const QString& path, const QString& ddl, AppError* error)
{
    if (QFileInfo::exists(path) && !QFile::remove(path)) {
        if (error) {
            *error = AppError{QStringLiteral("The file %1 cannot be replaced.").arg(shown(path)), 0};
        }
        return false;
    }
    return Db::createFromScript(path, ddl, error);
}

bool CreateEventTransferFile(const QString& path, AppError* error)
{
    return CreateTransferFile(path, ScoreSchemaDdl(), error);
}

// The finished path gets the file only after fill has succeeded, so a failed write leaves no
// half-filled file under that name. makeBlank must create the file at workPath, and fill must
// write through WorkDb, which is open only while it runs.
bool WriteTransferFile(const QString& workPath, const QString& finishedPath,
                       const std::function<bool(AppError* error)>& makeBlank,
                       const std::function<bool(AppError* error)>& fill, AppError* error)
{
    QDir().mkpath(QFileInfo(workPath).absolutePath());
    if (!makeBlank(error)) {
        return false;
    }
    if (!Db::open(WorkDb, workPath, error)) {
        QFile::remove(workPath);
        return false;
    }
    const bool filled = fill(error);
    // Closed before the file is removed or renamed, since Windows generally refuses both while a
    // file is open.
    Db::close(WorkDb);
    if (!filled) {
        QFile::remove(workPath);
        return false;
    }
    if (!RenameFile(workPath, finishedPath, true)) {
        QFile::remove(workPath);
        if (error) {
            *error = AppError{QStringLiteral("The file %1 could not be made.").arg(shown(finishedPath)), 0};
        }
        return false;
    }
    return true;
}

// The values are matched to the members by position alone, and many are plain strings, so two
// swapped ones would still compile. A table that an event import starts to read has to join the
// longer list, or its values are not measured for length.
TransferFileRules EventTransferFileRules()
{
    return TransferFileRules{
        QStringLiteral("Db_version"),
        kOldestEventFileVersion,
        kCurrentSchemaVersion,
        {QStringLiteral("tblEvent")},
        QStringLiteral("events"),
        {QStringLiteral("tblSystem"), QStringLiteral("tblEvent"), QStringLiteral("tblPlayers"),
         QStringLiteral("tblTravellers"), QStringLiteral("tblRover"), QStringLiteral("tblTeams"),
         QStringLiteral("tblTeamScores"), QStringLiteral("tblSwissTeams")},
        QStringLiteral("event"),
        QStringLiteral("tblEvent"),
        QStringLiteral("Event_Key"),
        QStringLiteral("Description")};
}

TransferFileCheck CheckTransferFile(const QString& path, const TransferFileRules& rules)
{
    if (!QFileInfo(path).isFile()) {
        return refused(TransferFileState::Missing, 0,
                       QStringLiteral("The file %1 does not exist.").arg(shown(path)));
    }
    if (!Db::isSqliteFile(path)) {
        // Takes only the wording from notTransferFile; the state stays NotSqlite, so callers can
        // tell the two cases apart.
        return refused(TransferFileState::NotSqlite, 0, notTransferFile(path, rules).message);
    }
    TransferFileCheck check;
    // The callback fills check by reference, and that result is used only when the examination
    // reports no fault. In the other cases the fault decides what is returned.
    const OutsideFileCheck outside =
        ExamineOutsideFile(path, [&](QSqlDatabase& db) { check = examine(db, path, rules); });
    switch (outside.fault) {
        case OutsideFileFault::None:
            return check;
        case OutsideFileFault::CannotOpen:
            return refused(TransferFileState::Damaged, 0,
                           QStringLiteral("The file %1 cannot be opened: %2")
                               .arg(shown(path), outside.reason));
        case OutsideFileFault::Damaged:
            return damaged(path, rules);
        case OutsideFileFault::Unsafe:
        case OutsideFileFault::TooCostly:
            break;
    }
    // A transfer file this program wrote holds none of what makes a file unsafe.
    return refused(TransferFileState::Unsafe, 0,
                   QStringLiteral("The file %1 is refused: %2. Cannot import %3 from it.")
                       .arg(shown(path), outside.reason, rules.itemsName));
}

// On success the slot stays open and closing it is left to the caller; on a refusal the slot must
// not be read.
TransferFileCheck OpenTransferFile(int slot, const QString& path, const TransferFileRules& rules)
{
    TransferFileCheck check = CheckTransferFile(path, rules);
    if (!check.isReadable()) {
        return check;
    }
    // Read-only from the first open: no statement any reader of the slot runs can change the
    // file, and the check above read it whole, so there is nothing for an open to recover.
    AppError error;
    // Opening and limiting count as one step: a connection without the limit on value length is
    // not handed out.
    const bool opened = OpenOutsideSlot(slot, path, OutsideFileUse::ReadAsItStands, &error) &&
                        LimitValueBytes(Db::connection(slot), kLongestStoredValue);
    if (!opened) {
        // The open may have succeeded and only the limit failed, so the slot is closed in either
        // case.
        Db::close(slot);
        return refused(TransferFileState::Damaged, check.version,
                       QStringLiteral("The file %1 cannot be opened: %2")
                           .arg(shown(path), error.description));
    }
    return check;
}
