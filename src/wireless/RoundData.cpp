/*
 * Fills a section's Tables and RoundData rows in the file of every enabled family, so that the
 * scorer programs know each table's pairs and boards round by round. A pairs event takes its
 * rounds from the movement array; other events have them worked out from the travellers in the
 * scoring database. The writers only insert, so a section that already has rows must be cleared
 * first, as the rewrite does inside one transaction. The two questions for the highest round read
 * the first enabled family's file alone.
 */
#include "wireless/RoundData.h"

#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/EventStore.h"
#include "wireless/ScorerDatabase.h"
#include "wireless/ScorerFamilies.h"
#include "wireless/SectionRows.h"

#include <QStringList>

namespace {
const QString kInsertRound = QStringLiteral(
    "insert into RoundData ([Section],[Table],[Round],NSPair,EWPair,LowBoard,HighBoard) values "
    "(?,?,?,?,?,?,?)");

// The values are bound by position, so their order must follow the column list of kInsertRound.
void insertRound(int family, int sectionId, int table, int round, int ns, int ew, int low,
                 int high) {
    ExecuteCommand(kInsertRound, family, true, {sectionId, table, round, ns, ew, low, high});
}
}  // namespace

namespace {
struct MissingPairOrRover {
    int number = 0;  // 0: neither
    bool missingPair = true;
    int firstEmptyTable = 0;
    int tables = 0;
};

// One lookup serves both callers: the number says whether there is a missing pair or a rover, and
// the flag tells the two apart. The direction and sit-out are filled in by the call but not passed
// on.
MissingPairOrRover missingPairOrRover(qint64 eventKey) {
    MissingPairOrRover m;
    int sitOut = 0;
    QString direction;
    m.number = GetMissingPairInfo(eventKey, m.missingPair, m.firstEmptyTable, direction, sitOut);
    m.tables = GetEventValue(eventKey, QStringLiteral("No_of_tables")).toInt();
    return m;
}
}  // namespace

// With 7 tables a rover gives 8, while a missing pair, or neither, leaves 7.
int GetWlTableCount(qint64 eventKey) {
    const MissingPairOrRover m = missingPairOrRover(eventKey);
    return m.number > 0 && !m.missingPair ? m.tables + 1 : m.tables;
}

// The empty table counts only when it lies within 1 to the event's tables; any other number gives
// 0, as does a rover.
int FindSitoutTable(qint64 eventKey) {
    const MissingPairOrRover m = missingPairOrRover(eventKey);
    return m.number > 0 && m.missingPair && m.firstEmptyTable >= 1 && m.firstEmptyTable <= m.tables
               ? m.firstEmptyTable
               : 0;
}

void WriteWlTables(qint64 eventKey, int clientId, int sectionId, int updateFromRound) {
    const int tables = GetWlTableCount(eventKey);
    for (int family : EnabledWlFamilies()) {
        for (int table = 1; table <= tables; ++table) {
            // Five values are bound and the rest are fixed starting values, so a table written
            // again begins anew at round 0 and board 0. The section id is bound twice, as Section
            // and as Group.
            ExecuteCommand(
                QStringLiteral(
                    "insert into Tables ([Section],[Table],ComputerID,[Status],LogOnOff,"
                    "FreeInput,CurrentRound,CurrentBoard,UpdateFromRound,[Group],Swapped) "
                    "values (?,?,?,0,2,0,0,0,?,?,0)"),
                family, true, {sectionId, table, clientId, updateFromRound, sectionId});
        }
    }
}

void WriteWlRoundData(qint64 eventKey, int sectionId) {
    for (int family : EnabledWlFamilies()) {
        WriteWlRoundDataForDb(eventKey, sectionId, family);
    }
}

void WriteWlRoundDataForDb(qint64 eventKey, int sectionId, int family) {
    if (IsPairsEvent(eventKey)) {
        WriteRoundDataFromMovement(sectionId, GetBoardsPerRound(eventKey),
                                   GetEventMovement(eventKey), family);
    } else {
        WriteRoundDataFromTravellers(eventKey, sectionId, family);
    }
}

// Rounds and tables count from 1, as the rows written do, and every cell of the movement gives a
// row, even one without boards.
void WriteRoundDataFromMovement(int sectionId, int boardsPerRound, const MovementArray& movement,
                                int family) {
    for (int round = 1; round <= movement.rows(); ++round) {
        for (int table = 1; table <= movement.cols(); ++table) {
            const MovementCell& cell = movement.at(round, table);
            // Set numbers count from 1: set 3 with 4 boards a round gives boards 9 to 12. A cell
            // without a set gets 0 and 0 rather than a range below board 1.
            const bool hasSet = cell.Set_no > 0;
            insertRound(family, sectionId, table, round, cell.Pair_NS, cell.Pair_EW,
                        hasSet ? (cell.Set_no - 1) * boardsPerRound + 1 : 0,
                        hasSet ? cell.Set_no * boardsPerRound : 0);
        }
    }
}

// For 10 boards and 4 a round the list is "1,5,9". Zero or less in either number gives an empty
// string; without that test a step of 0 would never end the loop.
QString GetFirstBoardsList(int boards, int boardsPerRound) {
    if (boards <= 0 || boardsPerRound <= 0) {
        return QString();
    }
    QStringList firsts;
    for (int board = 1; board <= boards; board += boardsPerRound) {
        firsts << QString::number(board);
    }
    return firsts.join(QLatin1Char(','));
}

// Asks only for the first board of each round's set, so that each traveller line found stands for
// a table's whole round rather than one board of it. With no boards to ask for, nothing is
// written.
void WriteRoundDataFromTravellers(qint64 eventKey, int sectionId, int family) {
    const int boardsPerRound = GetBoardsPerRound(eventKey);
    const QString list = GetFirstBoardsList(GetNoOfBoards(eventKey, 0), boardsPerRound);
    if (list.isEmpty()) {
        return;
    }
    // The event key goes in first because its placeholder comes before those of the boards, which
    // get one mark each.
    SqlParams params{eventKey};
    QStringList marks;
    for (const QString& board : list.split(QLatin1Char(','))) {
        params << board.toInt();
        marks << QStringLiteral("?");
    }
    auto query = DbSelect(
        QStringLiteral("select Board_no,Table_no,Round_no,Pair_NS,Pair_EW from tblTravellers "
                       "where Event_key = ? and Board_no in(") +
            marks.join(QLatin1Char(',')) +
            QStringLiteral(") order by Board_no asc, Round_no asc, Table_no asc"),
        ScoreDb, params);
    while (query && query->next()) {
        const int board = query->value(0).toInt();
        // The last board follows from the first: board 5 with 4 a round gives 5 to 8.
        insertRound(family, sectionId, query->value(1).toInt(), query->value(2).toInt(),
                    query->value(3).toInt(), query->value(4).toInt(), board,
                    board + boardsPerRound - 1);
    }
}

// The transaction opens before the first delete and is committed after the last write, so the old
// rows and their replacements belong to one change in each file. Each delete must come before its
// insert, or the section would hold both sets of rows.
void RewriteWlRoundData(qint64 eventKey, int clientId, int sectionId, int updateFromRound) {
    WlSetUpTransaction transaction;
    ExecuteWlCommand(QStringLiteral("delete from [RoundData] where [Section] = ?"), {sectionId});
    WriteWlRoundData(eventKey, sectionId);
    ExecuteWlCommand(QStringLiteral("delete from [Tables] where [Section] = ?"), {sectionId});
    WriteWlTables(eventKey, clientId, sectionId, updateFromRound);
    WriteSection(eventKey, sectionId);
    transaction.commit();
}

int GetBpMaxRound(int sectionId) {
    const QString sql = QStringLiteral("select max([Round]) from ReceivedData where [Section]=?");
    // No enabled family and a query without an answer end alike: logged, with 1 returned.
    const int family = FirstEnabledWlFamily();
    const auto highest = family == 0 ? std::nullopt : DbScalar(sql, family, {sectionId});
    if (!highest) {
        WriteLog(QStringLiteral(" GetBpMaxRound failed, strSelect= ") + sql);
        return 1;
    }
    // A max over no rows is null, which means that nothing has been received yet rather than that
    // the query failed.
    return highest->isNull() ? 1 : highest->toInt();
}

// Takes the same path as GetBpMaxRound but reads the planned rounds instead of those sent in.
int GetBpMaxRounddata(int sectionId) {
    const QString sql = QStringLiteral("select max([Round]) from RoundData where [Section]=?");
    const int family = FirstEnabledWlFamily();
    const auto highest = family == 0 ? std::nullopt : DbScalar(sql, family, {sectionId});
    if (!highest) {
        WriteLog(QStringLiteral(" GetBpMaxRounddata failed, strSelect= ") + sql);
        return 1;
    }
    return highest->isNull() ? 1 : highest->toInt();
}
