// The English body's masterpoint spreadsheet: a row for each registered player with a national
// number and each selected event in which the player won points, from freshly calculated results.
#pragma once

#include "nationalfiles/ResultFileInput.h"

#include <QString>
#include <QStringList>

class ListGrid;

// "master_points_<club>_<club number>.csv", the part after the prefix in lower case.
QString EbuSpreadFileName(const QString& clubName, const QString& clubNumber);
// The rows of one calculated event; blue is true when its points are not black.
QStringList EbuMasterPointsRows(const ResultFileInput& in, bool blue);
void MakeEBUMasterPointsSpread(ListGrid& grid, qint64 clubKey);
