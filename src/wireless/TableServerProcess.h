// The table server this program started, known by its process (its id with its start time),
// never by its name: another copy's server or a stray process of the same name is none of ours.
// The process is also written beside the server's lock file, so that a server left running when
// the program ended without stopping it is this program's again when it starts next.
#pragma once

// Writes the table server this copy started, when it runs, to the record beside the lock file.
void RememberTableServer();
// True when the table server this program started runs: this copy's, or the one the record
// names, which is then taken as this copy's.
bool IsTableServerRunning();
// The server has been stopped: its record goes.
void ForgetTableServer();
