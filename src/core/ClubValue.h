// One column of a club's row, and the club options that the windows ask about all the time.
#pragma once

#include <QString>

// The column's value as text; empty when the club has no row or the value is Null.
QString GetClubValue(qint64 clubKey, const QString& column);

// The options of the current club (gCurrentClubKey).
bool IsClubScoring();             // Club_scoring is 1: wireless scoring is the club's choice
bool IsClubScoringForNewEvent();  // Club_scoring is 0: manual entry
bool IsBridgePadsEnabled();
bool IsBridgematesEnabled();
bool IsSmartphonesEnabled();
