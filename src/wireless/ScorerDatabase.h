// The scorer databases of a wireless session: one file per enabled family, numbered by session,
// made from the clean templates; and the event's session ids that name them.
#pragma once

#include "platform/Db.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// The suffix "<n>.bws" of the event's session files, "" when the event is in no session.
QString GetActiveWlDbName(qint64 eventKey);
int GetWlFileNo(qint64 eventKey);
int GetWlSectionId(qint64 eventKey);
// The highest ReceivedData ID already read from the family's file for the event.
qint64 GetWlLastReadId(int family, qint64 eventKey);
// The tblEvent column that keeps it; empty for a code that is no family.
QString GetWlRecDataColumn(int family);

// True when every enabled family's file of the suffix exists. A missing file is logged by name
// and leaves every file where it is: the results the tables wrote into the others are kept.
bool WlFilesExist(const QString& suffix);
bool WlDatabaseExists(qint64 eventKey);
bool WlSessionFilesExist();

// "A" for section 1, "B" for 2 and so on.
QString GetSectionLetter(int sectionId);
// This computer's name as the scorer files' Clients tables know it.
QString GetWlComputerName();

// Those of the tables named that the family's open file lacks, in the order named; the names
// compared as SQLite compares them, without regard to case.
QStringList MissingWlTables(int family, const QStringList& tables);

// Makes the family's file of the suffix afresh from its template, replacing any file of that
// name only once the new one is whole. False with the reason when it cannot be made.
bool MakeWlDatabaseFile(int family, const QString& suffix, QString* reason);
// Makes a database file from a clean template kept with the program (".mdb" names).
bool MakeFromTemplate(const QString& templateName, const QString& target, QString* reason);
// Deletes the files of all three families with that suffix; a missing file is no failure.
void DeleteWlDatabaseFiles(const QString& suffix);
// Opens the enabled families' files of the suffix; they are shared with the scorer programs, so
// a locked file is waited for only briefly.
bool OpenScorerFiles(const QString& suffix);

// One transaction on every enabled family's open file: a set-up is written whole or not at all.
class WlSetUpTransaction {
public:
    WlSetUpTransaction();
    WlSetUpTransaction(const WlSetUpTransaction&) = delete;
    WlSetUpTransaction& operator=(const WlSetUpTransaction&) = delete;
    ~WlSetUpTransaction();
    void commit();

private:
    std::vector<std::unique_ptr<DbTransaction>> m_transactions;
};

// The writes of one poll tick into the scorer files: one transaction per enabled open file,
// taken for writing at once so that the scorer programs' own writes wait for it rather than
// make it fail half-way. The tick commits them only after the score database has kept what it
// read, so that a tick cut short (a kill, a crash, a power cut) leaves the tables' rows unmarked
// and read again, never marked read with their names lost; what is not committed is undone.
class WlTickWrites {
public:
    WlTickWrites();
    WlTickWrites(const WlTickWrites&) = delete;
    WlTickWrites& operator=(const WlTickWrites&) = delete;
    ~WlTickWrites();
    // False when a file is held by its scorer program beyond the wait: the tick is then made
    // at the next one.
    bool begun() const { return m_begun; }
    // The file that could not be taken; empty when every one was.
    const QString& busyFile() const { return m_busyFile; }
    bool commit();

private:
    void rollBack();

    std::vector<int> m_families;
    bool m_begun = true;
    QString m_busyFile;
};
