#include "players/PlayersHooks.h"
#include "core/HookList.h"

// clang-format off
VS_DEFINE_HOOKS(PlayersHooks, GetPlayersHooks,
                VS_HOOK_FIELD(PlayersHooks, addName),
                VS_HOOK_FIELD(PlayersHooks, addMasterPoints),
                VS_HOOK_FIELD(PlayersHooks, rankedPairs),
                VS_HOOK_FIELD(PlayersHooks, rankedTeams),
                VS_HOOK_FIELD(PlayersHooks, updateWlPairNames),
                VS_HOOK_FIELD(PlayersHooks, updateWlPlayerNumber));
// clang-format on
