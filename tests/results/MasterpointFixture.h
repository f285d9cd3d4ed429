// The base of the masterpoint tests: a club of a chosen national body, events with the award
// settings, and rankings written as place lists ("1 =2 =2 4") instead of scored fields.
#pragma once

#include "ResultsFixture.h"

#include "core/PairLoader.h"
#include "core/TeamReaders.h"

#include <QStringList>
#include <vector>

// Records in ranking order from their places; "=" marks a place shared with the row before. Every pair has played.
template <typename Record>
std::vector<Record> RankedRecords(const QString& places)
{
    std::vector<Record> rows;
    for (const QString& place : places.split(' ', Qt::SkipEmptyParts)) {
        Record& r = rows.emplace_back();
        r.Tie = place.startsWith('=');
        r.Position = place.mid(r.Tie ? 1 : 0).toInt();
        r.Boards_played = 1;
    }
    // As the ranking marks them: the first of a tied group is tied too ("1 =1" is a tie).
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        rows[i].Tie = rows[i].Tie || (rows[i + 1].Tie && rows[i + 1].Position == rows[i].Position);
    }
    return rows;
}

// A pairs ranking of one direction, numbered from firstNumber.
inline PairList RankedPairs(const QString& places, const QString& direction = QStringLiteral("N/E"),
                            int firstNumber = 1)
{
    PairList pairs = RankedRecords<PairRecord>(places);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        pairs[i].Pair_direction = direction;
        pairs[i].Pair_Number = firstNumber + int(i);
    }
    return pairs;
}

// "1 2 3 ... n"
inline QString Places(int n)
{
    QStringList places;
    for (int i = 1; i <= n; ++i) {
        places << QString::number(i);
    }
    return places.join(' ');
}

// A two-winner ranking: N/S places, then E/W places.
inline PairList TwoWinnerPairs(const QString& ns, const QString& ew)
{
    PairList pairs = RankedPairs(ns, QStringLiteral("N/S"));
    const PairList east = RankedPairs(ew, QStringLiteral("E/W"));
    pairs.insert(pairs.end(), east.begin(), east.end());
    return pairs;
}

// Teams in ranking order with their wins (a draw counting a half), numbered from 1.
inline TeamList RankedTeams(const QString& places, const std::vector<float>& wins = {})
{
    TeamList teams = RankedRecords<TeamRecord>(places);
    for (std::size_t i = 0; i < teams.size(); ++i) {
        teams[i].Team_no = int(i) + 1;
        teams[i].Wins_draws = i < wins.size() ? wins[i] : 0.0f;
    }
    return teams;
}

template <typename Records>
std::vector<int> Points(const Records& rows)
{
    std::vector<int> points;
    for (const auto& r : rows) {
        points.push_back(r.Master_points);
    }
    return points;
}

// The awards followed by zeros up to n rows.
inline std::vector<int> Padded(std::vector<int> awards, std::size_t n)
{
    awards.resize(n, 0);
    return awards;
}

class MasterpointFixture : public ResultsFixture {
protected:
    // A pairs event of a club of the body, on the masterpoint scale position given.
    qint64 pairsEventOf(const QString& body, int scale, const ColumnValues& extra = {})
    {
        setUnion(body, false);
        ColumnValues values{{QStringLiteral("MP_scale"), scale}};
        values.insert(values.end(), extra.begin(), extra.end());
        return pairsEvent(values);
    }
    // A teams event of a club of the body: tables in play, rounds and boards per round.
    qint64 teamsEventOf(const QString& body, int scale, int tables, int rounds, int boardsPerRound,
                        const ColumnValues& extra = {})
    {
        setUnion(body, false);
        ColumnValues values{{QStringLiteral("Event_qual"), QStringLiteral("Teams")},
                            {QStringLiteral("Winners"), QStringLiteral("One")},
                            {QStringLiteral("MP_scale"), scale},
                            {QStringLiteral("No_of_tables"), tables},
                            {QStringLiteral("No_of_rounds"), rounds},
                            {QStringLiteral("Boards_per_round"), boardsPerRound},
                            {QStringLiteral("No_of_boards"), rounds * boardsPerRound}};
        return seedEvent(WithExtraColumns(values, extra));
    }
};
