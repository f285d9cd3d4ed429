// The results window's national-file command: the current event's result file by the club's
// national body, the warnings about its players, then the body's next step (upload page, file
// transfer, e-mail) or where the file is.
#pragma once

class QWidget;

// usebio12: the tick of the results window's "Usebio 1.2" entry (Scottish and Welsh clubs).
void MakeNationalFile(QWidget* owner, bool usebio12);
