/*
 * Defines the table behind GetWebWindowHooks; RegisterWebPages fills its three entries at
 * start-up.
 */
#include "web/WebWindowHooks.h"

#include "core/HookList.h"

VS_DEFINE_HOOKS(WebWindowHooks, GetWebWindowHooks, VS_HOOK_FIELD(WebWindowHooks, selectOpenFile),
                VS_HOOK_FIELD(WebWindowHooks, askHandRecordsFile),
                VS_HOOK_FIELD(WebWindowHooks, solveDeals));
