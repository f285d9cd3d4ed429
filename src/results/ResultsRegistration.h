// Puts the results window behind the event window's Results button and hands the board
// scorers to score entry.
#pragma once

void RegisterResultsWindows();
