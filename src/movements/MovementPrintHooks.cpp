#include "movements/MovementPrintHooks.h"
#include "core/HookList.h"

// clang-format off
VS_DEFINE_HOOKS(MovementPrintHooks, GetMovementPrintHooks,
                VS_HOOK_FIELD(MovementPrintHooks, hasPrinter),
                VS_HOOK_FIELD(MovementPrintHooks, printTableCards),
                VS_HOOK_FIELD(MovementPrintHooks, preTravelPrint),
                VS_HOOK_FIELD(MovementPrintHooks, viewDescription));
// clang-format on
