/*
 * Gathers the current event's traveller lines, has them checked for scores that look wrong, and
 * lists the ones found with the reasons. Each showing of the form runs the search again into
 * m_lines and refills the table from it. Table row and m_lines index are the same number, and
 * OpenChosenLine relies on this to find the line behind the chosen row. Sorting or filtering the
 * table alone would therefore open the wrong traveller.
 */
#include "scoring/frmSuspiciousScores.h"

#include "core/AppContext.h"
#include "core/CountOf.h"
#include "core/EventStore.h"
#include "core/TextHelpers.h"
#include "core/TravellerReaders.h"
#include "scoring/ScoreEntryHooks.h"
#include "scoring/frmTraveller.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

std::vector<SuspiciousLine> FindEventSuspiciousLines(qint64 eventKey) {
    std::vector<TravellerRows> boards;
    const int count = GetNoOfBoards(eventKey, 0);
    for (int board = 1; board <= count; ++board) {
        TravellerRows rows = GetTravellerRows(eventKey, board, QStringLiteral("Pair_NS"));
        for (TravellerRecord& line : rows) {
            line.Board_no = board;  // the reader leaves it to the caller, who knows the board
        }
        // A board without lines is added too, so that board n stays at index n - 1. The rows are
        // moved, as they are not used again here.
        boards.push_back(std::move(rows));
    }
    // The hand record reader is a hook that may not be set. An empty set of hands is then passed,
    // and the lines are still checked.
    const auto& readHands = GetScoreEntryHooks().readHandRecords;
    const HandRecordBoards hands = readHands ? readHands(eventKey) : HandRecordBoards{};
    return FindSuspiciousLines(boards, hands, BuildAttainableScores());
}

namespace {
// The reasons stand in the last of the four columns; the loop that fits the number columns to
// their contents stops just before it.
constexpr int kWhyCol = 3;
}  // namespace

frmSuspiciousScores::frmSuspiciousScores(QWidget* parentForm) : WorkForm(parentForm) {
    setObjectName(QStringLiteral("frmSuspiciousScores"));
    setWindowTitle(GetEventTitle(QStringLiteral("Suspicious Scores")));
    buildControls();
    resize(kWorkFormSize);
}

void frmSuspiciousScores::showEvent(QShowEvent* event) {
    WorkForm::showEvent(event);
    // Found afresh each time it is shown, so that a line put right on its traveller leaves it.
    m_lines = FindEventSuspiciousLines(gCurrentEventKey);
    fillList();
}

void frmSuspiciousScores::buildControls() {
    lblFound = new QLabel(this);
    lblFound->setObjectName(QStringLiteral("lblFound"));
    lblFound->setWordWrap(true);
    // The table starts without rows, since fillList sets their number whenever the form is shown.
    fgSuspicious = new QTableWidget(0, 4, this);
    fgSuspicious->setObjectName(QStringLiteral("fgSuspicious"));
    fgSuspicious->setHorizontalHeaderLabels({QStringLiteral("Board"), QStringLiteral("N/S"),
                                             QStringLiteral("E/W"), QStringLiteral("Why")});
    fgSuspicious->setSelectionBehavior(QAbstractItemView::SelectRows);
    fgSuspicious->setSelectionMode(QAbstractItemView::SingleSelection);
    // With editing off, a double click on a cell is free to open the traveller instead of an
    // editor.
    fgSuspicious->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fgSuspicious->verticalHeader()->setVisible(false);
    // The reasons take the width the numbers leave, however wide the window is made.
    fgSuspicious->horizontalHeader()->setSectionResizeMode(kWhyCol, QHeaderView::Stretch);
    // A line may look wrong for more than one reason, each a sentence: each reason on a line of
    // its own, wrapped at the column's width, and the row as tall as its reasons.
    fgSuspicious->setWordWrap(true);
    // A change of column width changes where the reasons wrap, so the row heights are worked out
    // again each time.
    connect(fgSuspicious->horizontalHeader(), &QHeaderView::sectionResized, fgSuspicious,
            &QTableWidget::resizeRowsToContents);
    cmdOpen = new QPushButton(QStringLiteral("&Open Traveller"), this);
    cmdOpen->setObjectName(QStringLiteral("cmdOpen"));
    cmdGoOn = new QPushButton(QStringLiteral("&Go On"), this);
    cmdGoOn->setObjectName(QStringLiteral("cmdGoOn"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOpen);
    buttons->addWidget(cmdGoOn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblFound);
    layout->addWidget(fgSuspicious, 1);
    layout->addLayout(buttons);

    connect(cmdOpen, &QPushButton::clicked, this, [this] { OpenChosenLine(); });
    connect(fgSuspicious, &QTableWidget::cellDoubleClicked, this, [this] { OpenChosenLine(); });
    connect(cmdGoOn, &QPushButton::clicked, this, [this] { ExitForm(); });
}

void frmSuspiciousScores::fillList() {
    // The count is cast because size() is unsigned. The two wordings let one line read "line
    // looks" and several "lines look".
    lblFound->setText(
        m_lines.empty() ? QStringLiteral("No suspicious scores found.")
                        : CountOf(qsizetype(m_lines.size()), QStringLiteral("line looks"),
                                  QStringLiteral("lines look")) +
                              QStringLiteral(" wrong. Open a line's traveller to put it right, or "
                                             "go on."));
    // Setting the row count first drops rows left from a longer earlier list and makes room for
    // the items set below.
    fgSuspicious->setRowCount(int(m_lines.size()));
    for (int row = 0; row < int(m_lines.size()); ++row) {
        const SuspiciousLine& line = m_lines[std::size_t(row)];
        // The cells must keep the order of the header labels. Each reason is put on its own line
        // within the one cell.
        const QStringList cells = {QString::number(line.boardNo), QString::number(line.pairNS),
                                   QString::number(line.pairEW), line.why.join(QLatin1Char('\n'))};
        for (int col = 0; col < cells.size(); ++col) {
            // The table takes ownership of the new item and deletes the one it replaces, so
            // refilling the list leaks nothing.
            fgSuspicious->setItem(row, col, new QTableWidgetItem(cells.at(col)));
        }
    }
    // The widths are settled before the heights, because the reasons wrap in whatever width the
    // number columns leave.
    for (int col = 0; col < kWhyCol; ++col) {
        fgSuspicious->resizeColumnToContents(col);
    }
    fgSuspicious->resizeRowsToContents();
    if (!m_lines.empty()) {
        // Selecting the first row also makes it current, so the open button has a line to work on
        // at once.
        fgSuspicious->selectRow(0);
    }
    cmdOpen->setEnabled(!m_lines.empty());
}

void frmSuspiciousScores::OpenChosenLine() {
    const int row = fgSuspicious->currentRow();
    // The current row is -1 when no cell is current, and must be turned away before it is used as
    // an index.
    if (row < 0 || row >= int(m_lines.size())) {
        return;
    }
    const SuspiciousLine& line = m_lines[std::size_t(row)];
    auto* traveller = new frmTraveller(this);
    // The traveller is given its line before it is opened. The reference into m_lines is not used
    // after that, which matters because the next showing of this form replaces the whole list.
    traveller->ShowLine(line.boardNo, line.pairNS, line.pairEW);
    traveller->OpenOver();
}
