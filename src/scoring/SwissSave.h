// The checks of a Swiss match's team numbers and the saving of the match shown: one transaction
// for the whole match, so that a failure leaves the stored match exactly as it was.
#pragma once

#include "core/ResultCorrections.h"

#include <QString>
#include <QtGlobal>

class Grid;

// Every team number of the non-empty rows names one of the event's teams (of every section of
// the multi-section when sectionKey > 0); errorRow the last row that does not.
bool AreSwissNosValid(const Grid& grid, qint64 eventKey, qint64 sectionKey, int& errorRow,
                      int& numberOfTeams);
// The team-number checks in their order; errorRow the last row found at fault.
bool SwissValid(const Grid& grid, qint64 eventKey, qint64 sectionKey, int& errorRow);
// The checks with the scorer's answer: false when the scorer chose to correct.
bool IsSwissValid(const Grid& grid, qint64 eventKey, qint64 sectionKey);

// Team's row of a Swiss match as the correction log names and words it ("Match 2: Team 3",
// "v Team 5, 13 to 7 VPs").
NamedResult SwissRowResult(qint64 eventKey, int match, int team);

// Deletes the stored row that a grid row was loaded with.
bool DeleteStoredSwissRow(const Grid& grid, qint64 eventKey, int match, int row);
// Writes the changed rows of the match shown. A row that cannot be stored (a team number that is
// no number) or that would put a team into the match twice is left as it is stored. False, with
// the failure, when a statement failed: nothing of the match was then written.
bool WriteSwissMatch(const Grid& grid, qint64 eventKey, int match, int numberOfTeams,
                     QString* failure);
