/*
 * Builds the tables of scores that a contract can produce and checks a typed score against them.
 * BuildAttainableScores runs through the contracts and results once for each vulnerability, and
 * IsScoreAttainable then picks the tables that fit the board and side.
 */
#include "scoring/AttainableScores.h"

#include "core/ConstantTables.h"
#include "game/ContractScoring.h"

#include <algorithm>

namespace {
void addOnce(std::vector<int>& table, int value)
{
    if (std::find(table.begin(), table.end(), value) == table.end()) {
        table.push_back(value);
    }
}

bool contains(const std::vector<int>& table, int value)
{
    return std::find(table.begin(), table.end(), value) != table.end();
}
}  // namespace

AttainableScores BuildAttainableScores()
{
    static const char* const strains[] = {"C", "H", "NT"};  // minors and majors score alike
    static const char* const doublings[] = {"", "X", "XX"};
    AttainableScores t;
    for (const bool vul : {false, true}) {
        std::vector<int>& made = vul ? t.daVulScores : t.daNonVulScores;
        std::vector<int>& penalty = vul ? t.daVulPenalty : t.daNonVulPenalty;
        for (const char* dbl : doublings) {
            for (int level = 1; level <= 7; ++level) {
                for (const char* strain : strains) {
                    // Level 4 needs 10 tricks, so the loop runs from 10 to 13 and passes 0 to 3
                    // overtricks.
                    for (int tricks = level + 6; tricks <= 13; ++tricks) {
                        addOnce(made, ContractScore(level, QLatin1String(strain),
                                                    QLatin1String(dbl), tricks - level - 6, vul));
                    }
                }
            }
            // A penalty depends on the doubling, the vulnerability and the tricks short, not on
            // the contract, so 7NT, the one level that can fail by 13, covers them all. The minus
            // sign stores penalties as the defenders' positive score.
            for (int down = 1; down <= 13; ++down) {
                addOnce(penalty, -ContractScore(7, QStringLiteral("NT"), QLatin1String(dbl),
                                                -down, vul));
            }
        }
    }
    return t;
}

bool IsScoreAttainable(const AttainableScores& tables, int boardNo, const QString& side, int score)
{
    const QString vul = GetVulnerability(boardNo);
    const bool all = vul == QLatin1String("All");
    const bool ns = side == QLatin1String("N/S");
    const bool ew = side == QLatin1String("E/W");
    const bool ownVul = all || (vul == QLatin1String("NS") && ns) || (vul == QLatin1String("EW") && ew);
    if (contains(ownVul ? tables.daVulScores : tables.daNonVulScores, score)) {
        return true;
    }
    // Penalties follow the opponents' vulnerability. With "NS" vulnerable, 50 is attainable for
    // N/S but not for E/W, whose smallest penalty is 100.
    const bool theirVul =
        all || (vul == QLatin1String("EW") && ns) || (vul == QLatin1String("NS") && ew);
    return contains(theirVul ? tables.daVulPenalty : tables.daNonVulPenalty, score);
}
