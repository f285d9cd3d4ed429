// Turning a team's IMP margin in one match into its victory points, by the event's VP scale and
// the number of boards the match had: the threshold tables of the discrete scales and the
// continuous scale computed from its formula.
#pragma once

#include <QString>

// The continuous scale's results are hundredths of a VP, shared out of this many.
inline constexpr int kContinuousVpTotal = 2000;
inline constexpr int kContinuousVpScale = 1;

// VPs typed by the scorer (whole VPs) in the unit the scale's results are held in: hundredths on
// the continuous scale, so that they show, compare and total like converted ones.
int TypedVpsAsHeld(int vps, int vpScale);

// The event's stored match score as the ranking counts it: converted to VPs when the scores
// were entered as IMPs ("IMPs") and the teams are ranked by VPs ("VPs"); typed VPs are held as
// TypedVpsAsHeld gives them.
int ConvertMatchScore(int score, int boards, int vpScale, const QString& ivimps,
                      const QString& ovimps);

// VPs of the side that scored the margin (negative when it lost). Scale 1 gives hundredths;
// a match of fewer than one board, or a scale outside 0 to 5, gives 0.
int GetMatchVPs(int margin, int boards, int vpScale);

// The continuous scale, in hundredths; 0 for fewer than one board, where the formula has no
// value.
int GetContinuousVPs(int margin, int boards);
