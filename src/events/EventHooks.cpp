#include "events/EventHooks.h"

EventHooks& GetEventHooks()
{
    static EventHooks hooks;
    return hooks;
}
