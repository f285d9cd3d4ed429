// The deals of an event's hand-record file as the checks of its scores take them: each board's
// four hands and its double-dummy table, from the file or from the analyses kept beside it.
#pragma once

#include "scoring/SuspiciousScores.h"

// The event's hand-record file as the event window chose it; empty when it names none or the
// file is not there.
QString EventHandRecordsFile(qint64 eventKey);

// None when the event names no file or the file is not there; a file that cannot be read is
// reported once and gives none.
HandRecordBoards ReadEventHandRecords(qint64 eventKey);
