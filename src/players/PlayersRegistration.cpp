/*
 * Fills two hooks of the event window and the movement writer's team-match hook with small
 * lambdas, so that those callers reach this code through function objects.
 */
#include "players/PlayersRegistration.h"

#include "events/EventHooks.h"
#include "movements/EventMovementWriter.h"
#include "players/PlayerSave.h"
#include "players/frmPlayers.h"
#include "players/frmPlayersEnq.h"

void RegisterPlayersWindows()
{
    GetEventHooks().showPlayers = [](QWidget* eventForm) { ShowPlayersWindow(eventForm); };
    GetEventHooks().playersEnquiry = [](QWidget* eventForm) { return RunPlayersEnquiry(eventForm); };
    SetCreateTeamMatchesHook(
        [](qint64 eventKey, int teams, int team) { return CreateTeamMatches(eventKey, teams, team); });
}
