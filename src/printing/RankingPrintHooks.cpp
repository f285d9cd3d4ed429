#include "printing/RankingPrintHooks.h"
#include "core/HookList.h"

// clang-format off
VS_DEFINE_HOOKS(RankingPrintHooks, GetRankingPrintHooks,
                VS_HOOK_FIELD(RankingPrintHooks, resultsAddress));
// clang-format on
