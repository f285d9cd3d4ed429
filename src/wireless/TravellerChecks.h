// Consistency checks over an event's travellers.
#pragma once

#include <QString>

// The number of traveller lines whose pairs do not play that board in the movement; firstBoard
// is the first board with such a line and text lists the findings.
int CheckTravellerPairs(qint64 eventKey, int& firstBoard, QString& text);
// The boards on which the same strain was declared from both sides: list reads " 3,  7".
void FindOppositeDeclarers(qint64 eventKey, QString& list);
