#include "wireless/WirelessPrintHooks.h"
#include "core/HookList.h"

// clang-format off
VS_DEFINE_HOOKS(WirelessPrintHooks, GetWirelessPrintHooks,
                VS_HOOK_FIELD(WirelessPrintHooks, printQrCards));
// clang-format on
