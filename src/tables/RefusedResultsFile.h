// The results from the phones that the program's poll refused, handed to the table server for the
// director's page. The scorer file has no place for them (its rows are the poll's input, and its
// tables are the family's own), so the program writes this small file of its own in the server's
// data folder, whole or not at all, and the server reads it afresh for each look at the page.
#pragma once

#include <QString>
#include <vector>

struct RefusedResult {
    int section = 0;
    QString table;  // as the refused row held them, cut short
    QString round;
    QString board;
    QString sent;  // the row's other values
    QString why;
};

QString RefusedResultsFile(const QString& dataFolder);
// Writes the list unless the file already holds it; false when it cannot be written.
bool WriteRefusedResults(const QString& dataFolder, const std::vector<RefusedResult>& refused);
// The list the file holds: a file that is too large or no list gives none, an entry that is not
// whole is passed over, and every text comes on one line and cut short.
std::vector<RefusedResult> ReadRefusedResults(const QString& dataFolder);
