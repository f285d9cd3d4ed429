// A request to end the program from outside (the desktop session ending, `kill`, Ctrl+C in a
// terminal) quits it as the desktop's own quit does: its windows are closed, so the program ends
// through its closing work (databases closed, settings written, the log's last line) and is not
// cut off halfway.
#pragma once

// Turns SIGTERM, SIGINT and SIGHUP into a quit of the running application; call after the
// application object exists (again, it changes nothing). False when the signals could not be
// taken over.
bool QuitOnTerminationSignals();
