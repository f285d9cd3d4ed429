#include "results/CalculateResults.h"

#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/EventStore.h"
#include "events/EventHooks.h"
#include "events/EventRangeCheck.h"
#include "platform/Ui.h"
#include "results/PairRanking.h"
#include "results/PairsScoring.h"
#include "results/ResultsContext.h"
#include "results/ResultsHooks.h"
#include "results/TeamRanking.h"
#include "results/TeamsScoring.h"

namespace {

struct Findings {
    bool scored = false;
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

// Scores a pairs event inside a transaction that is rolled back: the totals are written only
// because the ranking is read back from them; the pending write stores them for good.
Findings scorePairs(qint64 eventKey, qint64 sectionKey, PendingResultsWrite& pending)
{
    Findings found;
    DbTransaction trial(ScoreDb);
    PairsOutcome outcome =
        ScorePairsEvent(eventKey, sectionKey, gEventWinners, gBoardTop, gNoOfBoards, gScoresOmitted);
    if (outcome.scored) {
        bool ignored = false;
        gPairResults = GetResultsPairsInfo(eventKey, sectionKey, ignored);
    }
    trial.rollback();
    found.scored = outcome.scored;
    found.missing = outcome.missing;
    found.firstMissingBoard = outcome.firstMissingBoard;
    found.namesMissing = outcome.namesMissing;
    pending.pairTotals = {std::move(outcome.totals), std::move(outcome.ranking)};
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

// Asks about what is missing; true when the event is to stay open (scored again next time).
bool askKeepOpen(const Findings& found)
{
    const bool panel = IsControlPanelLoaded();
    bool keepOpen = panel;
    if (found.missing > 0) {
        const QString text = missingScoresText(found);
        if (panel) {
            MsgBox(text);
        } else {
            keepOpen = MsgBox(text + QStringLiteral("\r\n\r\nDo you wish to correct?\r\n\r\nIf you "
                                                    "answer No, the event will be marked as closed, "
                                                    "\r\n\r\nand no further warning messages about "
                                                    "the missing scores will be issued."),
                              MsgStyle::YesNo) == MsgResult::Yes;
        }
    }
    if (found.namesMissing) {
        if (panel) {
            MsgBox(QStringLiteral("Some names are missing."));
        } else {
            keepOpen = MsgBox(QStringLiteral("Some names are missing. Do you wish to correct?\r\n\r\n"
                                             "If you answer No, the event will be regarded as "
                                             "closed, \r\n\r\nand no further warning messages "
                                             "about the missing scores will be issued."),
                              MsgStyle::YesNo) == MsgResult::Yes;
        }
    }
    return keepOpen;
}

void closeEvent(qint64 eventKey, qint64 sectionKey, PendingResultsWrite& pending)
{
    if (sectionKey > 0) {
        for (qint64 member : gSectionEventKeys) {
            pending.dataChanged.emplace_back(member, false);
        }
    } else if (!gCurEventIsPairs) {
        pending.dataChanged.emplace_back(eventKey, false);
    } else {
        // A member event stays marked so that its multi-section is scored again.
        const bool member = GetEventValue(eventKey, QStringLiteral("P_Section_Key")).toLongLong() != 0;
        pending.dataChanged.emplace_back(eventKey, member);
    }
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

// How a calculation settles what is missing: asks the scorer, keeps the event open without a
// question, or closes it without one.
enum class Settling { Ask, KeepOpen, Close };

bool calculate(qint64 eventKey, qint64 sectionKey, Settling settling, const ProgressText& progress,
               QString* missing) {
    const bool quiet = settling != Settling::Ask;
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
        PendingResultsWrite pending;
        pending.winners = gEventWinners;
        pending.eventKey = sectionKey > 0 ? sectionKey : eventKey;
        Findings found;
        if (gCurEventIsPairs) {
            found = scorePairs(eventKey, sectionKey, pending);
        } else {
            found = scoreTeams(eventKey, sectionKey, quiet, progress, pending);
        }
        rankingLoaded = true;
        result = found.scored;
        if (result) {
            if (missing && found.missing > 0) {
                *missing = missingScoresText(found);
            }
            const bool keepOpen =
                settling == Settling::Ask ? askKeepOpen(found) : settling == Settling::KeepOpen;
            if (!keepOpen) {
                closeEvent(eventKey, sectionKey, pending);
            }
            gPendingResultsWrite = std::move(pending);
            if (quiet && !WritePendingResults(true)) {
                result = false;
            }
        }
    }
    loadRanking(eventKey, sectionKey, result, rankingLoaded);
    return result;
}

}  // namespace

bool CalculateResults(qint64 eventKey, qint64 sectionKey, bool quiet,
                      const ProgressText& progress) {
    return calculate(eventKey, sectionKey, quiet ? Settling::KeepOpen : Settling::Ask, progress,
                     nullptr);
}

bool CalculateAndCloseResults(qint64 eventKey, qint64 sectionKey, QString& missing) {
    missing.clear();
    return calculate(eventKey, sectionKey, Settling::Close, {}, &missing);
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
    bool ok = transaction.isActive();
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
    ok = ok && transaction.commit();
    if (!ok) {
        transaction.rollback();
        const AppError error{QStringLiteral("The results could not be stored; the event keeps its "
                                            "earlier results and will be scored again."),
                             0};
        WriteLog(QStringLiteral(" CalculateResults failed, event key=") +
                     QString::number(pending.eventKey),
                 error);
        ReportError(QStringLiteral("CalculateResults"), error, quiet);
    }
    return ok;
}
