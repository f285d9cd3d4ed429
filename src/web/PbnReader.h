// Reading a PBN hand-record file into one DealRecord per deal, as the program's pages, uploads
// and checks take it. The file is only read, never rewritten; CR LF, LF and CR line ends are all
// taken.
#pragma once

#include "web/PbnDeals.h"

// The deals of the file in file order, at most boardCount of them (reading stops after a deal
// numbered at or above it). westFirst orders each deal's hands W N E S, else N E S W. A board
// count of 999 becomes the number of deals read. A file that cannot be read or holds no deal is
// reported once ("ReadPbnFileDeals error - ") and gives no deals.
DealList ReadPbnFileDeals(const QString& path, int& boardCount, bool westFirst);

// The same read for a caller that tells the scorer itself: what would be reported comes back.
struct PbnFileDeals {
    DealList deals;
    QString error;             // why the file gave no deals; empty when it gave some
    QStringList unreadBlocks;  // a deal whose lines could not be read, each
};
PbnFileDeals ReadPbnFile(const QString& path, int& boardCount, bool westFirst);

// The deals of the lines of a file already in memory; error is set when it holds none.
DealList ReadPbnDeals(const QStringList& lines, int& boardCount, bool westFirst, QString& error,
                      QStringList& unreadBlocks);
