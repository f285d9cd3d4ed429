/*
 * Lists the fields of ResultsHooks for the macro that defines the hook table, and reports whether
 * the wireless control panel is open by asking a callback held in the event hooks.
 */
#include "results/ResultsHooks.h"
#include "core/HookList.h"

#include "events/EventHooks.h"

// clang-format off
VS_DEFINE_HOOKS(ResultsHooks, GetResultsHooks,
                VS_HOOK_FIELD(ResultsHooks, awardPairMasterPoints),
                VS_HOOK_FIELD(ResultsHooks, awardTeamMasterPoints),
                VS_HOOK_FIELD(ResultsHooks, showPrintPreview),
                VS_HOOK_FIELD(ResultsHooks, makeNationalFile),
                VS_HOOK_FIELD(ResultsHooks, makeWebPage),
                VS_HOOK_FIELD(ResultsHooks, webServiceUpload),
                VS_HOOK_FIELD(ResultsHooks, newWebsiteUpload),
                VS_HOOK_FIELD(ResultsHooks, showEcats),
                VS_HOOK_FIELD(ResultsHooks, makeNationalFileStep),
                VS_HOOK_FIELD(ResultsHooks, makeClubSiteFile),
                VS_HOOK_FIELD(ResultsHooks, sendClubSiteFile),
                VS_HOOK_FIELD(ResultsHooks, sendOwnSite),
                VS_HOOK_FIELD(ResultsHooks, sendNationalFile),
                VS_HOOK_FIELD(ResultsHooks, sendSimPairs),
                VS_HOOK_FIELD(ResultsHooks, saveRankingFile),
                VS_HOOK_FIELD(ResultsHooks, printCorrections),
                VS_HOOK_FIELD(ResultsHooks, bridgePadsEnable));
// clang-format on

bool IsControlPanelLoaded()
{
    // The callback is tested before it is called, so the panel counts as closed as long as nothing
    // has filled the entry. InitResultsData relies on this answer when it decides whether to
    // calculate team cross-IMPs.
    const auto& open = GetEventHooks().isControlPanelOpen;
    return open && open();
}
