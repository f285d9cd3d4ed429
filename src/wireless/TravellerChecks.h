// Consistency checks over an event's travellers.
#pragma once

#include <QString>

// For a teams event scored on travellers: the number of boards on which one room's result has no
// matching result in the other room; firstBoard is the first of them and text names its pairing
// ("2 vs 1").
int CheckTravellerPairs(qint64 eventKey, int& firstBoard, QString& text);
// The boards on which the same strain was declared from both sides: list reads " 3,  7".
void FindOppositeDeclarers(qint64 eventKey, QString& list);
