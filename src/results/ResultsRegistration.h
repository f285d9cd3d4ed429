// Puts the results window behind the event window's Results button, hands the board
// scorers to score entry and fills the masterpoint award hooks.
#pragma once

void RegisterResultsWindows();
