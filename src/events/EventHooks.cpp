#include "events/EventHooks.h"
#include "core/HookList.h"

// clang-format off
VS_DEFINE_HOOKS(EventHooks, GetEventHooks,
                VS_HOOK_FIELD(EventHooks, wlStatement),
                VS_HOOK_FIELD(EventHooks, isControlPanelOpen),
                VS_HOOK_FIELD(EventHooks, bridgePadsOff),
                VS_HOOK_FIELD(EventHooks, bridgePadsDisable),
                VS_HOOK_FIELD(EventHooks, stopWlScoring),
                VS_HOOK_FIELD(EventHooks, closeControlPanel),
                VS_HOOK_FIELD(EventHooks, startWireless),
                VS_HOOK_FIELD(EventHooks, readShowSettings),
                VS_HOOK_FIELD(EventHooks, showHandRecords),
                VS_HOOK_FIELD(EventHooks, checkTravellerPairs),
                VS_HOOK_FIELD(EventHooks, findOppositeDeclarers),
                VS_HOOK_FIELD(EventHooks, showMovement),
                VS_HOOK_FIELD(EventHooks, showSuspiciousScores),
                VS_HOOK_FIELD(EventHooks, showFinishSession),
                VS_HOOK_FIELD(EventHooks, showSendAgain),
                VS_HOOK_FIELD(EventHooks, showCorrections),
                VS_HOOK_FIELD(EventHooks, playersEnquiry),
                VS_HOOK_FIELD(EventHooks, showPlayers),
                VS_HOOK_FIELD(EventHooks, boardCountEnquiry),
                VS_HOOK_FIELD(EventHooks, showScoreEntry),
                VS_HOOK_FIELD(EventHooks, showResults),
                VS_HOOK_FIELD(EventHooks, showHandicaps),
                VS_HOOK_FIELD(EventHooks, sbuEventTypes),
                VS_HOOK_FIELD(EventHooks, p2pChargeRate));
// clang-format on
