// The teams ranking read back from the stored totals: best total first (a league by team
// number), then places and ties, then the masterpoint awards.
#pragma once

#include "core/TeamReaders.h"

// namesMissing is only ever set, when a player of a team has a blank first name or surname.
TeamList GetResultsTeamsInfo(qint64 eventKey, qint64 sectionKey, bool& namesMissing);
