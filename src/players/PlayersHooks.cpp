#include "players/PlayersHooks.h"

PlayersHooks& GetPlayersHooks()
{
    static PlayersHooks hooks;
    return hooks;
}
