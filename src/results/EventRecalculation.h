// Recalculating an event without a window: what the room's scrolling pages, the devices' rankings
// and the wireless control panel call whenever new scores arrive.
#pragma once

#include <QtGlobal>

// Silent recalculation of one event (no questions, no progress, results stored at once); false
// when it failed.
bool RecalculateWlEvent(qint64 eventKey);
