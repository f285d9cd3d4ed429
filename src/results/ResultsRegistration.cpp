/*
 * Fills the hooks through which the player and event code reach the rankings and the results
 * windows. RegisterResultsWindows only stores callbacks and runs the two other registrations;
 * rankings are read and windows created later, when a callback is invoked. The window callbacks
 * that check the event use gCurrentEventKey as it stands at that moment.
 */
#include "results/ResultsRegistration.h"

#include "core/AppContext.h"
#include "core/CountOf.h"
#include "core/ResultCorrections.h"
#include "core/TextHelpers.h"
#include "events/EventHooks.h"
#include "platform/Messages.h"
#include "players/PlayersHooks.h"
#include "results/BoardScoring.h"
#include "results/MasterpointAwards.h"
#include "results/PairRanking.h"
#include "results/TeamRanking.h"
#include "results/frmCorrections.h"
#include "results/frmFinishSession.h"
#include "results/frmResults.h"
#include "scoring/frmSuspiciousScores.h"

void RegisterResultsWindows()
{
    RegisterBoardScorers();
    // The ranking function needs a flag for missing names, but this hook has no way to pass it on,
    // so it is dropped.
    GetPlayersHooks().rankedPairs = [](qint64 eventKey, qint64 sectionKey) {
        bool namesMissing = false;
        return GetResultsPairsInfo(eventKey, sectionKey, namesMissing);
    };
    GetPlayersHooks().rankedTeams = [](qint64 eventKey, qint64 sectionKey) {
        bool namesMissing = false;
        return GetResultsTeamsInfo(eventKey, sectionKey, namesMissing);
    };
    RegisterMasterpointAwards();
    GetEventHooks().showResults = [](QWidget* eventForm) { (new frmResults(eventForm))->OpenOver(); };
    // Answering Yes opens the suspicious lines and ends the call, so finishing has to be chosen
    // again afterwards. With no such lines, or any other answer, the finish window opens at once.
    GetEventHooks().showFinishSession = [](QWidget* eventForm) {
        // Nothing goes out before the scorer has had the chance to look at the likely mistakes.
        const std::size_t suspicious = FindEventSuspiciousLines(gCurrentEventKey).size();
        if (suspicious > 0 &&
            MsgBox(CountOf(qsizetype(suspicious), QStringLiteral("line of this event looks"),
                           QStringLiteral("lines of this event look")) +
                       QStringLiteral(" wrong. Look at them before the results go out?"),
                   MsgStyle::YesNo | MsgStyle::Question) == MsgResult::Yes) {
            (new frmSuspiciousScores(eventForm))->OpenOver();
            return;
        }
        (new frmFinishSession(eventForm))->OpenOver();
    };
    GetEventHooks().showSendAgain = [](QWidget* eventForm) {
        // Sending again presupposes a finished session; an unfinished one gets a message and no
        // window.
        if (!IsSessionFinished(gCurrentEventKey)) {
            MsgBox(QStringLiteral("This session has not been finished, so nothing has been sent "
                                  "yet: use Finish Session."),
                   MsgStyle::Information);
            return;
        }
        (new frmFinishSession(eventForm, frmFinishSession::Mode::SendAgain))->OpenOver();
    };
    GetEventHooks().showCorrections = [](QWidget* eventForm) {
        (new frmCorrections(eventForm))->OpenOver();
    };
}
