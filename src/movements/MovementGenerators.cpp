// The arithmetic of the generated movements. Counters wrap the way the club's printed
// movement cards do, so a cell here is exactly the seat announced on club night.
#include "movements/MovementGenerators.h"

#include <QStringList>

namespace {

// Changes the caller's running set counter, so a shift made at one table carries on through the
// later tables of the round. With 8 tables, the relay after table 4 and set 1 on the stand, round
// 1 runs 5, 6, 7, 8, then 2, 3, 4, 5: table 5 passes over set 1, and tables 8 and 1 share set 5.
void ShareRelayAdjust(int table, int tables, int relayAfter, int& set)
{
    if (table == relayAfter + 1) {
        // the set skipped here lies on the relay stand
        if (++set > tables)
            set = 1;
        return;
    }
    // Sharing lies half the room away from the relay. With 8 tables and the relay after table 2,
    // table 7 is set back to repeat table 6's set; with the relay after 6, the sum 10 wraps to 2
    // and table 3 shares with table 2.
    int shareAfter = tables / 2 + relayAfter;
    if (shareAfter > tables)
        shareAfter -= tables;
    // shareAfter = tables: tables T and 1 already share without any adjustment
    if (table == shareAfter + 1 && --set == 0)
        set = tables;
}

// Fills one round of American Whist from its starts: team j sits NS at table j.
void FillAwRound(MovementArray& array, int round, int teams, int ewStart, int setStart)
{
    int ew = ewStart;
    int set = setStart;
    for (int table = 1; table <= teams; ++table) {
        if (table > 1) {
            if (++ew > teams)
                ew -= teams;
            if (++set > teams)
                set = 1;
        }
        array.at(round, table) = MovementCell{table, ew, set};
    }
}

// Moves both starts one round on, wrapping within 1 to the number of teams. With 7 teams going
// down, an EW start of 6 becomes 8 and wraps to 1; going up, 2 becomes 0 and wraps to 7.
void NextRoundStart(int teams, bool down, int& ewStart, int& setStart)
{
    if (down) {
        if (++setStart > teams)
            setStart = 1;
        ewStart += 2;
        if (ewStart > teams)
            ewStart -= teams;
    } else {
        if (--setStart < 1)
            setStart = teams;
        ewStart -= 2;
        if (ewStart < 1)
            ewStart += teams;
    }
}

// In the score-break movement no team may meet its own other pair.
void NextScoreBrStart(int teams, bool down, int& ewStart, int& setStart)
{
    NextRoundStart(teams, down, ewStart, setStart);
    // EW rises by one per table just as NS does, so a start of 1 would seat every team against
    // itself. A second step avoids this and moves the sets too: with 8 teams going down, 7 leads
    // past 1 to 3.
    if (ewStart == 1)
        NextRoundStart(teams, down, ewStart, setStart);
}

}  // namespace

MovementArray GetMitchellMovement(const MitchellArgs& a)
{
    const int tables = a.tables;
    const bool evenTables = tables % 2 == 0;
    const bool skip = a.skipOrShare == kSkip && evenTables;
    const bool shareRelay = a.skipOrShare == kShareAndRelay && evenTables;
    const int firstSetTable = a.firstSetTable == 0 ? a.skipRelay + 1 : a.firstSetTable;

    MovementArray array(a.rounds, tables);
    // The EW counter is not reset between rounds. A full round brings it back to where it began,
    // so the single decrement below moves each EW pair up one table: with 5 tables and EW from 1,
    // table 1 meets pair 1 and then pair 5.
    int ew = a.firstEW;
    for (int round = 1; round <= a.rounds; ++round) {
        int ns = a.firstNS - 1;
        // Starts one below table 1's set, because the table loop increments before use. With 8
        // tables and first set table 3, round 1 starts at 6, so tables 1 to 3 get sets 7, 8 and 1.
        int set = round + tables - firstSetTable;
        if (set >= tables)
            set -= tables;
        --ew;
        // With 8 tables, a pair starting on set 1 plays 1, 3, 5, 7 and would then meet set 1
        // again. The extra decrement after round 4 moves it one table further, to set 2.
        if (skip && round == a.skipRelay + 1)
            --ew;
        const bool switched = IsArrowSwitched(round, a.winners, a.arrowSwitch);
        for (int table = 1; table <= tables; ++table) {
            ++ns;
            if (++ew == a.firstEW + tables)
                ew = a.firstEW;
            if (++set > tables)
                set = 1;
            if (shareRelay)
                ShareRelayAdjust(table, tables, a.skipRelay, set);
            array.at(round, table) = switched ? MovementCell{ew, ns, set} : MovementCell{ns, ew, set};
        }
    }
    return array;
}

MovementArray GetAwOddMovement(int teams, int rounds, bool boardsInRoundZero, bool down)
{
    // With boards made up in round 0, the sets start where one step on from set 1 would leave
    // them: 2 going down, the last set going up.
    int setStart = boardsInRoundZero ? (down ? 2 : teams) : 1;
    // With 7 teams and 6 rounds going down, the EW starts are 3, 5, 7, 2, 4, 6, so 1, which would
    // seat teams against themselves, does not occur.
    int ewStart = down ? teams - rounds + 2 : rounds;
    MovementArray array(rounds, teams);
    for (int round = 1; round <= rounds; ++round) {
        FillAwRound(array, round, teams, ewStart, setStart);
        NextRoundStart(teams, down, ewStart, setStart);
    }
    return array;
}

MovementArray GetAwScoreBrMovement(int teams, int rounds, int initEWMove, bool boardsInRoundZero,
                                   bool down)
{
    // An odd count is rounded up: 3 becomes 4, so half is 2 and the break falls before round 5.
    // With 8 teams going down and boards made up in round 0, the first set is then 8 - 2 + 1 = 7.
    const int beforeBreak = initEWMove % 2 == 0 ? initEWMove : initEWMove + 1;
    const int half = beforeBreak / 2;
    int setStart = 1;
    if (boardsInRoundZero)
        setStart = down ? teams - half + 1 : half + 1;
    int ewStart = (down ? teams - initEWMove : initEWMove) + 1;

    MovementArray array(rounds, teams);
    for (int round = 1; round <= rounds; ++round) {
        // Only the EW start is replaced at the break; the sets run on from the round before.
        if (round == beforeBreak + 1)
            ewStart = down ? teams - rounds + initEWMove + 2 : rounds - initEWMove;
        FillAwRound(array, round, teams, ewStart, setStart);
        NextScoreBrStart(teams, down, ewStart, setStart);
    }
    return array;
}

bool IsArrowSwitchRound(int round, const QString& list)
{
    if (list.isEmpty())
        return false;
    // The added comma leaves an empty last piece, which the loop stops short of. A piece that is
    // not a number converts to 0 and so cannot match a round counted from 1.
    const QStringList pieces = (list + ",").split(',');
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
        if (pieces[i].trimmed().toInt() == round)
            return true;
    }
    return false;
}

bool IsArrowSwitched(int round, const QString& winners, const QString& list)
{
    return winners == kOneWinner && IsArrowSwitchRound(round, list);
}

QString GetSkipOrShare(bool skip)
{
    return skip ? kSkip : kShareAndRelay;
}
