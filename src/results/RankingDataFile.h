// The ranking data file: the scored event's ranking as quoted comma-separated fields in the
// club's results folder, for a spreadsheet or another program.
#pragma once

#include <QString>

// "rank" + the date as yymmdd + the description's letters and digits, lower case, ".txt".
QString RankingDataFileName();
// The file's whole text for the current results context (lines end with CR LF).
QString RankingDataText();
// Removes this program's ranking files 30 days old or more, writes the file and says where it
// is; a failure to write is reported.
void MakeRankingDataFile();
