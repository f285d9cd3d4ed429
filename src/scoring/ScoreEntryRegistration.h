// Puts the traveller window and the number of boards dialog behind the event window's Enter
// Scores button.
#pragma once

void RegisterScoreEntryWindows();
