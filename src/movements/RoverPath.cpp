#include "movements/RoverPath.h"

#include "core/Database.h"
#include "core/TextHelpers.h"
#include "movements/MovementGenerators.h"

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

}  // namespace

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
