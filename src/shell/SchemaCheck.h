// The schema version check run after the databases open at start-up and after a restore: a
// score database from a newer program, or one too old to upgrade, ends the program.
#pragma once

// True when the score database is at the current version at the end; every other outcome has
// shown its message and ended the program.
bool ConvertDatabase();
