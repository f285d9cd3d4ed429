#include "shell/ShellHooks.h"
#include "core/HookList.h"

// clang-format off
VS_DEFINE_HOOKS(ShellHooks, GetShellHooks,
                VS_HOOK_FIELD(ShellHooks, openScorer),
                VS_HOOK_FIELD(ShellHooks, openMovementLibrary),
                VS_HOOK_FIELD(ShellHooks, openNames),
                VS_HOOK_FIELD(ShellHooks, upgradeScoreDatabase),
                VS_HOOK_FIELD(ShellHooks, renewMovementLibrary),
                VS_HOOK_FIELD(ShellHooks, loadUnionFiles),
                VS_HOOK_FIELD(ShellHooks, fillCountyCombo),
                VS_HOOK_FIELD(ShellHooks, getClubNo),
                VS_HOOK_FIELD(ShellHooks, resetNzbCredentials),
                VS_HOOK_FIELD(ShellHooks, showP2PAdmin),
                VS_HOOK_FIELD(ShellHooks, showCalculateHandicaps),
                VS_HOOK_FIELD(ShellHooks, showWirelessOptionsClub),
                VS_HOOK_FIELD(ShellHooks, releaseNotes),
                VS_HOOK_FIELD(ShellHooks, upgradeProgram),
                VS_HOOK_FIELD(ShellHooks, nimbalinkEnhancements),
                VS_HOOK_FIELD(ShellHooks, upgradeNimbalink),
                VS_HOOK_FIELD(ShellHooks, dealBoards),
                VS_HOOK_FIELD(ShellHooks, exportHandRecords));
// clang-format on
