// The Australian body's award files for a range of events: one file per colour of points in
// the body's fixed-width line format, and a comma-separated report of every award.
#pragma once

#include "admin/AdminFiles.h"
#include "admin/AwardRecords.h"

#include <QString>
#include <functional>
#include <vector>

class ListGrid;

struct AbfRangeFiles {
    std::vector<AdminFile> colours;  // green, red, gold; a colour without lines has none
    AdminFile report;
    QStringList emptyColourNames;  // the colours' names that got no line
    QStringList refusedNumbers;    // numbers the body's reader could not take: no line
};

// colourOf gives the event's colour word ("green", "blue", "red", "gold" or empty).
AbfRangeFiles BuildAbfRangeFiles(const AwardRecords& records, const QString& rangeText,
                                 const QString& stem, const QString& clubName,
                                 const std::function<QString(qint64 eventKey)>& colourOf);

void MakeABFFiles(ListGrid& grid, const AwardRecords& records, const QString& rangeText);
