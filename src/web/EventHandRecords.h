// The deals of an event's hand-record file as its web page, its uploads and the checks of its
// scores take them, and the file a command of the results window uses.
#pragma once

#include "scoring/SuspiciousScores.h"
#include "web/PbnReader.h"

// Each board's four hands and its double-dummy table, from the file or from the analyses kept
// beside it. None when the event names no file or the file is not there; a file that cannot be
// read is reported once and gives none.
HandRecordBoards ReadEventHandRecords(qint64 eventKey);

// The deals of a hand-record file for a page or upload of an event of boardCount boards (999:
// not known, then set to the deals read): read, checked against the event's boards and
// analysed. With showing, what is wrong is shown to the scorer as it is found; without, it comes
// back in told, for a step that asks nothing.
struct HandRecordDeals {
    DealList deals;
    QString told;
};
HandRecordDeals ReadHandRecordDeals(const QString& path, int& boardCount, bool westFirst,
                                    bool showing);

// The file of a command the scorer gave: the event's own when it can be read, else the one the
// scorer chooses, which the event keeps from then on; empty when cancelled.
QString HandRecordsFileOrAsk(qint64 eventKey);

// Why the page or upload shows no hand diagrams, and where the scorer chooses the file.
QString HandDiagramsLeftOutText(const QString& why);
