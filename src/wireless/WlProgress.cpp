#include "wireless/WlProgress.h"

#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/EventStore.h"
#include "wireless/ScorerDatabase.h"
#include "wireless/ScorerFamilies.h"

#include <algorithm>

namespace {
// A traveller row counts as missing exactly as score entry counts it.
const QString kMissingRow = QStringLiteral("NS_score = -1 and EW_score = -1 and Average = ''");

// One query per family rather than one per table: a section of many tables is polled every
// ten seconds.
void raiseToFamilyRounds(int family, int sectionId, std::vector<int>& rounds) {
    const QString sql = QStringLiteral(
        "select [Table], max([Round]) from ReceivedData where [Section]=? group by [Table]");
    std::vector<int> familyRounds(rounds.size(), 1);
    if (auto query = DbSelect(sql, family, {sectionId})) {
        while (query->next()) {
            const int table = query->value(0).toInt();
            if (table >= 1 && table <= int(rounds.size()) && !query->value(1).isNull()) {
                familyRounds[size_t(table - 1)] = query->value(1).toInt();
            }
        }
    } else {
        WriteLog(QStringLiteral(" GetWlMaxRoundsT failed, strSelect= ") + sql);
    }
    for (size_t i = 0; i < rounds.size(); ++i) {
        rounds[i] = std::max(rounds[i], familyRounds[i]);
    }
}

// What the event's missing rows come to: each table's missing boards up to its own highest round,
// the rows up to the highest round any table has reached, and every one of them. One reading of
// the rows gives all three: a section is polled every ten seconds.
struct MissingRows {
    std::vector<QString> boardsPerTable;
    int upToReached = 0;
    int total = 0;
};

MissingRows readMissingRows(qint64 eventKey, int tables, const std::vector<int>& highestRounds) {
    MissingRows missing;
    const int reached =
        highestRounds.empty() ? 0 : *std::max_element(highestRounds.begin(), highestRounds.end());
    std::vector<QStringList> boards(size_t(std::max(tables, 0)));
    const QString sql = QStringLiteral("select Table_no, Round_no, Board_no, Round_no<=? from "
                                       "tblTravellers where Event_key=? and ") +
                        kMissingRow + QStringLiteral(" order by Board_no");
    auto query = DbSelect(sql, ScoreDb, {reached, eventKey});
    if (!query) {
        WriteLog(QStringLiteral(" GetWlProgress failed, strSelect= ") + sql);
        // As many missing as there can be, so that nothing takes the section as complete.
        missing.upToReached = 1;
    }
    while (query && query->next()) {
        ++missing.total;
        missing.upToReached += query->value(3).toInt() == 1 ? 1 : 0;
        const int table = query->value(0).toInt();
        const int round = query->value(1).toInt();
        if (table < 1 || table > tables || size_t(table) > highestRounds.size() || round < 1 ||
            round > highestRounds[size_t(table - 1)]) {
            continue;
        }
        boards[size_t(table - 1)].append(query->value(2).toString());
    }
    missing.boardsPerTable.reserve(boards.size());
    for (const QStringList& list : boards) {
        missing.boardsPerTable.push_back(list.join(QLatin1Char(',')));
    }
    return missing;
}
}  // namespace

std::vector<int> GetMaxRoundsPerTable(int sectionId, int tables) {
    std::vector<int> rounds(size_t(std::max(tables, 0)), 0);
    for (int family : EnabledWlFamilies()) {
        raiseToFamilyRounds(family, sectionId, rounds);
    }
    return rounds;
}

WlProgress GetWlProgress(qint64 eventKey) {
    WlProgress progress;
    const int sectionId = GetWlSectionId(eventKey);
    const int tables = GetEventValue(eventKey, QStringLiteral("No_of_tables")).toInt();
    const std::vector<int> rounds = GetMaxRoundsPerTable(sectionId, tables);
    const MissingRows missingRows = readMissingRows(eventKey, tables, rounds);
    QStringList complete;
    for (int t = 1; t <= tables; ++t) {
        const QString& missing = missingRows.boardsPerTable[size_t(t - 1)];
        progress.tables.push_back({t, rounds[size_t(t - 1)], missing});
        if (missing.isEmpty()) {
            complete.append(QString::number(t));
        }
    }
    progress.completeTables = complete.join(QLatin1Char(','));
    progress.missingThisRound = missingRows.upToReached;
    progress.totalMissing = missingRows.total;
    return progress;
}
