/*
 * Turns the standings of the last calculation into Results rows and swaps them for a section's old
 * rows in one scorer family's file. LoadWlResults settles the status text, copies the standings,
 * makes the rows and passes them to replaceRows, which deletes and inserts inside one transaction.
 * Smartphone rows are written only while the server's lock is held. The status text goes to the
 * smartphone file even when the rows are for another family.
 */
#include "wireless/WlRankings.h"

#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/EventStore.h"
#include "core/Files.h"
#include "core/TextHelpers.h"
#include "core/TravellerReaders.h"
#include "platform/ProcessLock.h"
#include "players/PlayerGrid.h"
#include "results/RankingList.h"
#include "results/ResultsContext.h"
#include "web/ClubSiteResultsFile.h"
#include "wireless/ScorerAccess.h"
#include "wireless/ScorerFamilies.h"
#include "wireless/SessionFiles.h"

#include <optional>

namespace {
// Marks a pair without a usable handicap; WlPairScore shows DNQ for it instead of adding -100 to
// the percentage.
constexpr float kNoHandicap = -100;

QString pairOrientation(const QString& pairDirection) {
    if (pairDirection == QLatin1String("N/S")) {
        return QStringLiteral("N");
    }
    return pairDirection == QLatin1String("E/W") ? QStringLiteral("E") : QString();
}

bool writeStatus(int sectionId, const QString& status) {
    return ExecuteCommand(QStringLiteral("update [Section] set FreeText=? where ID=?"),
                          SmartphoneDb, true, {status, sectionId});
}

// The rows go in whole or not at all, so a device never shows half a ranking. The smartphone
// file takes the section's status with them: one write of the file rather than two.
bool replaceRows(int family, int sectionId, const std::vector<WlResultRow>& rows,
                 const std::optional<QString>& status) {
    // A status may be passed only with the smartphone family: writeStatus addresses SmartphoneDb
    // whatever the family, so with another one it would not belong to this transaction.
    DbTransaction transaction(family);
    if (status) {
        writeStatus(sectionId, *status);
    }
    bool written = ExecuteCommand(QStringLiteral("delete from [Results] where [Section]=?"), family,
                                  true, {sectionId});
    for (const WlResultRow& row : rows) {
        if (!written) {
            break;
        }
        written = DbInsert(QStringLiteral("Results"),
                           {{QStringLiteral("Section"), sectionId},
                            {QStringLiteral("Orientation"), row.orientation},
                            {QStringLiteral("Number"), row.number},
                            {QStringLiteral("Score"), row.score},
                            {QStringLiteral("Rank"), row.rank}},
                           family)
                      .has_value();
    }
    if (written && transaction.commit()) {
        return true;
    }
    // Reached after the first failed insert or a failed commit; the section gets its old rows
    // back, and its old status with them.
    transaction.rollback();
    WriteLog(
        QStringLiteral(" LoadWlResults failed"),
        AppError{
            QStringLiteral("The ranking rows of section %1 could not be written.").arg(sectionId),
            0});
    return false;
}

// The smartphone server reads while it holds its lock; it is held around the whole write and
// released on every path.
class ServerLock {
public:
    ServerLock() : m_number(GetSemaphore(GetSmartphoneServerFolder() + kServerLockFileName)) {}
    ~ServerLock() { ReleaseSemaphore(m_number); }
    // A copy would release the same lock number a second time.
    ServerLock(const ServerLock&) = delete;
    ServerLock& operator=(const ServerLock&) = delete;
    bool held() const { return m_number > 0; }

private:
    int m_number;
};
}  // namespace

// Standings, scoring method and winners come from globals, while the other fields are read by
// eventKey. If another event was calculated last, the result would mix the two.
WlRankingInput CurrentWlRankingInput(qint64 eventKey) {
    WlRankingInput in;
    in.teamsT = IsTeamsTEvent(eventKey);
    in.ovimps = GetEventValue(eventKey, QStringLiteral("Event_ovimps")).trimmed();
    in.teams = gTeamResults;
    in.pairs = gPairResults;
    in.scoringMethod = gScoringMethod;
    in.handicapped = IsHandicappedEvent(eventKey);
    in.winners = gEventWinners;
    return in;
}

QString WlPairScore(const PairRecord& pair, int scoringMethod, bool handicapped) {
    switch (scoringMethod) {
        case 0:
            if (!handicapped) {
                return FormatNumberDot(pair.Total_percent, 2);
            }
            // 52.50 percent with a handicap of 3.25 is shown as 55.75, and a handicap of exactly
            // -100 as DNQ.
            return pair.Handicap == kNoHandicap
                       ? QStringLiteral("DNQ")
                       : FormatNumberDot(double(pair.Total_percent + pair.Handicap), 2);
        case 1:
        case 2:
            return FormatNumberDot(pair.Total_MPs, 1);
        default:
            return QString();
    }
}

PairList RankedPairsCopy(const PairList& pairs, bool handicapped, const QString& winners) {
    PairList copy(pairs.size());
    for (size_t i = 0; i < pairs.size(); ++i) {
        CopyRankingEntry(pairs[i], copy[i]);
    }
    if (handicapped) {
        // Sorts in place, hence the copy: the caller's list keeps its order. Without handicaps the
        // pairs stay as they came.
        SortHandicapRanking(copy, winners, true);
    }
    return copy;
}

std::vector<WlResultRow> MakeWlResultRows(const WlRankingInput& in) {
    std::vector<WlResultRow> rows;
    if (in.teamsT) {
        for (const TeamRecord& team : in.teams) {
            // Team 3 in position 1 gives a row N 3 with its score and rank 1, then a row E 3 with
            // both left blank.
            rows.push_back({QStringLiteral("N"), team.Team_no, FormatTeamScore(in.ovimps, team),
                            QString::number(team.Position)});
            rows.push_back({QStringLiteral("E"), team.Team_no, QString(), QString()});
        }
        return rows;
    }
    for (const PairRecord& pair : RankedPairsCopy(in.pairs, in.handicapped, in.winners)) {
        rows.push_back({pairOrientation(pair.Pair_direction), pair.Pair_Number,
                        WlPairScore(pair, in.scoringMethod, in.handicapped),
                        QString::number(pair.Position)});
    }
    return rows;
}

QString WlStatusText(qint64 eventKey) {
    return WlStatusOfMissing(CountMissingScores(eventKey));
}

QString WlStatusOfMissing(int missing) {
    return missing <= 0 ? QStringLiteral("Finished")
                        : QString::number(missing) + QStringLiteral(" score(s) missing");
}

bool LoadWlResults(qint64 eventKey, int sectionId, int family,
                   const std::optional<QString>& knownStatus) {
    // True although nothing was written: a file that is not ready is no failure to be tried again.
    if (!IsWlDatabaseReady(eventKey)) {
        return true;
    }
    std::optional<QString> status;
    if (IsSmartphonesEnabled()) {
        status = knownStatus ? *knownStatus : WlStatusText(eventKey);
    }
    const WlRankingInput in = CurrentWlRankingInput(eventKey);
    const std::vector<WlResultRow> rows = MakeWlResultRows(in);
    bool written = false;
    if (family == SmartphoneDb) {
        // The status and the rows are already prepared, so the server is locked out only for the
        // write. The lock ends with this block, and without it the file's rows are not touched.
        const ServerLock lock;
        written = lock.held() && replaceRows(family, sectionId, rows, status);
    } else {
        written = replaceRows(family, sectionId, rows, std::nullopt);
    }
    // The status is shown whether or not the rows could be written.
    if (status && !(written && family == SmartphoneDb)) {
        // Needed for another family, whose transaction carried no status, and after a failed
        // smartphone write, where the status was either never written or rolled back.
        writeStatus(sectionId, *status);
    }
    if (!written) {
        return false;
    }
    if (gLoggingEnabled) {
        WriteLog((in.teamsT ? QStringLiteral(" LoadWlResults - teams, Ev Key=")
                            : QStringLiteral(" LoadWlResults - pairs, Ev Key=")) +
                 QString::number(eventKey) + QStringLiteral(" Ev Name=") +
                 GetEventValue(eventKey, QStringLiteral("Description")));
    }
    return true;
}

void SetBM2Ranking(int sectionId, int value) {
    ExecuteWlSqlLocked(QStringLiteral("update [Settings] set BM2Ranking=? where [Section]=?"),
                       {value, sectionId}, SmartphoneDb);
}

void ClearWlResults(int sectionId) {
    if (IsBridgePadsEnabled()) {
        ExecuteCommand(QStringLiteral("delete from [Results] where [Section]=?"), BridgepadDb, true,
                       {sectionId});
    }
    if (IsSmartphonesEnabled()) {
        ExecuteWlSqlLocked(QStringLiteral("delete from [Results] where [Section]=?"), {sectionId},
                           SmartphoneDb);
    }
}
