/*
 * Fills the player tables of the scorer files and moves players between league tables.
 * LoadWlPlayerNumbers makes the seat rows that writeSeat later updates, so it has to come first.
 * Names go two ways: LoadWlPlayerNames puts them into each enabled family's file under
 * Player_number, while LoadBMPlayerDB builds a separate database for the smartphone server under
 * EBU_no. SwapWlLeagueSeats sets the Swapped mark that isSeatSwapDueInDb tests, which keeps a
 * file's finished swap from being found due again.
 */
#include "wireless/SeatsAndNames.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/EventStore.h"
#include "core/FileMoves.h"
#include "core/NameReaders.h"
#include "core/TextHelpers.h"
#include "wireless/RoundData.h"
#include "wireless/ScorerAccess.h"
#include "wireless/ScorerDatabase.h"
#include "wireless/ScorerFamilies.h"
#include "wireless/ScorerPrograms.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <array>

namespace {
// Names are cut to these lengths before they are stored: one of 24 characters keeps its first 18
// in a Bridgemate file and stays whole in the others.
constexpr int kNameLength = 45;
constexpr int kBridgemateNameLength = 18;

QString fullName(const QString& firstname, const QString& surname) {
    return firstname + QLatin1Char(' ') + surname;
}

struct Seat {
    QString number;
    QString name;
};

// Numbers (and names where the family keeps them) of two seats of a table, in seat-letter order.
std::array<Seat, 2> readSeats(int family, int sectionId, int table, const QString& first,
                              const QString& second) {
    // The query's sort order, not the order of the arguments, decides the slots: E before W, N
    // before S, as SwapWlLeagueSeats expects. After a failed query both seats are left with empty
    // strings.
    std::array<Seat, 2> seats;
    // BridgePad's seats are read and written without a name, so their Seat.name stays empty.
    const bool withNames = family != BridgepadDb;
    auto query =
        DbSelect(QStringLiteral(
                     "select [Number],%1[Direction] from PlayerNumbers where [Section]=? "
                     "and [Table]=? and ([Direction]=? or [Direction]=?) order by [Direction] asc")
                     .arg(withNames ? QStringLiteral("[Name],") : QString()),
                 family, {sectionId, table, first, second});
    for (size_t i = 0; query && i < seats.size() && query->next(); ++i) {
        seats[i].number = query->value(0).toString();
        seats[i].name = withNames ? query->value(1).toString() : QString();
    }
    return seats;
}

void writeSeat(int family, int sectionId, int table, const QString& direction, const Seat& seat) {
    // Processed becomes 1 along with the new values, because a row with 0 is what
    // isSeatSwapDueInDb counts as still waiting.
    const QString sql =
        family == BridgepadDb
            ? QStringLiteral(
                  "update PlayerNumbers set [Number]=?,Processed=1  where [Section]=? and "
                  "[Table]=? "
                  "and [Direction]=?")
            : QStringLiteral(
                  "update PlayerNumbers set [Number]=?,[Name]=?,Processed=1,Updated=1  where "
                  "[Section]=? and [Table]=? and [Direction]=?");
    // The values must follow the order of the question marks: number, name except for BridgePad,
    // then section, table and direction.
    SqlParams params{seat.number};
    if (family != BridgepadDb) {
        params << seat.name;
    }
    params << sectionId << table << direction;
    ExecuteWlSqlLocked(sql, params, family);
}

bool isSeatSwapDueInDb(int sectionId, int table, int family) {
    if (DbScalar(QStringLiteral("select [Swapped] from [Tables] where [Section]=? and [Table]=?"),
                 family, {sectionId, table})
            .value_or(0)
            .toInt() != 0) {
        return false;
    }
    // For table 3 this counts the unprocessed rows of tables 3 and 4, and the swap is due only at
    // 0. A count that cannot be read falls back to 1, not due, whereas an unreadable Swapped above
    // counts as not yet swapped.
    return DbScalar(
               QStringLiteral("select Count(*) from [PlayerNumbers] where [Section]=? and "
                              "(([Table]=? and [Processed]=0) or ([Table]=? and [Processed]=0))"),
               family, {sectionId, table, table + 1})
               .value_or(1)
               .toInt() == 0;
}

void reportPlayerDbError(const QString& reason) {
    ReportError(QStringLiteral("LoadBMPlayerDB"), AppError{reason, 0});
}

// Fills the fresh player-name database at path; false with the reason when a step failed.
bool fillPlayerDatabase(const QString& path, QString* reason) {
    const QString connection = QStringLiteral("vs_bmplayerdb");
    bool filled = false;
    {
        // The handle and its queries live inside this block, because Qt wants none of them left
        // when removeDatabase is called for the connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (!db.open()) {
            *reason = db.lastError().text();
        } else {
            // Rows and indexes go into one transaction: a failure undoes them together, and SQLite
            // need not sync to disk for every row.
            db.transaction();
            QSqlQuery insert(db);
            insert.prepare(QStringLiteral(
                "insert into PlayerNameDatabase ([ID],[Name],strID) values (?,?,?)"));
            filled = true;
            for (const NameRecord& name : GetNames(gCurrentClubKey, QStringLiteral("EBU_no asc"))) {
                const QString number = name.EBU_no.trimmed();
                // A person without a numeric EBU_no is passed over and does not make the whole
                // load fail.
                if (number.isEmpty() || !IsSignedDigits(number)) {
                    continue;
                }
                // Both ID and strID are taken from this number, so they agree: "00123" is stored
                // as 123 and "123", without the leading zeros.
                const qint32 id = qint32(number.toLongLong());
                insert.addBindValue(id);
                insert.addBindValue(fullName(name.Firstname, name.Surname).left(kNameLength));
                insert.addBindValue(QString::number(id));
                if (!insert.exec()) {
                    *reason = insert.lastError().text();
                    filled = false;
                    break;
                }
            }
            QSqlQuery index(db);
            // The indexes are not tried after a failed insert, so reason still holds the insert's
            // error; an empty reason further down points to an index statement.
            filled =
                filled &&
                index.exec(QStringLiteral("Create Index IDIndex on PlayerNameDatabase(ID)")) &&
                index.exec(QStringLiteral("Create Index strIDIndex on PlayerNameDatabase(strID)"));
            if (filled) {
                filled = db.commit();
            } else {
                if (reason->isEmpty()) {
                    *reason = index.lastError().text();
                }
                db.rollback();
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return filled;
}
}  // namespace

void LoadWlPlayerNumbers(qint64 eventKey, int sectionId) {
    // Four rows a table: 7 tables give 28 rows in each enabled file. Only the seat itself is
    // written here, without number or name.
    const int tables = GetWlTableCount(eventKey);
    for (int family : EnabledWlFamilies()) {
        for (int table = 1; table <= tables; ++table) {
            for (const char* direction : {"N", "S", "E", "W"}) {
                ExecuteCommand(
                    QStringLiteral(
                        "insert into PlayerNumbers ([Section],[Table],[Direction]) values (?,?,?)"),
                    family, true, {sectionId, table, QString::fromLatin1(direction)});
            }
        }
    }
}

void LoadWlPlayerNames() {
    for (const NameRecord& name : GetNames(gCurrentClubKey, QStringLiteral("Player_number asc"))) {
        InsertWlPlayerName(name.Player_number, name.Firstname, name.Surname);
    }
}

void InsertWlPlayerName(int playerNumber, const QString& firstname, const QString& surname) {
    const QString name = fullName(firstname, surname);
    for (int family : EnabledWlFamilies()) {
        ExecuteCommand(
            QStringLiteral("insert into PlayerNames ([ID],[Name],strID) values (?,?,?)"), family,
            true,
            {playerNumber, name.left(family == BridgemateDb ? kBridgemateNameLength : kNameLength),
             QString::number(playerNumber)});
    }
}

QString ScorerPlayerDatabasePath() {
    return GetSmartphoneServerFolder() + QStringLiteral("BMplayerDB.mdb");
}

void LoadBMPlayerDB() {
    // Stopped first so that the server does not hold the database while it is replaced. The result
    // is not looked at: if the server goes on running, the new file is still made and the commit
    // below decides. Nothing here starts the server again.
    StopWlProgram(GetScorerFamily(SmartphoneDb).program);
    const QString target = ScorerPlayerDatabasePath();
    QDir().mkpath(GetSmartphoneServerFolder());
    // Made and filled beside the database the server reads, which it replaces only whole.
    WholeFileWrite write(target);
    QString reason;
    // A failed template copy skips the filling, and returning without a commit leaves the present
    // database in place.
    if (!MakeFromTemplate(QStringLiteral("cleanbmplayerdb.mdb"), write.partPath(), &reason) ||
        !fillPlayerDatabase(write.partPath(), &reason)) {
        reportPlayerDbError(reason);
        return;
    }
    if (!write.commit()) {
        reportPlayerDbError(
            QStringLiteral("%1 cannot be replaced.").arg(QDir::toNativeSeparators(target)));
    }
}

void LoadWlEvents(qint64 eventKey, int sectionId) {
    QString name;
    QString date;
    GetEventInfo(eventKey, name, date, QStringLiteral("1"));
    // The first ten characters are read as yyyy-MM-dd and written as dd/MM/yy; text that is no
    // such date gives an empty string.
    const QString shortDate =
        QDate::fromString(date.left(10), Qt::ISODate).toString(QStringLiteral("dd/MM/yy"));
    for (int family : EnabledWlFamilies()) {
        AppError error;
        // A failed insert is reported for its family, and the loop goes on to the next one.
        if (!Db::execCommand(
                family,
                QStringLiteral("insert into [Events] ([ID],Event_key,Section_key,Event_date) "
                               "values (?,?,?,?)"),
                SqlParams{sectionId, eventKey, sectionId, shortDate}, &error)) {
            ReportError(QStringLiteral("LoadWlEvents"), error);
        }
    }
}

bool IsBoardsDealtAtTable(qint64 eventKey) {
    return GetEventValue(eventKey, QStringLiteral("Boards_dealt_at_table")).toInt() == 1 &&
           IsPairsEvent(eventKey);
}

bool IsWlSeatSwapDue(int sectionId, int table) {
    bool due = false;
    for (int family : EnabledWlFamilies()) {
        due = isSeatSwapDueInDb(sectionId, table, family);
    }
    return due;
}

void SwapWlLeagueSeats(int sectionId, int table) {
    const int next = table + 1;
    for (int family : EnabledWlFamilies()) {
        // Both pairs are read before the first write, since the writes go over these same rows.
        // Called for table 3, E/W of 3 move to N/S of 4 and N/S of 4 to E/W of 3, while N/S of 3
        // and E/W of 4 keep their seats.
        const auto eastWest =
            readSeats(family, sectionId, table, QStringLiteral("E"), QStringLiteral("W"));
        const auto northSouth =
            readSeats(family, sectionId, next, QStringLiteral("N"), QStringLiteral("S"));
        // Ordered by seat letter: E before W, N before S.
        writeSeat(family, sectionId, next, QStringLiteral("N"), eastWest[0]);
        writeSeat(family, sectionId, next, QStringLiteral("S"), eastWest[1]);
        writeSeat(family, sectionId, table, QStringLiteral("E"), northSouth[0]);
        writeSeat(family, sectionId, table, QStringLiteral("W"), northSouth[1]);
        // Both tables are marked as swapped, because a second swap would send the two pairs back.
        for (int marked : {table, next}) {
            ExecuteCommand(
                QStringLiteral("update [Tables] set [Swapped]=1 where [Section]=? and [Table]=?"),
                family, true, {sectionId, marked});
        }
    }
}
