// The blank rows that score entry and the results engine fill in later. Every value is bound;
// a failing statement is logged by the database layer and ends the routine with false, so
// that the definition around it can be undone as a whole.
#include "movements/EventMovementWriter.h"
#include "core/HookList.h"

#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/Database.h"
#include "core/EventDeletion.h"
#include "core/EventStore.h"
#include "core/ResultCorrections.h"
#include "movements/MovementGenerators.h"

#include <algorithm>

namespace {

// Holds the function given to SetCreateTeamMatchesHook. While it is empty, CreateTeams fails at
// its first team.
ProgramHook<CreateTeamMatchesHook> teamMatches("CreateTeamMatchesHook");

CreateTeamMatchesHook& teamMatchesHook()
{
    return teamMatches;
}

// True just when the current club's setting is 1. The routines below read it once before their
// loop, so that all rows of one call carry the same value.
bool NameMergeFlag()
{
    return GetClubValue(gCurrentClubKey, QStringLiteral("Name_merge")).toInt() == 1;
}

// With one winner both seats get the same direction, N/E; otherwise the row keeps the direction
// handed in.
QString PairDirection(const QString& winners, const QString& twoWinnerDirection)
{
    return winners == kOneWinner ? QStringLiteral("N/E") : twoWinnerDirection;
}

// Whatever is not east-west gives N. The N/E of a one-winner event would therefore lose the seat,
// which is why callers pass the real seat and not the result of PairDirection.
QString SeatLetter(const QString& direction)
{
    return direction == kEastWest ? QStringLiteral("E") : QStringLiteral("N");
}

// Writes one board at one table in one round, with the pairs filled in and the score fields blank
// or zero. DbInsert's result holds a value when the row was written, and that becomes the true or
// false the callers pass on.
bool InsertTraveller(qint64 eventKey, int board, int round, int table, const MovementCell& cell)
{
    return DbInsert(QStringLiteral("tblTravellers"),
                    {{"Event_Key", eventKey}, {"Board_no", board}, {"Round_no", round},
                     {"Table_no", table}, {"Pair_NS", cell.Pair_NS}, {"Pair_EW", cell.Pair_EW},
                     {"Fine_NS", 0}, {"Fine_EW", 0}, {"Average", QString()},
                     {"Contract", QString()}, {"Result_tricks", 0}, {"Declarer", QString()},
                     {"Lead_card", QString()}},
                    ScoreDb)
        .has_value();
}

// Stops at the first row that fails. Rows written before it are not taken back here; that is left
// to whoever started the definition.
bool InsertCellTravellers(qint64 eventKey, int boardsPerRound, int round, int table,
                          const MovementCell& cell)
{
    for (int k = 1; k <= boardsPerRound; ++k) {
        // Sets are numbered from 1 and hold consecutive boards: with 4 boards per round, set 3
        // gives (3 - 1) * 4 + 1 = 9 up to 12.
        const int board = (cell.Set_no - 1) * boardsPerRound + k;
        if (!InsertTraveller(eventKey, board, round, table, cell))
            return false;
    }
    return true;
}

}  // namespace

void SetCreateTeamMatchesHook(CreateTeamMatchesHook hook)
{
    teamMatchesHook() = std::move(hook);
}

// The pair's names start blank and its totals at zero. The direction is stored as given, so the
// caller must already have turned it into N/E for a one-winner event.
bool InsertBlankPair(qint64 eventKey, const BlankPair& pair, bool nameMerge)
{
    return DbInsert(QStringLiteral("tblPlayers"),
                    {{"Event_Key", eventKey}, {"Pair_Number", pair.pairNumber},
                     {"Pair_Direction", pair.pairDirection}, {"Direction", pair.seatLetter},
                     {"Boards_played", 0}, {"Master_points", 0}, {"Green_points", 0},
                     {"Table_no", pair.table}, {"Nick1", QString()}, {"Nick2", QString()},
                     {"First1", QString()}, {"Sur1", QString()}, {"First2", QString()},
                     {"Sur2", QString()}, {"Nam_Merge", nameMerge}, {"NGS_exempt1", 0},
                     {"NGS_exempt2", 0}},
                    ScoreDb)
        .has_value();
}

// Makes the pairs from the numbering alone, without a movement array: one run of numbers for
// north-south and one for east-west, each as long as there are tables. With 5 tables, firstNS 1
// and firstEW 6, pairs 1 to 5 and pairs 6 to 10 are each seated at tables 1 to 5.
bool CreateMitchellPlayers(qint64 eventKey, const QString& winners, int firstNS, int firstEW,
                           int tables, const MissRoverSetting& missRover)
{
    const bool nameMerge = NameMergeFlag();
    const struct {
        int first;
        QString seat;
    } runs[] = {{firstNS, kNorthSouth}, {firstEW, kEastWest}};
    for (const auto& run : runs) {
        // The stored direction can be N/E for both runs, so the seat is kept apart from it for the
        // missing-pair test and the seat letter.
        const QString direction = PairDirection(winners, run.seat);
        for (int pair = run.first; pair < run.first + tables; ++pair) {
            // Skipping a number does not close the gap: the pairs after it keep their own numbers
            // and tables.
            if (IsMissingPairSeat(pair, run.seat, winners, missRover))
                continue;
            // The table follows from the place in the run: with a first number of 6, pair 8 starts
            // at table 8 - 6 + 1 = 3.
            if (!InsertBlankPair(eventKey, {pair, direction, SeatLetter(run.seat), pair - run.first + 1},
                                 nameMerge))
                return false;
        }
    }
    // The runs above cover the seated pairs only, so a rover needs a row of its own; without one
    // the work is done.
    if (!missRover.isRover())
        return true;
    // The rover has no seat of its own at the start and is given the table number after the last
    // one, 6 in a movement of 5 tables.
    return InsertBlankPair(eventKey,
                           {missRover.number, PairDirection(winners, missRover.direction),
                            SeatLetter(missRover.direction), tables + 1},
                           nameMerge);
}

// Reads the pairs from the first round of the array, two for each table, and leaves them
// unfiltered: a seat with pair number 0 is in the list too, and CreatePreDefPlayers drops it.
std::vector<BlankPair> GetMovementPairs(const QString& winners, const MovementArray& array)
{
    std::vector<BlankPair> pairs;
    // The loop below reads round 1, which an array without rounds does not have.
    if (array.rows() < 1)
        return pairs;
    for (int table = 1; table <= array.cols(); ++table) {
        const MovementCell& cell = array.at(1, table);
        pairs.push_back({cell.Pair_NS, PairDirection(winners, kNorthSouth), QStringLiteral("N"), table});
        pairs.push_back({cell.Pair_EW, PairDirection(winners, kEastWest), QStringLiteral("E"), table});
    }
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const BlankPair& a, const BlankPair& b) { return a.pairNumber < b.pairNumber; });
    return pairs;
}

// The counterpart of CreateMitchellPlayers for movements whose numbers cannot be worked out from a
// first number. It takes numbers and starting tables from round 1 of the array and writes them in
// pair-number order.
bool CreatePreDefPlayers(qint64 eventKey, const QString& winners, const MovementArray& array,
                         const MissRoverSetting& missRover)
{
    const bool nameMerge = NameMergeFlag();
    for (const BlankPair& pair : GetMovementPairs(winners, array)) {
        // Number 0 marks an empty seat, and a missing pair does not play, so neither gets a row.
        if (pair.pairNumber == 0 ||
            IsMissingPairSeat(pair.pairNumber, pair.pairDirection, winners, missRover))
            continue;
        if (!InsertBlankPair(eventKey, pair, nameMerge))
            return false;
    }
    return true;
}

// Writes teams 1 to the given number, each followed at once by its match rows through the hook.
// The hook gets both the total and the current team number, and a false from it ends the routine
// as a failed insert does.
bool CreateTeams(qint64 eventKey, int teams)
{
    const bool nameMerge = NameMergeFlag();
    for (int team = 1; team <= teams; ++team) {
        // The values are gathered in a list because the many name and total columns share one
        // starting value each: empty text for the names, 0 for the totals.
        ColumnValues values{{"Event_key", eventKey}, {"Team_no", team}};
        for (const char* name : {"FirstNS1", "SurNS1", "NickNS1", "FirstNS2", "SurNS2", "NickNS2",
                                 "FirstEW1", "SurEW1", "NickEW1", "FirstEW2", "SurEW2", "NickEW2"})
            values.emplace_back(QString::fromLatin1(name), QString());
        for (const char* name : {"Total_vimps", "Boards_played", "Boards_played_NS",
                                 "Boards_played_EW", "Master_points", "Green_points", "Wins_draws",
                                 "NGS_exempt1", "NGS_exempt2", "NGS_exempt3", "NGS_exempt4"})
            values.emplace_back(QString::fromLatin1(name), 0);
        values.emplace_back(QStringLiteral("Nam_merge_NS"), nameMerge);
        values.emplace_back(QStringLiteral("Nam_merge_EW"), nameMerge);
        // The team's row is written before the hook is called, so the hook can count on finding
        // it.
        if (!DbInsert(QStringLiteral("tblTeams"), values, ScoreDb))
            return false;
        // A teams event without its match rows cannot be scored: no hook is a failure.
        if (!teamMatchesHook() || !teamMatchesHook()(eventKey, teams, team))
            return false;
    }
    return true;
}

// Replaces the whole stored path of the event. The rows are written under the eventKey argument;
// the Event_key inside each record is not read.
bool SaveRoverPath(qint64 eventKey, const std::vector<RoverRecord>& path)
{
    // The old rows go first, so that saving twice does not double the path. An empty path just
    // clears it.
    if (!ExecuteCommand(QStringLiteral("delete from tblRover where Event_Key = ?"), ScoreDb, true,
                        {eventKey}))
        return false;
    for (const RoverRecord& row : path) {
        if (!DbInsert(QStringLiteral("tblRover"),
                      {{"Event_key", eventKey}, {"Round_no", row.Round_no},
                       {"Table_no", row.Table_no}, {"Direction", row.Direction}},
                      ScoreDb))
            return false;
    }
    return true;
}

// Goes through the array round by round and table by table, and writes one row for each board of
// the set that lies there.
bool CreatePairsTravellers(qint64 eventKey, int boardsPerRound, const MovementArray& array)
{
    for (int round = 1; round <= array.rows(); ++round) {
        for (int table = 1; table <= array.cols(); ++table) {
            const MovementCell& cell = array.at(round, table);
            // With a 0 on either side nobody can play the boards at this table in this round, so
            // no rows are made for them.
            if (cell.Pair_NS == 0 || cell.Pair_EW == 0)
                continue;
            if (!InsertCellTravellers(eventKey, boardsPerRound, round, table, cell))
                return false;
        }
    }
    return true;
}

// Unlike the pairs routine this one does not look for pair number 0: each table of each round it
// reaches gets its rows.
bool CreateTeamsTravellers(qint64 eventKey, int boardsPerRound, int rounds,
                           const MovementArray& array)
{
    // A library teams movement with boards made up in round 0 has one round fewer than the
    // event: the rounds the array lacks have no seats, so no rows are invented for them.
    const int lastRound = std::min(rounds, array.rows());
    // For an event of 7 rounds and an array of 6, lastRound is 6. Reading on to round 7 would go
    // past the end of the array.
    for (int round = 1; round <= lastRound; ++round) {
        for (int table = 1; table <= array.cols(); ++table) {
            if (!InsertCellTravellers(eventKey, boardsPerRound, round, table, array.at(round, table)))
                return false;
        }
    }
    return true;
}

// Stores all movement columns and marks the movement as defined in a single update. The initial
// east-west move and the down flag are not among the pairs columns, so they are written with fixed
// values, the same ones that ResetEventMovement uses.
bool SavePairsEventMovement(qint64 eventKey, const PairsMovementColumns& c)
{
    return UpdateEvent({{"Movement_Key", c.movementKey},
                        {"Movement_type", c.kind},
                        {"No_of_tables", c.tables},
                        {"No_of_boards", c.boards},
                        {"No_of_rounds", c.rounds},
                        {"Boards_per_round", c.boardsPerRound},
                        {"Winners", c.winners},
                        {"Arrow_switch", c.arrowSwitch},
                        {"Miss_rover_no", c.missRover.number},
                        {"Miss_rover_dir", c.missRover.direction},
                        {"Miss_or_rover", c.missRover.missingPair},
                        {"Init_EW_move", 0},
                        {"Aw_down", true},
                        {"DblHow_2Div", c.dblHow2Div},
                        {"Boards_dealt_at_table", c.boardsDealtAtTable},
                        {"First_NS", c.firstNS},
                        {"First_EW", c.firstEW},
                        {"First_set_table", c.firstSetTable},
                        {"Skip_relay_table", c.skipRelayTable},
                        {"Skip_ShareRelay", GetSkipOrShare(c.skip)},
                        {"Data_changed", true},
                        {"Movement_defined", true}},
                       eventKey);
}

// Sets fewer columns than the pairs routine: first pair numbers, arrow switch, rover and relay
// settings are left as they stand in the event. The winners column is not a choice here, a teams
// event is stored with one winner.
bool SaveTeamsEventMovement(qint64 eventKey, const TeamsMovementColumns& c)
{
    return UpdateEvent({{"Movement_Key", c.movementKey},
                        {"Movement_type", c.kind},
                        {"No_of_tables", c.tables},
                        {"No_of_boards", c.boards},
                        {"No_of_rounds", c.rounds},
                        {"Boards_per_round", c.boardsPerRound},
                        {"Init_EW_move", c.initEWMove},
                        {"Aw_down", c.down},
                        {"Winners", kOneWinner},
                        {"Boards_dealt_at_table", c.boardsDealtAtTable},
                        {"Data_changed", true},
                        {"Movement_defined", true}},
                       eventKey);
}

// Takes the event back to the state before a movement was chosen. Results are handled first, then
// the event's data, and the columns last; if one of the first two steps fails, the event still
// says that its movement is defined.
bool ResetEventMovement(qint64 eventKey, bool pairs)
{
    // A finished session's results go into its correction log as they are taken away.
    if (!RemoveLinesWithResults(CorrectionOrigin::Movement, eventKey) ||
        !DeleteEventData(eventKey, pairs ? QStringLiteral("Pairs") : QStringLiteral("TeamsT"), false))
        return false;
    // The type a new definition starts from: Mitchell for pairs, PreDef for a league event, AwOdd
    // for other teams events.
    QString kind = QStringLiteral("Mitchell");
    if (!pairs)
        kind = IsLeagueEvent(eventKey) ? QStringLiteral("PreDef") : QStringLiteral("AwOdd");
    // Counts go to 0, while first pair numbers and tables go to 1, the same defaults that
    // PairsMovementColumns has.
    return UpdateEvent({{"Movement_defined", false},
                        {"Movement_Key", 0},
                        {"Movement_type", kind},
                        {"No_of_tables", 0},
                        {"No_of_boards", 0},
                        {"No_of_rounds", 0},
                        {"Boards_per_round", 0},
                        {"Winners", kTwoWinners},
                        {"Arrow_switch", QString()},
                        {"Miss_rover_no", 0},
                        {"Miss_rover_dir", kNorthSouth},
                        {"Miss_or_rover", true},
                        {"Init_EW_move", 0},
                        {"Aw_down", true},
                        {"DblHow_2Div", 0},
                        {"Boards_dealt_at_table", 0},
                        {"First_NS", 1},
                        {"First_EW", 1},
                        {"First_set_table", 1},
                        {"Skip_relay_table", 1},
                        {"Skip_ShareRelay", kSkip}},
                       eventKey);
}

// Tells whether the event already has rows that a new movement definition would have to deal with:
// travellers, or else pairs or teams according to the kind of event.
bool HasEventPlayersOrTravellers(qint64 eventKey)
{
    const QString others = IsPairsEvent(eventKey)
                               ? QStringLiteral("select count(*) from tblPlayers where Event_Key = ?")
                               : QStringLiteral("select count(*) from tblTeams where Event_key = ?");
    // Counting the rows of board 1 is enough to see that travellers were written, since the first
    // set starts with that board.
    const auto travellers = DbScalar(
        QStringLiteral("select count(*) from tblTravellers where Event_Key = ? and Board_no = 1"),
        ScoreDb, {eventKey});
    const auto rows = DbScalar(others, ScoreDb, {eventKey});
    // A count that could not be read is treated like 0, so the answer then rests on the other
    // count alone.
    return (travellers && travellers->toInt() > 0) || (rows && rows->toInt() > 0);
}
