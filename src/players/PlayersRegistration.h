// Puts the pairs and teams window and the number of tables dialog behind the event window's
// Players button, and the new teams' match rows behind the movement writer.
#pragma once

void RegisterPlayersWindows();
