#include "results/ResultsHooks.h"

#include "events/EventHooks.h"

ResultsHooks& GetResultsHooks()
{
    static ResultsHooks hooks;
    return hooks;
}

bool IsControlPanelLoaded()
{
    const auto& open = GetEventHooks().isControlPanelOpen;
    return open && open();
}
