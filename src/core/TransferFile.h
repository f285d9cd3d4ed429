// Transfer files: SQLite files (".otx") that carry events or library movements between
// installations. This program makes them blank from a schema script and fills them; a file that
// comes from elsewhere is outside input, so it is examined read-only before anything reads it.
#pragma once

#include "platform/AppError.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Makes a blank transfer database at the path from a schema script, replacing any file of that
// name. False with the reason when the old file cannot be removed or the new one made.
bool CreateTransferFile(const QString& path, const QString& ddl, AppError* error);
// The blank event transfer file: every table of the score database, empty, and the one
// tblSystem row carrying this program's schema version.
bool CreateEventTransferFile(const QString& path, AppError* error);

// Writes a transfer file whole: makeBlank makes the blank file at workPath, fill copies the rows
// into it while it is open on the work slot, and it then takes the place of finishedPath. A step
// that fails removes the work file, so finishedPath holds either the whole new file or what it
// held before.
bool WriteTransferFile(const QString& workPath, const QString& finishedPath,
                       const std::function<bool(AppError* error)>& makeBlank,
                       const std::function<bool(AppError* error)>& fill, AppError* error);

// What a kind of transfer file must hold for this program to read it.
struct TransferFileRules {
    QString versionColumn;       // the column of tblSystem that holds the file's version
    int minVersion = 0;          // oldest version this program still reads
    int maxVersion = 0;          // newest version it understands
    QStringList requiredTables;  // tables without which the file is not of this kind
    QString itemsName;           // what the file carries, plural ("events"), for the messages
    // every table an import reads: in a file each must be a plain table, or missing
    QStringList readTables = {};
    // how a refusal names the item a row belongs to: what the item is ("event"), its table, the
    // key column that its rows in every table carry, and its name column
    QString itemKind = {};
    QString itemTable = {};
    QString itemKeyColumn = {};
    QString itemNameColumn = {};
};

// The version a database file states in the column of tblSystem; nullopt when tblSystem, its
// row or a number in it is missing.
std::optional<int> ReadStoredVersion(QSqlDatabase& db, const QString& column);

// Event files: tblSystem.Db_version from 20 to the program's own schema version.
TransferFileRules EventTransferFileRules();

enum class TransferFileState {
    Readable,
    Missing,          // no such file
    NotSqlite,        // not an SQLite database at all (a text file renamed, an empty file)
    Damaged,          // an SQLite header but a file that cannot be read whole (truncated)
    NotTransferFile,  // an SQLite database without the tables of this kind of file
    TooOld,           // version below the rules' minimum; an unreadable version counts as 0
    TooNew,           // written by a newer program
    TooLong,          // a text or blob longer than the program holds
    Unsafe,           // a schema that would run its maker's code (views, triggers, virtual
                      // tables, computed columns), changes kept in a log beside it, or more
                      // work to check than a file of its size needs
};

struct TransferFileCheck {
    TransferFileState state = TransferFileState::Missing;
    int version = 0;  // as read from the file, 0 when it could not be read
    QString message;  // what to tell the user; empty when the file is readable

    bool isReadable() const { return state == TransferFileState::Readable; }
};

// Examines a file without any means of changing it: opened read-only and unchanging on a
// guarded connection of its own (nothing is made beside it, nothing of its schema runs), its
// header, its schema, its pages, its tables, the length of every text and blob in the tables an
// import reads (measured, never loaded whole) and its version checked in that order, within
// bounds of work and memory (see ExamineOutsideFile).
TransferFileCheck CheckTransferFile(const QString& path, const TransferFileRules& rules);

// Checks the file and, when it is readable, opens it on the slot with every write refused and
// every value held to kLongestStoredValue, so that the readers of that slot can take rows from
// it. The slot stays closed otherwise; close an opened one with Db::close (or the slot's own
// close routine).
TransferFileCheck OpenTransferFile(int slot, const QString& path, const TransferFileRules& rules);
