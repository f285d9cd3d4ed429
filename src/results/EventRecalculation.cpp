/*
 * Hands over with section 0 and quiet set, so nothing is left pending.
 */
#include "results/EventRecalculation.h"

#include "results/CalculateResults.h"

bool RecalculateWlEvent(qint64 eventKey) {
    return CalculateResults(eventKey, 0, true);
}
