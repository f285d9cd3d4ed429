// The base of the results tests: the program's world with one club, and helpers that seed a
// pairs event with its pairs and travellers as score entry would have left them.
#pragma once

#include "../events/EventFixture.h"

#include <QString>
#include <optional>
#include <vector>

// The rounds of a two-winner Mitchell of the tables: as many as tables, one fewer for an even
// number, which skips.
int MitchellRounds(int tables);
// Defines the event's two-winner Mitchell of the tables: its rounds (those MitchellRounds gives
// unless fewer are given), two boards a round (or as many as given), its blank pairs and
// travellers written as the movement window writes them.
void DefineTwoWinnerMitchell(qint64 event, int tables, int boardsPerRound = 2, int rounds = 0);

class ResultsFixture : public EventFixture {
protected:
    void TearDown() override;

    // The default columns, each extra column replacing its default or added.
    static ColumnValues WithExtraColumns(ColumnValues values, const ColumnValues& extra);

    // A pairs event needing scoring; extra columns override the defaults.
    qint64 pairsEvent(const ColumnValues& extra = {});
    // A two-winner Mitchell of the tables (the rounds MitchellRounds gives), two boards a round
    // (or as many as given), with names ("North<n> Player & South<n> Player", the name tag after
    // the number) and blank travellers.
    qint64 namedMitchell(const QString& description, int tables, const QString& nameTag = QString(),
                         int boardsPerRound = 2);
    // The same with every score entered.
    qint64 scoredMitchell(const QString& description, int tables, const QString& nameTag = QString(),
                          int boardsPerRound = 2);
    void addPair(qint64 event, int number, const QString& direction, const QString& first1,
                 const QString& sur1, const QString& first2, const QString& sur2,
                 const QString& seat = QString());
    // A traveller line; net > 0 is N/S's score, net < 0 E/W's.
    void addLine(qint64 event, int board, int ns, int ew, int net, const QString& average = QString());
    void addMissingLine(qint64 event, int board, int ns, int ew);
    // The stored FMP_NS and FMP_EW of a line.
    std::pair<double, double> storedValues(qint64 event, int board, int ns) const;
    QVariant playerValue(qint64 event, int pair, const QString& direction, const QString& column) const;

    // A teams event of the kind ("Teams", "TeamsT", "SwissT") needing scoring, with teams 1 to
    // `teams` named after their number ("N1a", "S1a", "E1a", "W1a" for team 1).
    qint64 teamsEvent(const QString& kind, int teams, const ColumnValues& extra = {});
    // Team t's typed score against team u (no row given: none entered), and its boards.
    void setMatchScore(qint64 event, int t, int u, std::optional<int> score, int boards);
    // One side's row of a Swiss match; a negative VP is one not entered.
    void addSwissRow(qint64 event, int round, int team, int opponent, int vps, int opponentVps, float winsDraws);
    // The stored match score of team t against u; nullopt when it has none.
    std::optional<int> storedMatchScore(qint64 event, int t, int u) const;
    QVariant teamValue(qint64 event, int team, const QString& column) const;
};
