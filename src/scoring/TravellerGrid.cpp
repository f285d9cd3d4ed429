/*
 * Builds the grid that shows one board's traveller, fills it from the stored lines and answers
 * questions about its rows. LoadTravellerGrid is the main path: it fetches the board's lines,
 * decides between a fresh grid and the pairs already on show, then passes each line to
 * ShowTravellerLine. InitTravellerGrid sets the fixed shape and leaves most headings and widths to
 * FormatTravellerGrid. The grid itself carries the state: the board number sits in the status
 * heading, each row's save status in its hidden cell, and the key of its stored line in the row
 * data.
 */
#include "scoring/TravellerGrid.h"

#include "core/ConstantTables.h"
#include "core/EventStore.h"
#include "core/GridHelpers.h"
#include "core/TextHelpers.h"
#include "core/TravellerReaders.h"

#include <QColor>
#include <QFontMetrics>
#include <QHeaderView>
#include <algorithm>

namespace {
// Bit 40 lies just above the two 20-bit pair numbers in a row's data, so a stored line keyed 0 and
// 0 still differs from a row with no key, whose data is 0.
constexpr qint64 kStoredFlag = qint64(1) << 40;

struct ColumnLayout {
    const char* shownHeading;
    int shownWidth;
    const char* hiddenHeading;
    int hiddenWidth;
};

// Columns 3 to 10 with contracts shown and hidden.
const ColumnLayout kLayouts[] = {
    {"Contract", 800, "", 0},
    {"By", 300, "", 0},
    {"Tricks", 600, "", 0},
    {"Lead", 500, "", 0},
    {"N/S  Score", 750, " N/S    Score", 1000},
    {"E/W  Score", 750, " E/W    Score", 1000},
    {"N/S   Fine", 450, " N/S   Fine", 800},
    {"E/W  Fine", 450, " E/W   Fine", 800},
};

bool isImpScoring(int scoring) { return scoring >= 1 && scoring <= 3; }

// A twip is 1/1440 inch, so at 96 dpi 8 pixels come to 8 * 1440 / 96 = 120 twips; the integer
// division drops a fraction.
int pixelsToTwips(const Grid& grid, int pixels) { return pixels * 1440 / grid.logicalDpiX(); }

// The designed widths assume a small font; a heading wraps at its spaces, so each shown column
// is made at least as wide as its widest heading word, and the heading row two lines high.
void fitHeadings(Grid& grid)
{
    QFont bold = grid.horizontalHeader()->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    for (int col = 1; col < grid.cols(); ++col) {
        QTableWidgetItem* heading = grid.horizontalHeaderItem(col - grid.fixedCols());
        if (heading) {
            // Word wrap is added before hidden columns are skipped, so a column that is shown
            // later already wraps its heading.
            const int alignment = heading->data(Qt::TextAlignmentRole).toInt();
            heading->setData(Qt::TextAlignmentRole, alignment | int(Qt::TextWordWrap));
        }
        if (col == kTrStatus || grid.colWidth(col) == 0 || !heading) {
            continue;
        }
        int widest = 0;
        for (const QString& word : heading->text().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            widest = std::max(widest, metrics.horizontalAdvance(word));
        }
        const int needed = pixelsToTwips(grid, widest + 12);
        // Widths only grow here. FormatTravellerGrid puts the designed widths of columns 3 to 12
        // back before each call, so the widening does not build up when contracts are shown and
        // hidden in turn.
        if (grid.colWidth(col) < needed) {
            grid.setColWidth(col, needed);
        }
    }
    grid.setRowHeight(0, std::max(500, pixelsToTwips(grid, 2 * metrics.lineSpacing() + 8)));
}

QString numberText(float value) { return VarToSqlNumber(QVariant(value)); }
}  // namespace

void InitTravellerGrid(Grid& grid, bool showContract, int scoring)
{
    grid.clear();
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    grid.setRows(2);
    grid.setCols(14);
    grid.setWordWrap(true);
    grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid.setRowHeight(0, 500);
    grid.setColWidth(0, 300);
    SetGridColumn(grid, kTrNS, 500, Grid::CenterCenter, Grid::CenterCenter,
                  QStringLiteral("N/S  Pair"));
    SetGridColumn(grid, kTrEW, 500, Grid::CenterCenter, Grid::CenterCenter,
                  QStringLiteral("E/W  Pair"));
    for (int col = kTrContract; col <= kTrEWPoints; ++col) {
        const bool points = col >= kTrNSPoints;
        SetGridColumn(grid, col, 0, points ? Grid::RightCenter : Grid::CenterCenter,
                      points ? Grid::RightCenter : Grid::CenterCenter, QString());
    }
    // The loop above left columns 3 to 12 with width 0 and blank headings; this call gives them
    // their real ones, so it has to come after the loop.
    FormatTravellerGrid(grid, showContract, scoring);
    grid.setColWidth(kTrStatus, 0);
    grid.setEditableColumns(kTrNS, kTrEWFine);
    for (int r = 1; r < grid.rows(); ++r) {
        SetRowStoredKey(grid, r, std::nullopt);
    }
    grid.setRow(1);
    grid.setCol(1);
}

void FormatTravellerGrid(Grid& grid, bool showContract, int scoring)
{
    for (int col = kTrContract; col <= kTrEWFine; ++col) {
        const ColumnLayout& l = kLayouts[col - kTrContract];
        grid.setColWidth(col, showContract ? l.shownWidth : l.hiddenWidth);
        grid.setTextMatrix(0, col, QString::fromLatin1(showContract ? l.shownHeading : l.hiddenHeading));
    }
    const bool imps = isImpScoring(scoring);
    const int pointsWidth = showContract ? 620 : 800;
    grid.setColWidth(kTrNSPoints, pointsWidth);
    grid.setColWidth(kTrEWPoints, pointsWidth);
    if (showContract) {
        grid.setTextMatrix(0, kTrNSPoints, imps ? QStringLiteral("N/S  IMPs") : QStringLiteral("N/S  Match"));
        grid.setTextMatrix(0, kTrEWPoints, imps ? QStringLiteral("E/W  IMPs") : QStringLiteral("E/W  Points"));
    } else {
        grid.setTextMatrix(0, kTrNSPoints,
                           imps ? QStringLiteral("  N/S    IMPs") : QStringLiteral(" N/S    Match"));
        grid.setTextMatrix(0, kTrEWPoints,
                           imps ? QStringLiteral("  E/W    IMPs") : QStringLiteral(" E/W    Points"));
    }
    fitHeadings(grid);
    if (grid.rows() > 1) {
        grid.setRow(1);
    }
    grid.setCol(kTrNSScore);
}

// One missing number is enough: a row with a single pair number counts as empty, and is neither
// scored nor written.
bool IsTravellerRowEmpty(const Grid& grid, int row)
{
    return grid.textMatrix(row, kTrNS).trimmed().isEmpty() ||
           grid.textMatrix(row, kTrEW).trimmed().isEmpty();
}

int TravellerBoardShown(const Grid& grid) { return grid.textMatrix(0, kTrStatus).toInt(); }

std::optional<StoredLineKey> RowStoredKey(const Grid& grid, int row)
{
    const qint64 data = grid.rowData(row);
    if ((data & kStoredFlag) == 0) {
        return std::nullopt;
    }
    return StoredLineKey{int((data >> 20) & 0xFFFFF), int(data & 0xFFFFF)};
}

void SetRowStoredKey(Grid& grid, int row, std::optional<StoredLineKey> key)
{
    // Pairs 3 and 12 give the flag plus 3 * 1048576 + 12. The masks hold each number to 20 bits,
    // so that a larger or negative one cannot spill into its neighbour or the flag.
    grid.setRowData(row, key ? kStoredFlag | (qint64(key->pairNS & 0xFFFFF) << 20) |
                                   qint64(key->pairEW & 0xFFFFF)
                             : 0);
}

QString FormatBoardPoints(float value, float other, int scoring)
{
    return FormatScoreNudged(value, other, scoring != 0, false);
}

void ShowTravellerLine(Grid& grid, int row, const TravellerRecord& line, int scoring)
{
    grid.setTextMatrix(row, kTrNS, QString::number(line.Pair_NS));
    grid.setTextMatrix(row, kTrEW, QString::number(line.Pair_EW));
    grid.setTextMatrix(row, kTrContract, line.Contract);
    grid.setTextMatrix(row, kTrBy, line.Declarer);
    // With a contract, 0 tricks is a real result and shows as 0; without one, 0 means no tricks
    // were entered and the cell stays blank.
    grid.setTextMatrix(row, kTrTricks, !line.Contract.isEmpty() || line.Result_tricks >= 1
                                           ? QString::number(line.Result_tricks)
                                           : QString());
    grid.setTextMatrix(row, kTrLead, line.Lead_card);
    QString ns = QString::number(line.NS_score);
    QString ew = QString::number(line.EW_score);
    // A negative score stands for a missing one, and only the side that scored keeps its figure:
    // 620 and 0 show as 620 and blank, -1 and -1 as two blanks.
    if (line.NS_score < 0 || line.EW_score > 0) {
        ns.clear();
    }
    if (line.EW_score < 0 || line.NS_score > 0) {
        ew.clear();
    }
    if (line.NS_score == 0 && line.EW_score == 0) {
        if (!line.Average.isEmpty()) {
            // Average holds two three-digit percentages, so 060040 shows as 60% and 40%; going
            // through an integer drops the leading zeros. GetTravellerRowScores packs them again
            // in the same form.
            ns = QString::number(line.Average.left(3).toInt()) + QLatin1Char('%');
            ew = QString::number(line.Average.right(3).toInt()) + QLatin1Char('%');
        } else {
            ns = QStringLiteral("passed");
            ew.clear();
        }
    }
    grid.setTextMatrix(row, kTrNSScore, ns);
    grid.setTextMatrix(row, kTrEWScore, ew);
    grid.setTextMatrix(row, kTrNSFine, line.Fine_NS == 0 ? QString() : numberText(line.Fine_NS));
    grid.setTextMatrix(row, kTrEWFine, line.Fine_EW == 0 ? QString() : numberText(line.Fine_EW));
    const bool shown = !line.Average.isEmpty() || !HasNoFines(line.Fine_NS, line.Fine_EW) ||
                       !IsScoreMissing(line.NS_score, line.EW_score);
    grid.setTextMatrix(row, kTrNSPoints,
                       shown ? FormatBoardPoints(line.FMP_NS, line.FMP_EW, scoring) : QString());
    grid.setTextMatrix(row, kTrEWPoints,
                       shown ? FormatBoardPoints(line.FMP_EW, line.FMP_NS, scoring) : QString());
    grid.setTextMatrix(row, kTrStatus, kRowLoaded);
    // The key is the pairing as read. Later edits of the pair cells leave it alone, which is how
    // the save knows which stored line to replace.
    SetRowStoredKey(grid, row, StoredLineKey{line.Pair_NS, line.Pair_EW});
}

QString LoadTravellerGrid(Grid& grid, qint64 eventKey, int boardNo, const QString& sortKey,
                          bool showContract)
{
    const TravellerRows rows = GetTravellerRows(eventKey, boardNo, sortKey);
    const int scoring = GetEventValue(eventKey, QStringLiteral("Scoring")).toInt();
    int previous = 0;
    int roundLength = 1;
    // A grid with too few columns has not been set up as a traveller yet. The previous board then
    // stays 0 and the round length 1, which rules out carrying pairs over below.
    if (grid.cols() < 13) {
        InitTravellerGrid(grid, showContract, scoring);
    } else {
        previous = TravellerBoardShown(grid);
        // A round of no boards is no round: treat it as one board, so nothing carries over.
        roundLength = std::max(1, GetBoardsPerRound(eventKey));
    }
    // With three boards a round, going from board 2 to 3 keeps the pairs (2 % 3 is 2), but going
    // from 3 to 4 does not (3 % 3 is 0), because a new round starts there.
    const bool carryOver =
        rows.empty() && boardNo == previous + 1 && (boardNo - 1) % roundLength != 0;
    if (!carryOver) {
        InitTravellerGrid(grid, showContract, scoring);
        if (!rows.empty()) {
            grid.setRows(int(rows.size()) + 1);
        }
    } else {
        for (int r = 1; r < grid.rows(); ++r) {
            for (int c = kTrContract; c <= kTrEWPoints; ++c) {
                grid.setTextMatrix(r, c, QString());
            }
            grid.setTextMatrix(r, kTrStatus, kRowNew);
            // The rows still hold keys from the previous board; left in place, the save would take
            // them for stored lines of this one.
            SetRowStoredKey(grid, r, std::nullopt);
        }
    }
    if (rows.empty()) {
        grid.setTextMatrix(1, kTrStatus, kRowNew);
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ShowTravellerLine(grid, int(i) + 1, rows[i], scoring);
    }
    grid.setRow(1);
    grid.setCol(rows.empty() ? kTrNS : kTrNSScore);
    grid.setTopRow(1);
    // Set only now, as the carry-over test needed the previous board's number from this cell.
    grid.setTextMatrix(0, kTrStatus, QString::number(boardNo));
    return GetVulnerability(boardNo);
}
