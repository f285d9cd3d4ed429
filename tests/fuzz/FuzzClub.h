// The club a fuzz target's reader works in: the program's own databases made once in the
// session's folder, with one club chosen, as the program has them when the scorer imports.
#pragma once

void StartFuzzClub();
