/*
 * Names, checks, builds and opens the scorer files, and groups writes to them. An event's file
 * number gives the name shared by its files in all families, and a new file is built from SQL
 * scripts held in the program's resources. Opening sets how long a write waits for another
 * program, which the transactions then rely on. Each file has a transaction of its own, so a group
 * of writes is committed file by file and not as one whole.
 */
#include "wireless/ScorerDatabase.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/EventStore.h"
#include "core/FileMoves.h"
#include "wireless/ScorerFamilies.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSysInfo>

namespace {
// Long enough for a scorer program to finish its own write, short enough that the scorer
// at the keyboard is not kept waiting.
constexpr int kScorerBusyTimeoutMs = 2000;

// A resource that cannot be opened gives an empty string, which MakeFromTemplate reports as a
// missing template.
QString resourceText(const QString& baseName) {
    QFile file(QStringLiteral(":/wireless/") + baseName + QStringLiteral(".sql"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The DDL of a clean template: its own tables and, for a family's scorer file, the tables all
// three families share.
QString templateScript(const QString& templateName, bool scorerFile) {
    // Only the base name counts: "cleanbmplayerdb.mdb" leads to the script cleanbmplayerdb.sql.
    const QString own = resourceText(QFileInfo(templateName).completeBaseName());
    // Without its own script the result stays empty, so the shared tables alone never pass for a
    // complete template.
    if (own.isEmpty() || !scorerFile) {
        return own;
    }
    return own + QLatin1Char('\n') + resourceText(QStringLiteral("scorertables"));
}
}  // namespace

// More than a lookup: it also stores the number as the system's active one. File number 12 gives
// "12.bws"; 0 gives an empty name and leaves the stored number as it was.
QString GetActiveWlDbName(qint64 eventKey) {
    const int fileNo = GetWlFileNo(eventKey);
    if (fileNo == 0) {
        return QString();
    }
    UpdateSystem({{QStringLiteral("Active_wireless_db_no"), fileNo}});
    return QString::number(fileNo) + QStringLiteral(".bws");
}

int GetWlFileNo(qint64 eventKey) {
    return GetEventValue(eventKey, QStringLiteral("Bridgepad_file_no")).toInt();
}

int GetWlSectionId(qint64 eventKey) {
    return GetEventValue(eventKey, QStringLiteral("Bridgepad_section_id")).toInt();
}

// A family without a column gives 0, the same as an event for which nothing has been read.
qint64 GetWlLastReadId(int family, qint64 eventKey) {
    const QString column = GetWlRecDataColumn(family);
    return column.isEmpty() ? 0 : GetEventValue(eventKey, column).toLongLong();
}

QString GetWlRecDataColumn(int family) {
    switch (family) {
    case BridgepadDb:
        return QStringLiteral("Bridgepad_recdata_id");
    case BridgemateDb:
        return QStringLiteral("Bridgemates_recdata_id");
    case SmartphoneDb:
        return QStringLiteral("Smartphones_recdata_id");
    default:
        return QString();
    }
}

// Goes on after a missing file so that each one is logged. With no family enabled it returns true.
bool WlFilesExist(const QString& suffix) {
    bool complete = true;
    for (int family : EnabledWlFamilies()) {
        const QString path = WlFilePath(family, suffix);
        if (!QFileInfo::exists(path)) {
            WriteLog(QStringLiteral(" WlFilesExist, scorer file missing: ") +
                     QDir::toNativeSeparators(path));
            complete = false;
        }
    }
    return complete;
}

// Asking this also makes the event's file number the active one, through GetActiveWlDbName.
bool WlDatabaseExists(qint64 eventKey) {
    const QString suffix = GetActiveWlDbName(eventKey);
    return !suffix.isEmpty() && WlFilesExist(suffix);
}

// Uses the number kept in the system values, not an event's, and leaves the active number alone.
bool WlSessionFilesExist() {
    return WlFilesExist(GetSystemValue(QStringLiteral("Bridgepad_db_no")) + QStringLiteral(".bws"));
}

QString GetSectionLetter(int sectionId) {
    // Section 1 gives A and 2 gives B; the sum yields letters only for ids 1 to 26.
    return QString(QChar(u'A' + sectionId - 1));
}

// AddWlClient stores this text and GetWlClientId searches for it, so both must get it from here.
QString GetWlComputerName() {
    return QSysInfo::machineHostName().trimmed();
}

QStringList MissingWlTables(int family, const QStringList& tables) {
    QStringList present;
    // A file that cannot be asked lacks nothing that can be named; its reading says what fails.
    if (!DbReadRows(QStringLiteral("select name from sqlite_master where type='table'"), family, {},
                    [&](const DbRow& row) { present << row.text(0); })) {
        return {};
    }
    QStringList missing;
    for (const QString& table : tables) {
        // SQLite takes table names without regard to case, so the comparison does too.
        if (!present.contains(table, Qt::CaseInsensitive)) {
            missing << table;
        }
    }
    return missing;
}

// The reason must point to a string, since each failure writes to it; on success it is left
// untouched.
bool MakeFromTemplate(const QString& templateName, const QString& target, QString* reason) {
    // The player database is the one template that gets no shared scorer tables.
    const QString ddl =
        templateScript(templateName, templateName != QLatin1String("cleanbmplayerdb.mdb"));
    if (ddl.isEmpty()) {
        *reason = QStringLiteral("The template %1 is missing.").arg(templateName);
        return false;
    }
    // Built beside the target and moved over it whole, so that a failure never leaves the old
    // file half replaced.
    WholeFileWrite write(target);
    // Clears away a part file left by an earlier attempt, so that the script starts on a new file.
    QFile::remove(write.partPath());
    AppError error;
    if (!Db::createFromScript(write.partPath(), ddl, &error)) {
        *reason = error.description;
        return false;
    }
    if (!write.commit()) {
        *reason = QStringLiteral("%1 cannot be replaced.").arg(QDir::toNativeSeparators(target));
        return false;
    }
    return true;
}

bool MakeWlDatabaseFile(int family, const QString& suffix, QString* reason) {
    QDir().mkpath(gWlDatabaseFolder);
    return MakeFromTemplate(GetScorerFamily(family).templateName, WlFilePath(family, suffix),
                            reason);
}

void DeleteWlDatabaseFiles(const QString& suffix) {
    // Goes through all three families rather than the enabled ones, so the file of a family
    // switched off since is deleted too.
    for (int family : {int(BridgepadDb), int(BridgemateDb), int(SmartphoneDb)}) {
        QFile::remove(WlFilePath(family, suffix));
    }
}

bool OpenScorerFiles(const QString& suffix) {
    if (!OpenWlDatabase(suffix)) {
        return false;
    }
    // SQLite keeps the busy timeout with the connection, not in the file, so it has to be set
    // again after every opening.
    for (int family : EnabledWlFamilies()) {
        QSqlQuery pragma(Db::connection(family));
        pragma.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(kScorerBusyTimeoutMs));
    }
    return true;
}

// Starts a transaction on each enabled family's open file; a closed one is passed over.
WlSetUpTransaction::WlSetUpTransaction() {
    for (int family : EnabledWlFamilies()) {
        if (Db::isOpen(family)) {
            m_transactions.push_back(std::make_unique<DbTransaction>(family));
        }
    }
}

WlSetUpTransaction::~WlSetUpTransaction() = default;

void WlSetUpTransaction::commit() {
    for (auto& transaction : m_transactions) {
        transaction->commit();
    }
}

// BEGIN IMMEDIATE claims the right to write at once, so a busy file shows up before anything is
// written rather than halfway through. The first refusal ends the loop and its file name is kept;
// files begun before it stay listed until rollBack or the destructor undoes them.
WlTickWrites::WlTickWrites() {
    for (int family : EnabledWlFamilies()) {
        if (!Db::isOpen(family)) {
            continue;
        }
        QSqlQuery begin(Db::connection(family));
        if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
            m_begun = false;
            m_busyFile = QFileInfo(Db::filePath(family)).fileName();
            break;
        }
        m_families.push_back(family);
    }
}

WlTickWrites::~WlTickWrites() {
    rollBack();
}

// A file that cannot be committed is rolled back while the others still go ahead, so false means
// that at least one file lacks its writes, not that all do.
bool WlTickWrites::commit() {
    bool committed = true;
    for (int family : m_families) {
        QSqlQuery query(Db::connection(family));
        if (!query.exec(QStringLiteral("COMMIT"))) {
            // The error is logged before the same query runs ROLLBACK, which would replace it.
            WriteLog(QStringLiteral(" WlTickWrites - not committed: ") + Db::filePath(family),
                     AppError{query.lastError().text(), 0});
            query.exec(QStringLiteral("ROLLBACK"));
            committed = false;
        }
    }
    // With the list empty, the destructor's rollBack finds nothing to undo.
    m_families.clear();
    return committed;
}

// A file closed in the meantime is skipped, and a second call does nothing because the list has
// been cleared.
void WlTickWrites::rollBack() {
    for (int family : m_families) {
        if (Db::isOpen(family)) {
            QSqlQuery(Db::connection(family)).exec(QStringLiteral("ROLLBACK"));
        }
    }
    m_families.clear();
}
