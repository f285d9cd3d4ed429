// Puts the score windows (travellers, team match scores, Swiss matches) and the number of boards
// dialog behind the event window's Enter Scores button.
#pragma once

void RegisterScoreEntryWindows();
