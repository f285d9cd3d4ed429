// The registry of the results engine's per-board scorers.
#include "core/TravellerRecord.h"
#include "core/HookList.h"

// clang-format off
VS_DEFINE_HOOKS(BoardScorers, GetBoardScorers,
                VS_HOOK_FIELD(BoardScorers, matchpointBoard),
                VS_HOOK_FIELD(BoardScorers, crossImpBoard),
                VS_HOOK_FIELD(BoardScorers, butlerImpBoard),
                VS_HOOK_FIELD(BoardScorers, teamImpBoard));
// clang-format on
