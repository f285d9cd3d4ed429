// The deals of a PBN hand-record file, one DealRecord per deal: the board, the four hands, the
// double-dummy tricks, the optimum score, the dealer and the vulnerability, read from its lines.
// Qt Core alone, so that the table server reads the hand records as the program does.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

struct DealRecord {
    int boardNo = 0;       // 999 when the Board tag is not a number
    QString deal;          // four hands joined by spaces; empty without a full deal
    QString vulnerable;    // as written
    QString dealer;        // as written
    QString ddTricks;      // 20 characters: N, S, E, W by NT, S, H, D, C
    QString optimumScore;  // spaces as "%"
    QString parContract;   // the ParContract tag's value
    QString pbnDeal;       // the whole deal North first ("N:..."); empty without a full deal
    QString refused;       // why the Deal tag was not taken; empty when taken or absent
};
using DealList = std::vector<DealRecord>;  // element 0 is the file's first deal

// The next deal block from position pos: trimmed lines up to an empty line, at most 100.
QStringList ReadDealLines(const QStringList& lines, int& pos);
// One block's record; a block without a Board tag gives board number 0. error is set when a
// line of the block cannot be read (the record is then empty).
DealRecord GetDeal(const QStringList& block, bool westFirst, QString& error);
// "N:h1 h2 h3 h4" (first seat N, E, S or W) as N E S W, or W N E S with westFirst.
QString ConvertDealHands(const QString& value, bool westFirst);

// Why a Deal tag's value is no deal: empty when, after a first seat N, E, S or W, it holds four
// hands of thirteen cards, fifty-two distinct cards in all.
QString DealProblem(const QString& value);
// How many of the twenty double-dummy figures (each 0 to 13, one hexadecimal digit) the tricks
// text holds in their places.
int DoubleDummyFiguresRead(const QString& tricks);
bool HasAllDoubleDummyFigures(const QString& tricks);
// The deal whose Board tag names the board (the first such), or nullptr.
const DealRecord* DealForBoard(const DealList& deals, int board);
// For the scorer, one line per board in board order: a deal refused, a double-dummy table that
// is short of figures or too long, and, for an event of boardCount boards (0: not known), a
// board the file lacks, a deal numbered beyond the event's boards and a board given twice;
// empty when every deal is whole and fits.
QString DealFileProblems(const QString& path, const DealList& deals, int boardCount);
