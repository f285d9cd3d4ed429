#include "scoring/ScoreEntryHooks.h"
#include "core/HookList.h"

// clang-format off
VS_DEFINE_HOOKS(ScoreEntryHooks, GetScoreEntryHooks,
                VS_HOOK_FIELD(ScoreEntryHooks, updateWlTraveller),
                VS_HOOK_FIELD(ScoreEntryHooks, bridgePadsOn),
                VS_HOOK_FIELD(ScoreEntryHooks, readHandRecords));
// clang-format on
