// The results window's national-file command: the current event's result file by the club's
// national body, the warnings about its players, then the body's next step (upload page, file
// transfer, e-mail) or where the file is.
#pragma once

#include "core/StepOutcome.h"
#include "nationalfiles/PlayerLists.h"

class QWidget;

// Writes the file; the outcome names it, or says why there is none (a writer that refused has
// told the scorer). The lists say which players lack a number or are missing.
StepOutcome WriteNationalFile(bool usebio12, PlayerLists& lists, QString& folder,
                              QString& fileName);
// The step of finishing a session: the file by the club's own choice of USEBIO version,
// without the lists and without the body's next step, which the scorer takes from the menu.
StepOutcome MakeNationalFileStep();

// The step of finishing a session that sends the file where the program sends it: by FTP to the
// New Zealand body's server, by the mail program to the Scottish body's address. Skipped for a
// club without a national number and for a body that takes the file only on its upload page.
StepOutcome SendNationalFileStep();

// usebio12: the tick of the results window's "Usebio 1.2" entry (Scottish and Welsh clubs).
void MakeNationalFile(QWidget* owner, bool usebio12);
