#include "movements/RoverPath.h"

#include "core/Database.h"
#include "core/TextHelpers.h"
#include "movements/MovementGenerators.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

using Paths = std::pair<std::vector<int>, std::vector<int>>;  // share and relay, skip

// Some of these paths are short; they are used exactly as they are.
const std::map<int, Paths>& RoverPaths()
{
    static const std::map<int, Paths> paths = {
        {6, {{1, 3, 5, 2, 4}, {2, 4, 1, 3, 6}}},
        {7, {{1, 3, 5, 7, 2, 4}, {1, 3, 5, 7, 2, 4}}},
        {8, {{1, 6, 2, 7, 3, 8, 4}, {2, 4, 6, 3, 5, 7, 1}}},
        // No nine-table path seats the rover at eight different tables without a repeated
        // opponent or board set; the N/S pair of table 9 sits out twice instead.
        {9, {{1, 5, 9, 2, 4, 8, 3, 9}, {1, 5, 9, 2, 4, 8, 3, 9}}},
        {10, {{1, 7, 2, 8, 3, 9, 4, 10, 5}, {2, 4, 6, 8, 3, 5, 7, 9, 1}}},
        {11, {{2, 4, 6, 8, 10, 1, 3, 5, 7, 9}, {2, 4, 6, 8, 10, 1, 3, 5, 7, 9}}},
        {12, {{3, 9, 4, 10, 5, 11, 6, 12, 7, 1, 8}, {3}}},
        {13, {{2, 4, 6, 8, 10, 12, 1, 3, 5, 7, 9, 11}, {2, 4, 6, 8, 10, 12, 1, 3, 5, 7, 9, 11}}},
        {14, {{1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7}, {2, 4, 6, 8, 10, 12, 3, 5, 7, 9, 11, 13, 1}}},
        {15, {{2, 4, 6, 8, 10, 13, 15, 3, 5, 7, 9, 11}, {2, 4, 6, 8, 10, 13, 15, 3, 5, 7, 9, 11}}},
        {16, {{3}, {2, 4, 6, 8, 10, 12, 14, 3, 5, 7, 9, 11, 13}}},
        {17, {{2, 4, 6, 8, 10, 12, 14, 16, 1, 3, 5, 7}, {2, 4, 6, 8, 10, 12, 14, 16, 1, 3, 5, 7}}},
    };
    return paths;
}

// What the rover meets when he takes the seat of the given direction at a table, and the pair
// whose seat he takes, who sits out.
struct Meeting {
    int opponent = 0;
    int set = 0;
    int displaced = 0;
};

Meeting MeetingAt(const MovementCell& cell, const QString& direction)
{
    const bool northSouth = direction == kNorthSouth;
    return {northSouth ? cell.Pair_EW : cell.Pair_NS, cell.Set_no,
            northSouth ? cell.Pair_NS : cell.Pair_EW};
}

// Opponents and board sets already taken by the path so far, and, when the sit-outs are to be
// spread, the pairs already displaced.
class Taken {
public:
    Taken(const MovementArray& movement, bool spreadSitOuts) : m_spreadSitOuts(spreadSitOuts)
    {
        int pairs = 0;
        int sets = 0;
        for (int r = 1; r <= movement.rows(); ++r) {
            for (int t = 1; t <= movement.cols(); ++t) {
                const MovementCell& c = movement.at(r, t);
                pairs = std::max({pairs, c.Pair_NS, c.Pair_EW});
                sets = std::max(sets, c.Set_no);
            }
        }
        m_opponents.assign(size_t(pairs) + 1, false);
        m_displaced.assign(size_t(pairs) + 1, false);
        m_sets.assign(size_t(sets) + 1, false);
    }
    bool isFree(const Meeting& m) const
    {
        return m.opponent > 0 && m.set > 0 && !m_opponents[size_t(m.opponent)] &&
               !m_sets[size_t(m.set)] && !(m_spreadSitOuts && m_displaced[size_t(m.displaced)]);
    }
    void set(const Meeting& m, bool taken)
    {
        m_opponents[size_t(m.opponent)] = taken;
        m_displaced[size_t(m.displaced)] = taken;
        m_sets[size_t(m.set)] = taken;
    }

private:
    bool m_spreadSitOuts;
    std::vector<bool> m_opponents;
    std::vector<bool> m_displaced;
    std::vector<bool> m_sets;
};

// A depth-first search over the rounds from round 2, each round a table or none, keeping the
// path that seats the rover most often; it ends at a path that seats him in every round. A
// budget of steps keeps the rover window quick on any movement.
class RoverPathSearch {
public:
    RoverPathSearch(const MovementArray& movement, const RoverDirection& direction,
                    const std::vector<int>& listed, bool spreadSitOuts)
        : m_movement(movement), m_listed(listed), m_taken(movement, spreadSitOuts)
    {
        const int rounds = std::max(0, movement.rows() - 1);
        m_path.assign(size_t(rounds), 0);
        for (int k = 0; k < rounds; ++k)
            m_directions.push_back(direction(k + 2));
    }
    // The path found and the rounds it seats the rover.
    std::pair<std::vector<int>, int> run()
    {
        search(0, 0);
        return {m_best, m_bestSeated};
    }

private:
    static constexpr long kBudget = 200000;

    bool search(size_t k, int seated)
    {
        const int rounds = int(m_path.size());
        if (seated + rounds - int(k) <= m_bestSeated || ++m_steps > kBudget)
            return false;
        if (k == m_path.size()) {
            m_best = m_path;
            m_bestSeated = seated;
            return seated == rounds;
        }
        std::vector<int> tables;
        if (k < m_listed.size())
            tables.push_back(m_listed[k]);
        for (int t = 1; t <= m_movement.cols(); ++t)
            tables.push_back(t);
        for (int table : tables) {
            if (table < 1 || table > m_movement.cols())
                continue;
            const Meeting meeting = MeetingAt(m_movement.at(int(k) + 2, table), m_directions[k]);
            if (!m_taken.isFree(meeting))
                continue;
            m_taken.set(meeting, true);
            m_path[k] = table;
            const bool full = search(k + 1, seated + 1);
            m_taken.set(meeting, false);
            m_path[k] = 0;
            if (full)
                return true;
        }
        return search(k + 1, seated);
    }

    const MovementArray& m_movement;
    const std::vector<int>& m_listed;
    std::vector<QString> m_directions;
    Taken m_taken;
    std::vector<int> m_path;
    std::vector<int> m_best;
    int m_bestSeated = -1;
    long m_steps = 0;
};

}  // namespace

std::vector<int> RoverPathForMovement(const MovementArray& movement,
                                      const RoverDirection& direction,
                                      const std::vector<int>& listed)
{
    // a path that never displaces a pair twice spreads the sit-outs; where none seats the rover
    // in every round, a pair may sit out twice
    const auto spread = RoverPathSearch(movement, direction, listed, true).run();
    if (spread.second == std::max(0, movement.rows() - 1))
        return spread.first;
    const auto any = RoverPathSearch(movement, direction, listed, false).run();
    return any.second > spread.second ? any.first : spread.first;
}

std::optional<QString> RoverRepeatMessage(const MovementArray& adjusted, int rover, int firstRound)
{
    const auto twice = [](const QString& what, int first, int again) {
        return QStringLiteral("The rover path makes the rover %1 twice, in rounds %2 and %3. Please "
                              "change the rover path.")
            .arg(what)
            .arg(first)
            .arg(again);
    };
    std::map<int, int> opponentRound;
    std::map<int, int> setRound;
    for (int r = 1; r <= adjusted.rows(); ++r) {
        const int round = r + firstRound - 1;
        for (int t = 1; t <= adjusted.cols(); ++t) {
            const MovementCell& cell = adjusted.at(r, t);
            const bool northSouth = cell.Pair_NS == rover;
            if (!northSouth && cell.Pair_EW != rover)
                continue;
            const Meeting m = MeetingAt(cell, northSouth ? kNorthSouth : kEastWest);
            if (m.opponent <= 0 || m.set <= 0)
                continue;  // the sit-out table
            const auto [met, firstMeeting] = opponentRound.emplace(m.opponent, round);
            if (!firstMeeting)
                return twice(QStringLiteral("meet pair %1").arg(m.opponent), met->second, round);
            const auto [played, firstPlay] = setRound.emplace(m.set, round);
            if (!firstPlay)
                return twice(QStringLiteral("play board set %1").arg(m.set), played->second, round);
        }
    }
    return std::nullopt;
}

std::vector<int> DefaultRoverPath(int tables, bool skip)
{
    const auto found = RoverPaths().find(tables);
    if (found == RoverPaths().end())
        return {};
    return skip ? found->second.second : found->second.first;
}

std::vector<RoverRecord> LoadRoverPath(qint64 eventKey, int slot)
{
    std::vector<RoverRecord> rows;
    auto query = DbSelect(QStringLiteral("select Round_no,Table_no,Direction from tblRover "
                                         "where Event_key = ? order by Round_no"),
                          slot, {eventKey});
    while (query && query->next())
        rows.push_back({0, query->value(0).toInt(), query->value(1).toInt(), query->value(2).toString()});
    return rows;
}

QString RoverTableText(const QString& text, int tables)
{
    const QString trimmed = text.trimmed();
    if (!IsNonNegativeInteger(trimmed))
        return QString();
    const int table = trimmed.toInt();
    return table >= 1 && table <= tables ? text : QString();
}

QString RoverDirText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed == kNorthSouth || trimmed == kEastWest)
        return trimmed;
    return trimmed.left(1).toUpper() == QLatin1String("E") ? kEastWest : kNorthSouth;
}
