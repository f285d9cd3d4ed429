// The names window's "Import Handicaps from NGS": the members' national grades in one request
// and each guest's in turn, turned into handicaps scaled by a factor the user types, stored in
// one transaction once every reply is in, written to that day's handicap file, and the players
// without a grade listed in a report.
#pragma once

#include <QString>

class QWidget;

// 50 less the grade, scaled and rounded to two decimals; -100 (no handicap) is kept as it is.
double ScaledHandicap(double handicap, double factor);

void ImportHandicapsFromNgs(QWidget* namesForm);

// The report of the players without a grade, in the private work folder.
QString NgsReportPath();
