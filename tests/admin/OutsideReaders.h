// The readers nobody here wrote that the administration's files are checked with: python3's csv
// module and tidy.
#pragma once

#include "support/CsvReader.h"

#include <QString>
#include <QStringList>

// The number of fields of each record.
QList<int> CsvFieldCounts(const QString& path);
// tidy's exit code over the page (0 clean, 1 warnings, 2 errors); its report in report.
int TidyExit(const QString& path, QString& report);
