// The masterpoint awards of a ranking by the rules of the current club's national body: the
// CBAI, NZB and ABF each by their own rules, every other body by the award tables.
#pragma once

#include "core/PairLoader.h"
#include "core/TeamReaders.h"
#include "players/PlayersHooks.h"

#include <QString>
#include <vector>

// Sets Master_points of the ranked pairs (places and ties set) from their places; a row no rule
// reaches keeps its value. twoDivisions is non-zero for a one-winner field in two divisions.
void AwardPairMasterPoints(qint64 eventKey, qint64 sectionKey, PairList& pairs, const QString& winners,
                           int twoDivisions);
// Sets Master_points of the ranked teams (places and ties set; a league in team-number order).
void AwardTeamMasterPoints(qint64 eventKey, qint64 sectionKey, TeamList& teams);

// The awards of a results-only event's ranking, each for the pair or team of its own number.
std::vector<MasterPointAward> ResultsOnlyAwards(qint64 eventKey, qint64 sectionKey, const QString& winners);

// Fills the award entries of the results and players hooks.
void RegisterMasterpointAwards();
