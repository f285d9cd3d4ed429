// SQLite files from elsewhere (a transfer file a club was sent, a scorer file the tables'
// programs write too, a backup to be restored) are outside input down to their schema: a view
// can make rows without end, a trigger runs on every write the program makes, a computed column
// or a virtual table computes whatever the file's maker chose on every read, and a file in WAL
// mode keeps its last changes in a file beside it. The program's own databases hold none of
// these. Every connection to such a file goes through here, the table server's too.
#pragma once

#include <QElapsedTimer>
#include <QString>

struct sqlite3;

// Sets, before the connection reads anything of its file: SQLite's defensive mode, an
// untrusted schema, no extensions, no attached files, no views and no triggers (a statement
// that would read a view fails, a trigger never fires), and values held to a length no file of
// the program needs. These hold even when another program changes the file while it is open.
// False when one of them cannot be set.
bool GuardOutsideConnection(sqlite3* db);

// Why the file open on the guarded connection must not be read: it holds a view, a trigger, a
// virtual table or a computed column, or its last changes lie in a write-ahead log beside it
// that this connection would not read. Read from the file's header and schema only, never from
// a row. Empty when there is no such reason.
QString OutsideSchemaFault(sqlite3* db, const QString& path);

// Bounds on a check that reads the rows of a file from elsewhere (its integrity, its values):
// the work and the time scaled to the file's size, and the memory SQLite may take while it runs,
// so that no file, however it is made, holds the program for long or takes its memory. A
// statement past a bound fails; exceeded() then tells so. The memory bound is SQLite's heap
// limit, which is the process's: it is set as room above what SQLite holds when the check
// begins, and put back as it was at the end.
class OutsideCheckBounds {
public:
    OutsideCheckBounds(sqlite3* db, qint64 fileBytes);
    ~OutsideCheckBounds();
    OutsideCheckBounds(const OutsideCheckBounds&) = delete;
    OutsideCheckBounds& operator=(const OutsideCheckBounds&) = delete;

    // True once the check has done more work or taken longer than a file of its size needs, or
    // has run out of the memory allowed.
    bool exceeded() const;

private:
    static int onProgress(void* bounds);

    sqlite3* m_db;
    qint64 m_callsLeft;
    qint64 m_timeAllowedMs;
    QElapsedTimer m_running;
    bool m_workExceeded = false;
    qint64 m_heapLimitBefore;
};
