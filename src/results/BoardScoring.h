// The per-board scorers of pairs and teams events: matchpoints with Neuberg's factoring, Butler
// IMPs against a board's datum, cross-IMPs and teams-of-four IMPs. Each scores one board's lines
// in place; the traveller window calls them too, through the registry of board scorers.
#pragma once

#include "core/TravellerRecord.h"

#include <QString>
#include <vector>

// --- matchpoints: 2 for each result beaten, 1 for each tied; boardSize is raised to this
// board's number of real results when it has more. Returns the lines with no result.
int MatchpointBoard(int& boardSize, TravellerRows& rows);
float ArtificialMpNS(const QString& average, int boardSize);
float ArtificialMpEW(const QString& average, int boardSize);

// --- IMPs
// The positions of the real results, highest net score first; equal scores keep line order.
std::vector<int> SortedRealResults(const TravellerRows& rows);
int CalcButlerDatum(const TravellerRows& rows, int omit);
std::vector<int> CalcButlerDatums(int omit, int boards);  // element b-1: board rank b
// Returns the lines with no result and no fine.
int ButlerImpBoard(TravellerRows& rows, int omit);
// With secondFigure the values go to the Cross_imps fields, without fines or factoring.
// Returns the lines with no result.
int CrossImpBoard(int boardSize, TravellerRows& rows, bool secondFigure);
// Returns the lines with no result and no fine.
int TeamImpBoard(TravellerRows& rows);
// The position of the first line where the team sits East-West; -1 when there is none.
int FindOtherTableRow(const TravellerRows& rows, int teamNo);
// Cross-IMPs of every board of a teams-from-travellers event, as the second figure.
void CalcTeamCrossImps();
int ArtificialPctToImps(int percent);
float ArtificialPctToCrossImps(int percent);
// 1 for a win, 0.5 for a draw, 0 for a loss.
float GetWinDrawValue(int score, int vpScale, const QString& unit, int vpTotal);

// Fills the registry through which score entry reaches these scorers.
void RegisterBoardScorers();
