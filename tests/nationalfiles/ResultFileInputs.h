// Small national-file inputs held in memory: a club, a register and the results of one event
// of each kind, as the results calculation leaves them.
#pragma once

#include "nationalfiles/ResultFileInput.h"

ResultClub EnglishClub();
// A register row: first name, surname, national number, guest flag.
NameRecord RegisterRow(const QString& first, const QString& surname, const QString& number,
                       int guest = 0);
PairRecord PairResult(int number, const QString& direction, int position, bool tie, float percent,
                      float total, const PairNames& names);
TravellerRecord Line(int board, int round, int ns, int ew, int nsScore, int ewScore, float fmpNS,
                     float fmpEW, const QString& contract = QString());

// Two winners, 8 tables, matchpoints, boards 1 and 2, masterpoints on the club scale.
ResultFileInput TwoWinnerMatchpointPairs();
// One winner, Butler IMPs, results only.
ResultFileInput ResultsOnlyButlerPairs();
// Two teams whose match scores were typed, ranked by VPs.
ResultFileInput TypedTeams();
// A league of two teams scored from travellers: one match of two boards in round 1.
ResultFileInput LeagueFromTravellers();
// Swiss teams: four teams, two rounds.
ResultFileInput SwissTeams();
