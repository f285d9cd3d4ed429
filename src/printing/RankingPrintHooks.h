// What the printed ranking asks of wireless scoring, which stands beside printing rather than
// under it; filled at start-up.
#pragma once

#include <QString>
#include <functional>

struct RankingPrintHooks {
    // The address where the players' phones read the session's results; empty while the table
    // server does not run.
    std::function<QString()> resultsAddress;
};
RankingPrintHooks& GetRankingPrintHooks();
