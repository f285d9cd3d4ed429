/*
 * Builds the checklist that takes a session from its last board to its published results, and
 * carries out the first two steps itself. Scoring leaves the ranking in the current event's
 * globals, and the masterpoints step and its wording read it from there, so scoring has to come
 * first. The later steps are hooks set elsewhere, wrapped so that an absent one reports a failure
 * when run. Sending again filters the same list by the steps stored for the event, which keeps the
 * order.
 */
#include "results/FinishSession.h"

#include "core/AppContext.h"
#include "core/ClubReaders.h"
#include "core/ConstantTables.h"
#include "core/CountOf.h"
#include "core/EventStore.h"
#include "core/ResultCorrections.h"
#include "core/TextHelpers.h"
#include "events/EventLists.h"
#include "results/CalculateResults.h"
#include "results/ResultsContext.h"
#include "results/ResultsHooks.h"
#include "results/SentSession.h"

namespace {

// A step some later part of the program takes, through its hook.
std::function<StepOutcome()> hooked(const std::function<StepOutcome()>& hook) {
    // The hook is copied into the lambda, so a step runs what was set when the list was built; a
    // hook set afterwards reaches only a list built later. It is tested first because calling an
    // empty std::function throws.
    return [hook] {
        return hook ? hook()
                    : StepOutcome::Failed(QStringLiteral("This version cannot take this step."));
    };
}

// Returns how many entries earned something, then their sum: awards of 30, 0 and 12 give {2, 42}.
template <typename List>
std::pair<int, int> awarded(const List& ranked) {
    int pairs = 0;
    int points = 0;
    for (const auto& entry : ranked) {
        if (entry.Master_points > 0) {
            ++pairs;
            points += entry.Master_points;
        }
    }
    return {pairs, points};
}

}  // namespace

StepOutcome ScoreSessionStep() {
    QString missing;
    // Must succeed before the session is marked, so an event that cannot be scored is not recorded
    // as finished.
    if (!CalculateAndCloseResults(gCurrentEventKey, gCurrentSectionKey, missing)) {
        return StepOutcome::Failed(QStringLiteral(
            "The event could not be scored: its movement, pairs or scores are not complete."));
    }
    // The scores are stored by now, so a failure here leaves them in place. The ranking is not
    // attempted when the mark fails.
    if (!MarkSessionFinished(gCurrentEventKey) ||
        !StoreSentRanking(gCurrentEventKey, CurrentRanking())) {
        return StepOutcome::Failed(
            QStringLiteral("The event was scored, but its finishing could not be stored."));
    }
    const int ranked = int(gCurEventIsPairs ? gPairResults.size() : gTeamResults.size());
    QString words = QStringLiteral("%1 %2 ranked over %3 boards.")
                        .arg(ranked)
                        .arg(gCurEventIsPairs ? QStringLiteral("pairs") : QStringLiteral("teams"))
                        .arg(gNoOfBoards);
    // Missing scores do not fail the step; they are only added to its words.
    if (!missing.isEmpty()) {
        words += QStringLiteral(" Closed with the scores it has: ") + missing;
    }
    return StepOutcome::Done(words);
}

StepOutcome MasterpointsStep() {
    // Without a scale the advice depends on what the event window can show: the club's number
    // first when no scale is offered, otherwise the scale itself.
    if (gMpScale <= 0) {
        if (!IsMpScaleOffered(GetClubUnion(gCurrentClubKey), HasClubUnionId(gCurrentClubKey))) {
            return StepOutcome::NotSetUp(QStringLiteral(
                "The event window offers a Master Points Scale once the club's number is set in "
                "Club Number in Club Admin (Club Lookup finds it); then choose the scale there."));
        }
        return StepOutcome::NotSetUp(
            QStringLiteral("The event has no Master Points Scale. Set it in the event window."));
    }
    // Awards nothing itself: it adds up what the scoring put in the ranked lists.
    const auto [winners, points] = gCurEventIsPairs ? awarded(gPairResults) : awarded(gTeamResults);
    return StepOutcome::Done(
        CountOf(points, QStringLiteral("masterpoint"), QStringLiteral("masterpoints")) +
        QStringLiteral(" awarded to ") +
        (gCurEventIsPairs ? CountOf(winners, QStringLiteral("pair"), QStringLiteral("pairs"))
                          : CountOf(winners, QStringLiteral("team"), QStringLiteral("teams"))) +
        QStringLiteral(" and stored with the results."));
}

std::vector<FinishStep> FinishSessionSteps() {
    const ResultsHooks& hooks = GetResultsHooks();
    // Held by value so that the lambda below owns its copy. This hook takes an argument, so it is
    // wrapped to fit hooked; an absent one is passed on as an empty function, to fail with the
    // same message as the others.
    const auto webPage = hooks.makeWebPage;
    std::vector<FinishStep> steps{
        {QStringLiteral("score"), QStringLiteral("Score the event"), false, ScoreSessionStep, {}},
        {QStringLiteral("masterpoints"), QStringLiteral("Award masterpoints"), true,
         MasterpointsStep, {}},
        {QStringLiteral("national"), QStringLiteral("National result file"), true,
         hooked(hooks.makeNationalFileStep), {}},
        {QStringLiteral("webpage"), QStringLiteral("Web page"), true,
         hooked(webPage ? std::function<StepOutcome()>([webPage] { return webPage(true); })
                        : std::function<StepOutcome()>()),
         {}},
        {QStringLiteral("sitefile"), QStringLiteral("Results-site file"), true,
         hooked(hooks.makeClubSiteFile), {}},
        {QStringLiteral("upload"), QStringLiteral("Upload to the club's web site"), true,
         hooked(hooks.sendClubSiteFile), {}},
        {QStringLiteral("ownsite"), QStringLiteral("Upload to the club's own results site"), true,
         hooked(hooks.sendOwnSite), {}},
        {QStringLiteral("nationalsend"), QStringLiteral("Send the national result file"), true,
         hooked(hooks.sendNationalFile), {}},
    };
    // Only a scored pairs event can be a heat of a simultaneous pairs.
    if (IsPairsEvent(gCurrentEventKey) && !IsResultsOnly(gCurrentEventKey)) {
        steps.push_back({QStringLiteral("simpairs"), QStringLiteral("Simultaneous pairs results"),
                         true, hooked(hooks.sendSimPairs),
                         QStringLiteral("Sent only for a heat of a simultaneous pairs: press "
                                        "Send if this session was one.")});
    }
    // Added after the conditional step so that it stays last with or without it.
    steps.push_back({QStringLiteral("ranking"), QStringLiteral("Save the ranking"), true,
                     hooked(hooks.saveRankingFile), {}});
    return steps;
}

// eventKey picks the stored steps, while the list is built for the current event, so both must
// mean the same event.
std::vector<FinishStep> SendAgainSteps(qint64 eventKey) {
    const QStringList sent = StepsSent(eventKey);
    std::vector<FinishStep> steps;
    for (FinishStep& step : FinishSessionSteps()) {
        // Scoring is the one step with needsScores false, so it is kept whether stored or not.
        // With "webpage" and "upload" stored, the result is score, webpage, upload.
        if (!step.needsScores || sent.contains(step.id)) {
            steps.push_back(std::move(step));
        }
    }
    return steps;
}
