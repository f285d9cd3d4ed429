#include "results/CalculateResults.h"

#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/EventStore.h"
#include "events/EventHooks.h"
#include "events/EventRangeCheck.h"
#include "results/PairRanking.h"
#include "results/PairsScoring.h"
#include "results/ResultsContext.h"
#include "results/ResultsHooks.h"
#include "results/TeamRanking.h"
#include "results/TeamsScoring.h"

#include <optional>

namespace {

struct Findings {
    bool scored = false;
    // What the scoring wrote for good, when it wrote anything, was written whole.
    bool written = true;
    int missing = 0;
    int firstMissingBoard = 0;
    bool namesMissing = false;
    EventHooks::TravellerPairCheck unmatched;
};

bool needsScoring(qint64 eventKey, qint64 sectionKey)
{
    if (sectionKey > 0) {
        return IsEventDataChanged(sectionKey, QStringLiteral("2"));
    }
    if (GetEventValue(eventKey, QStringLiteral("P_Section_Key")).toLongLong() != 0) {
        return true;
    }
    return IsEventDataChanged(eventKey, QStringLiteral("1"));
}

// Scores a pairs event. Its totals are written for the ranking to be read back in order: for
// good when the caller stores the results at once (inside its transaction), else in a trial that
// is rolled back, the pending write storing them once the list is shown.
Findings scorePairs(qint64 eventKey, qint64 sectionKey, bool storedNow, PendingResultsWrite& pending)
{
    Findings found;
    std::optional<DbTransaction> trial;
    if (!storedNow) {
        trial.emplace(ScoreDb);
    }
    PairsOutcome outcome =
        ScorePairsEvent(eventKey, sectionKey, gEventWinners, gBoardTop, gNoOfBoards, gScoresOmitted);
    trial.reset();
    if (outcome.scored) {
        gPairResults = std::move(outcome.ranking);
    }
    found.scored = outcome.scored;
    found.written = !storedNow || outcome.totalsWritten;
    found.missing = outcome.missing;
    found.firstMissingBoard = outcome.firstMissingBoard;
    found.namesMissing = outcome.namesMissing;
    if (!storedNow) {
        pending.pairTotals = {std::move(outcome.totals), std::move(outcome.rankingChanges)};
    }
    pending.writeTravellers = true;
    return found;
}

TeamsOutcome runTeamsDriver(qint64 eventKey, qint64 sectionKey)
{
    if (gCurEventIsSwiss) {
        return ScoreSwissEvent(eventKey, sectionKey, gNoOfBoards);
    }
    if (gCurEventIsTeamsT) {
        return ScoreTeamsTEvent(eventKey, sectionKey, gBoardTop, gNoOfBoards);
    }
    return ScoreTeamsEvent(eventKey, sectionKey);
}

// As for pairs: the totals are written only for the ranking to be read back in order, and the
// pending write stores them, with the rebuilt match scores, for good.
Findings scoreTeams(qint64 eventKey, qint64 sectionKey, bool quiet, const ProgressText& progress,
                    PendingResultsWrite& pending)
{
    Findings found;
    DbTransaction trial(ScoreDb);
    TeamsOutcome outcome = runTeamsDriver(eventKey, sectionKey);
    trial.rollback();
    found.scored = outcome.scored;
    found.missing = outcome.missing;
    found.firstMissingBoard = outcome.firstMissingBoard;
    found.namesMissing = outcome.namesMissing;
    if (!outcome.scored) {
        return found;
    }
    gTeamResults = outcome.ranking;
    pending.teamTotals = {std::move(outcome.totals), std::move(outcome.ranking)};
    pending.teamMatchScores = std::move(outcome.matchScores);
    if (gCurEventIsTeamsT) {
        pending.writeTravellers = true;
        const auto& check = GetEventHooks().checkTravellerPairs;
        if (!IsControlPanelLoaded() && !quiet && check) {
            if (progress) {
                progress(QStringLiteral("... looking for missing matching scores.."));
            }
            found.unmatched = check(eventKey);
        }
    }
    return found;
}

QString missingScoresText(const Findings& found)
{
    QString text = QString::number(found.missing) + QStringLiteral(" score(s) missing");
    if (!gCurEventIsTeams) {
        text += QStringLiteral(" - Board ") + QString::number(found.firstMissingBoard) +
                QStringLiteral(".");
    }
    if (gCurEventIsTeamsT && found.unmatched.count > 0) {
        text += QStringLiteral("\r\n") + QString::number(found.unmatched.count) +
                QStringLiteral(" matching score(s) missing, see board ") +
                QString::number(found.unmatched.board) + QStringLiteral(", ") +
                found.unmatched.description + QStringLiteral(".");
    }
    return text;
}

// Every write of the pending results, inside the caller's transaction; false at the first that
// failed.
bool storePending(const PendingResultsWrite& pending)
{
    bool ok = true;
    for (const PairList& totals : pending.pairTotals) {
        ok = ok && WritePairTotals(pending.winners, totals);
    }
    ok = ok && (!pending.teamMatchScores || SaveTeamScoresMatrix(pending.eventKey, *pending.teamMatchScores));
    for (const TeamList& totals : pending.teamTotals) {
        ok = ok && SaveTeamTotals(totals);
    }
    ok = ok && (!pending.writeTravellers || WriteBackScores());
    for (const auto& [event, changed] : pending.dataChanged) {
        ok = ok && UpdateEvent({{QStringLiteral("Data_changed"), changed}}, event);
    }
    return ok;
}

void reportStoreFailure(qint64 eventKey, bool quiet)
{
    const AppError error{QStringLiteral("The results could not be stored; the event keeps its "
                                        "earlier results and will be scored again."),
                         0};
    WriteLog(QStringLiteral(" CalculateResults failed, event key=") + QString::number(eventKey), error);
    ReportError(QStringLiteral("CalculateResults"), error, quiet);
}

// The Data_changed writes that close the event.
std::vector<std::pair<qint64, bool>> closingWrites(qint64 eventKey, qint64 sectionKey)
{
    std::vector<std::pair<qint64, bool>> writes;
    if (sectionKey > 0) {
        for (qint64 member : gSectionEventKeys) {
            writes.emplace_back(member, false);
        }
    } else if (!gCurEventIsPairs) {
        writes.emplace_back(eventKey, false);
    } else {
        // A member event stays marked so that its multi-section is scored again.
        const bool member = GetEventValue(eventKey, QStringLiteral("P_Section_Key")).toLongLong() != 0;
        writes.emplace_back(eventKey, member);
    }
    return writes;
}

void loadRanking(qint64 eventKey, qint64 sectionKey, bool result, bool alreadyLoaded)
{
    if (gCurEventIsPairs) {
        if (!result) {
            gPairResults.clear();
        } else if (!alreadyLoaded) {
            bool ignored = false;
            gPairResults = GetResultsPairsInfo(eventKey, sectionKey, ignored);
        }
        return;
    }
    if (!result) {
        gTeamResults.clear();
    } else if (!alreadyLoaded) {
        bool ignored = false;
        gTeamResults = GetResultsTeamsInfo(eventKey, sectionKey, ignored);
    }
}

// How a calculation settles what is missing: left to the scorer's answer once it returns, the
// event kept open, or closed.
enum class Settling { ByScorer, KeepOpen, Close };

bool calculate(qint64 eventKey, qint64 sectionKey, Settling settling, const ProgressText& progress,
               CalculationFindings* findings) {
    const bool quiet = settling != Settling::ByScorer;
    gPendingResultsWrite.reset();
    // Whatever brought the event here, nothing is sized from a number it cannot hold.
    if (!CheckStoredEventInRange(eventKey, sectionKey, quiet)) {
        gPairResults.clear();
        gTeamResults.clear();
        return false;
    }
    InitResultsData(eventKey, sectionKey);
    const bool resultsOnly = sectionKey <= 0 && IsResultsOnly(eventKey);
    bool result = true;
    bool rankingLoaded = false;
    const bool panel = IsControlPanelLoaded();
    if (!resultsOnly && (panel || quiet || needsScoring(eventKey, sectionKey))) {
        if (!panel && !quiet && progress) {
            progress(QStringLiteral("Please wait..."));
        }
        // Stored at once, what the scoring writes and the rest of the results go in one
        // transaction, so that a failure leaves the old results whole.
        std::optional<DbTransaction> store;
        if (quiet) {
            store.emplace(ScoreDb);
        }
        PendingResultsWrite pending;
        pending.winners = gEventWinners;
        pending.eventKey = sectionKey > 0 ? sectionKey : eventKey;
        Findings found;
        if (gCurEventIsPairs) {
            found = scorePairs(eventKey, sectionKey, quiet, pending);
        } else {
            found = scoreTeams(eventKey, sectionKey, quiet, progress, pending);
        }
        rankingLoaded = true;
        result = found.scored;
        if (result) {
            if (findings) {
                findings->missingScores = found.missing > 0 ? missingScoresText(found) : QString();
                findings->namesMissing = found.namesMissing;
            }
            if (settling == Settling::Close) {
                pending.dataChanged = closingWrites(eventKey, sectionKey);
            } else if (settling == Settling::ByScorer) {
                pending.closing = closingWrites(eventKey, sectionKey);
            }
            if (quiet) {
                result = store->isActive() && found.written && storePending(pending) &&
                         store->commit();
                if (!result) {
                    store->rollback();
                    reportStoreFailure(pending.eventKey, true);
                }
            } else {
                gPendingResultsWrite = std::move(pending);
            }
        }
    }
    loadRanking(eventKey, sectionKey, result, rankingLoaded);
    return result;
}

}  // namespace

bool CalculateResults(qint64 eventKey, qint64 sectionKey, bool quiet,
                      const ProgressText& progress, CalculationFindings* found) {
    if (found) {
        *found = {};
    }
    return calculate(eventKey, sectionKey, quiet ? Settling::KeepOpen : Settling::ByScorer,
                     progress, found);
}

void SettleCalculatedEvent(bool keepOpen) {
    if (!gPendingResultsWrite) {
        return;
    }
    std::vector<std::pair<qint64, bool>> closing = std::move(gPendingResultsWrite->closing);
    gPendingResultsWrite->closing.clear();
    if (!keepOpen) {
        gPendingResultsWrite->dataChanged = std::move(closing);
    }
}

bool CalculateAndCloseResults(qint64 eventKey, qint64 sectionKey, QString& missing) {
    CalculationFindings found;
    const bool calculated = calculate(eventKey, sectionKey, Settling::Close, {}, &found);
    missing = found.missingScores;
    return calculated;
}

bool WriteBackScores()
{
    bool ok = true;
    for (int rank = 1; rank <= gNoOfBoards; ++rank) {
        for (const TravellerWrite& write : GetBoardWriteBack(rank)) {
            const TravellerRecord& row = *write.line;
            // Each line by its own board: a board without lines makes the ranks after it differ
            // from the board numbers, and writing by rank would put one board's values on another.
            ok = (write.rowid > 0
                      ? ExecuteCommand(QStringLiteral("update tblTravellers set FMP_NS=?,FMP_EW=? "
                                                      "where rowid = ?"),
                                       ScoreDb, true,
                                       {double(row.FMP_NS), double(row.FMP_EW), write.rowid})
                      : ExecuteCommand(QStringLiteral("update tblTravellers set FMP_NS=?,FMP_EW=? "
                                                      "where Event_key = ? and Board_no = ? and "
                                                      "Pair_NS = ? and Pair_EW = ?"),
                                       ScoreDb, true,
                                       {double(row.FMP_NS), double(row.FMP_EW), row.Event_key,
                                        row.Board_no, row.Pair_NS, row.Pair_EW})) &&
                 ok;
        }
    }
    return ok;
}

bool WritePendingResults(bool quiet)
{
    if (!gPendingResultsWrite) {
        return true;
    }
    const PendingResultsWrite pending = std::move(*gPendingResultsWrite);
    gPendingResultsWrite.reset();
    DbTransaction transaction(ScoreDb);
    const bool ok = transaction.isActive() && storePending(pending) && transaction.commit();
    if (!ok) {
        transaction.rollback();
        reportStoreFailure(pending.eventKey, quiet);
    }
    return ok;
}
