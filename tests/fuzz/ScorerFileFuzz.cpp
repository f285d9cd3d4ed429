// The smartphone family's scorer file as the control panel's poll reads it into the event's
// travellers: the rows of a file the program made, holding a result for every line of a
// four-table Mitchell, changed by the input (or the file's bytes themselves; see
// WriteReceivedFile). Whatever the poll takes must be a result of the game on its own line,
// scored as the Laws score it.
#include "FuzzClub.h"
#include "FuzzSupport.h"
#include "SqliteRowChanges.h"

#include "../results/GameRules.h"
#include "core/AppContext.h"
#include "core/ConstantTables.h"
#include "core/Database.h"
#include "wireless/ReceivedResults.h"
#include "wireless/ScorerDatabase.h"
#include "wireless/ScorerFamilies.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>

namespace {
// Also the number of rounds, so the session has 4 * 4 * 2 = 32 traveller lines.
constexpr int kTables = 4;
constexpr int kBoardsPerRound = 2;
constexpr int kSection = 1;
const QString kSuffix = QStringLiteral("1.bws");

struct Seat {
    int ns;
    int ew;
    int firstBoard;
};

// Table t, round r: N/S pair t stays, E/W pair moves up a table and the boards down a set.
Seat seatOf(int table, int round) {
    // Adding 2 * kTables keeps the left side of % from going negative when the round is above the
    // table. Table 1 in round 2 gives (1 - 2 + 8) % 4 = 3, so its boards start at 3 * 2 + 1 = 7,
    // and its E/W pair is (1 + 2 - 2) % 4 + 1 = 2.
    const int set = (table - round + 2 * kTables) % kTables;
    return {table, (table + round - 2) % kTables + 1, set * kBoardsPerRound + 1};
}

struct Session {
    qint64 eventKey = 0;
    QString written;  // the scorer file with a result for every line, as a table wrote them
};

// Runs once per process, through the static in the target. The club's settings and the event go in
// before the scorer file is made; then one loop writes each traveller line and its received row
// from the same Seat, so both agree on table, round, board and pairs. A check that fails here
// aborts, as every later input would rest on the result.
Session makeSession() {
    Session s;
    BuildConstantTables();
    FuzzCheck(UpdateClub({{QStringLiteral("Club_scoring"), 1},
                          {QStringLiteral("Enable_bridgepads"), 0},
                          {QStringLiteral("Enable_bridgemates"), 0},
                          {QStringLiteral("Enable_smartphones"), 1}},
                         gCurrentClubKey),
              "the club scores at the tables with phones");
    gWlDatabaseFolder = gClubFolder + QStringLiteral("/BridgePad/");
    QDir().mkpath(gWlDatabaseFolder);
    const auto key = DbInsert(QStringLiteral("tblEvent"),
                              {{QStringLiteral("Club_key"), gCurrentClubKey},
                               {QStringLiteral("Description"), QStringLiteral("Club Pairs")},
                               {QStringLiteral("Event_Date"), QStringLiteral("2026-03-05")},
                               {QStringLiteral("Event_qual"), QStringLiteral("Pairs")},
                               {QStringLiteral("Winners"), QStringLiteral("Two")},
                               {QStringLiteral("Use_wireless"), 1},
                               {QStringLiteral("Movement_defined"), 1},
                               {QStringLiteral("Movement_type"), QStringLiteral("Mitchell")},
                               {QStringLiteral("No_of_tables"), kTables},
                               {QStringLiteral("No_of_rounds"), kTables},
                               {QStringLiteral("Boards_per_round"), kBoardsPerRound},
                               {QStringLiteral("No_of_boards"), kTables * kBoardsPerRound},
                               {QStringLiteral("Bridgepad_section_id"), kSection}},
                              ScoreDb);
    FuzzCheck(key.has_value(), "the event is made");
    s.eventKey = *key;
    QString reason;
    FuzzCheck(MakeWlDatabaseFile(SmartphoneDb, kSuffix, &reason) && OpenScorerFiles(kSuffix),
              "the scorer file is made");
    // Columns in the order of [NS/EW], Contract, Result and LeadCard below. The fourth row is a
    // passed-out board, with no declarer, result or lead.
    static const char* const results[][4] = {{"N", "4S", "=", "SK"},   {"E", "3NT", "-1", "H10"},
                                             {"S", "2HX", "+1", "DA"}, {"", "PASS", "", ""},
                                             {"W", "6CXX", "=", "C2"}, {"N", "1NT", "+2", "S4"}};
    int next = 0;
    for (int round = 1; round <= kTables; ++round) {
        for (int table = 1; table <= kTables; ++table) {
            const Seat seat = seatOf(table, round);
            for (int board = seat.firstBoard; board < seat.firstBoard + kBoardsPerRound; ++board) {
                FuzzCheck(DbInsert(QStringLiteral("tblTravellers"),
                                   {{QStringLiteral("Event_Key"), s.eventKey},
                                    {QStringLiteral("Board_no"), board},
                                    {QStringLiteral("Table_no"), table},
                                    {QStringLiteral("Round_no"), round},
                                    {QStringLiteral("Pair_NS"), seat.ns},
                                    {QStringLiteral("Pair_EW"), seat.ew}},
                                   ScoreDb)
                              .has_value(),
                          "the traveller lines are made");
                // The counter runs on across rounds and tables, so the 32 lines go through the six
                // results five times and take the first two once more.
                const auto* r = results[next++ % std::size(results)];
                FuzzCheck(
                    ExecuteCommand(
                        QStringLiteral("insert into ReceivedData ([Section],[Table],Round,Board,"
                                       "PairNS,PairEW,[NS/EW],Contract,Result,LeadCard,Remarks,"
                                       "Erased) values (?,?,?,?,?,?,?,?,?,?,'',0)"),
                        SmartphoneDb, true,
                        {kSection, table, round, board, seat.ns, seat.ew, QLatin1String(r[0]),
                         QLatin1String(r[1]), QLatin1String(r[2]), QLatin1String(r[3])}),
                    "the received rows are written");
            }
        }
    }
    // The connection is closed before the copy, so that the file is not copied while still open
    // for writing.
    CloseWlDatabase();
    s.written = gClubFolder + QStringLiteral("/written.bws");
    QFile::remove(s.written);
    FuzzCheck(QFile::copy(WlFilePath(SmartphoneDb, kSuffix), s.written), "the scorer file is kept");
    return s;
}

// Board 5 has index 4, NS, so N and S are vulnerable there and E and W are not; board 17 starts
// the cycle again. The board must be at least 1, as board 0 would index -1. A declarer other than
// N or S counts as E/W, so checkLines tests the declarer first.
bool vulnerable(int board, const QString& declarer) {
    static const char* cycle[16] = {"None", "NS",  "EW",   "All", "NS",  "EW",   "All", "None",
                                    "EW",   "All", "None", "NS",  "All", "None", "NS",  "EW"};
    const QString vul = QLatin1String(cycle[(board - 1) % 16]);
    const bool ns = declarer == QLatin1String("N") || declarer == QLatin1String("S");
    return vul == QLatin1String("All") || vul == (ns ? QLatin1String("NS") : QLatin1String("EW"));
}

// Every line keeps its board, table, round and pairs, and a line given a contract holds a
// result of the game scored as the Laws score it.
void checkLines(qint64 eventKey) {
    // A pass or an empty text does not match, and then the line's score goes unchecked. 2HX is
    // captured as 2, H and X; the length of the last part, 0 to 2, is what LawsScore gets.
    static const QRegularExpression contract(QStringLiteral("^([1-7])(C|D|H|S|NT)(X{0,2})$"),
                                             QRegularExpression::CaseInsensitiveOption);
    auto query = DbSelect(QStringLiteral("select Board_no, Table_no, Round_no, Pair_NS, Pair_EW, "
                                         "Contract, Declarer, Result_tricks, NS_score, EW_score, "
                                         "Average from tblTravellers where Event_Key = ?"),
                          ScoreDb, {eventKey});
    int lines = 0;
    while (query && query->next()) {
        ++lines;
        const int board = query->value(0).toInt();
        const Seat seat = seatOf(query->value(1).toInt(), query->value(2).toInt());
        // The seat is worked out again from the line's own table and round, so a pair or board
        // that has moved to another line shows as a mismatch.
        FuzzCheck(query->value(3).toInt() == seat.ns && query->value(4).toInt() == seat.ew &&
                      board >= seat.firstBoard && board < seat.firstBoard + kBoardsPerRound,
                  "a line keeps its pairs, board, table and round");
        const QString text = query->value(5).toString();
        const QRegularExpressionMatch played = contract.match(text);
        // A line with an Average is left out even when it has a contract, so its points are not
        // compared with a played score.
        if (!played.hasMatch() || !query->value(10).toString().isEmpty()) {
            continue;
        }
        const QString declarer = query->value(6).toString();
        const int tricks = query->value(7).toInt();
        FuzzCheck(
            QStringList({"N", "E", "S", "W"}).contains(declarer) && tricks >= 0 && tricks <= 13,
            "a contract taken has a declarer and a number of tricks");
        const int score =
            LawsScore(played.captured(1).toInt(), played.captured(2).toUpper(),
                      int(played.captured(3).size()), tricks, vulnerable(board, declarer));
        const bool northSouth = declarer == QLatin1String("N") || declarer == QLatin1String("S");
        // LawsScore is taken as the points of the declarer's side: -50 for a contract by E becomes
        // 50 for N/S.
        const int nsScore = northSouth ? score : -score;
        // Comparing the difference allows either way of keeping the score: 50 and 0, or 0 and -50,
        // both make 50.
        FuzzCheck(query->value(8).toInt() - query->value(9).toInt() == nsScore,
                  "a result taken is scored as the Laws score it");
    }
    // Lines without a contract are in the count too, as it goes up before they are skipped.
    FuzzCheck(lines == kTables * kTables * kBoardsPerRound, "no line is added or lost");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzClub();
    // StartFuzzClub has to come first, because makeSession uses the current club's key and folder.
    static const Session session = makeSession();
    if (size == 0) {
        return 0;
    }
    // The travellers outlive an input, so their results are emptied first; otherwise a result
    // taken from an earlier input would be checked here, and a crash could not be repeated from
    // its own input alone.
    ExecuteCommand(QStringLiteral("update tblTravellers set Contract = '', Declarer = '', "
                                  "Result_tricks = 0, Lead_card = '', NS_score = 0, EW_score = 0, "
                                  "Average = '' where Event_Key = ?"),
                   ScoreDb, true, {session.eventKey});
    WriteReceivedFile(session.written, data, size, WlFilePath(SmartphoneDb, kSuffix));
    // A file refused on opening ends the input here, before the poll.
    if (!OpenScorerFiles(kSuffix)) {
        return 0;
    }
    int count = 0;
    ReadWlReceivedData(session.eventKey, kSection, true, count);
    // Closed for the next input, whose WriteReceivedFile removes and replaces this file.
    CloseWlDatabase();
    checkLines(session.eventKey);
    return 0;
}
