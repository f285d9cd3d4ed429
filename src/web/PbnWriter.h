// Hand records written as a PBN 2.1 file that this program's reader and other programs' PBN
// readers take: per deal the standard tags, the double-dummy table both as DoubleDummyTricks
// and as an OptimumResultTable, the optimum score and the par contracts.
#pragma once

#include "web/PbnReader.h"

#include <QDate>
#include <QString>

// The file's text (LF line ends between tags as written; the caller encodes and saves it). A
// deal without a whole deal text is left out; a deal without a whole table gets no table tags,
// one without an optimum score no par tags.
QString WritePbnHandRecords(const DealList& deals, const QString& event, const QDate& date);
// A PBN tag's value with its quotes and backslashes escaped.
QString PbnTagValue(const QString& text);
