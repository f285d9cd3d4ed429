// Renewing an old movement library at start-up: the program's fresh library takes its place and
// the club's own movements are carried into it, with the events that play them; a supplied
// movement the new library arranges differently is carried as a club movement for the events
// already defined on it.
#pragma once

// Given the old library's version. The old file is kept beside the new one, as rotaplanOLD, when
// any of the club's movements could not be carried over.
void ConvertMovDatabase(int oldMoveVersion);
