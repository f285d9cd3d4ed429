// What the reading of the tables' results could not take, kept per event for the control panel:
// the rows it refused or could place on no traveller line, and what stops it reading a scorer
// file at all.
#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

struct WlRefusal {
    int family = 0;
    QString id;     // the row's ID in its family's file, as the file holds it
    QString table;  // as the row holds them, cut short
    QString round;
    QString board;
    QString sent;  // the row's other values, each cut short
    QString why;
};

// Keeps the refusal unless the event already has that family's row; true when it was new.
bool NoteWlRefusal(qint64 eventKey, const WlRefusal& refusal);
// The event's refusals in the order they were made.
std::vector<WlRefusal> GetWlRefusals(qint64 eventKey);
// The text the panel shows for them: "2 results refused — see the list"; empty for none.
QString WlRefusalsCaption(qint64 eventKey);

// What is wrong with the family's file as the event's reading found it; an empty problem means
// the file reads well again. True when the problem is new, so that it is logged once.
bool NoteWlFileProblem(qint64 eventKey, int family, const QString& problem);
// Every family's problem for the event, one a line; empty when the files read well.
QString GetWlFileProblems(qint64 eventKey);

// The session's files have closed: nothing of theirs is kept.
void ForgetWlRefusals();

// A value from a table's row as it may be logged or shown: on one line and cut to at most
// length characters, marked with "..." where it was cut.
QString ShortWlText(const QString& text, int length = 24);
