/*
 * Shows the log of corrected results as a read-only table and offers to print it. The constructor
 * reads the entries once, builds the controls and then fills them, so corrections made while the
 * window is open do not appear in it. Printing goes through a hook that may not be set, and the
 * Print button follows both the hook and whether the log has entries.
 */
#include "results/frmCorrections.h"

#include "core/AppContext.h"
#include "core/EventStore.h"
#include "core/Help.h"
#include "results/ResultsHooks.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The order must match the header labels in buildControls; kColumns stands last so that its value
// is the number of columns.
enum Column { kWhen, kBoard, kLine, kBefore, kAfter, kFrom, kColumns };

// The tooltip repeats the text, so that it can be read in full when the cell cuts it short. The
// table owns the item once setItem has taken it.
QTableWidgetItem* item(const QString& text, Qt::Alignment align = Qt::AlignLeft) {
    auto* cell = new QTableWidgetItem(text);
    cell->setTextAlignment(align | Qt::AlignVCenter);
    cell->setToolTip(text);
    return cell;
}

// Zero and negative numbers give an empty cell, so an entry without a board number does not show a
// 0.
QTableWidgetItem* number(int value) {
    return item(value > 0 ? QString::number(value) : QString(), Qt::AlignRight);
}

}  // namespace

frmCorrections::frmCorrections(QWidget* parentForm)
    : WorkForm(parentForm), m_entries(ReadCorrections(gCurrentEventKey)) {
    setObjectName(QStringLiteral("frmCorrections"));
    setWindowTitle(GetEventTitle(QStringLiteral("Correction Log")));
    buildControls();
    fillLog();
    // As wide as a small screen allows: each line says what the result was and became.
    resize(980, 560);
}

void frmCorrections::buildControls() {
    lblSummary = new QLabel(this);
    lblSummary->setObjectName(QStringLiteral("lblSummary"));
    lblSummary->setWordWrap(true);
    fgLog = new QTableWidget(0, kColumns, this);
    fgLog->setObjectName(QStringLiteral("fgLog"));
    fgLog->setHorizontalHeaderLabels({QStringLiteral("When"), QStringLiteral("Board"),
                                      QStringLiteral("Line"), QStringLiteral("Before"),
                                      QStringLiteral("After"), QStringLiteral("From")});
    fgLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fgLog->setSelectionBehavior(QAbstractItemView::SelectRows);
    fgLog->setWordWrap(true);
    fgLog->verticalHeader()->setVisible(false);
    QHeaderView* header = fgLog->horizontalHeader();
    for (int col = 0; col < kColumns; ++col) {
        header->setSectionResizeMode(col, QHeaderView::ResizeToContents);
    }
    // Set after the loop, which would otherwise put these two back to the width of their contents.
    // They share the width that the other columns leave.
    header->setSectionResizeMode(kBefore, QHeaderView::Stretch);
    header->setSectionResizeMode(kAfter, QHeaderView::Stretch);
    fgLog->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setToolTip(QStringLiteral("Print the correction log"));
    cmdPrint->setEnabled(bool(GetResultsHooks().printCorrections));
    cmdExit = new QPushButton(QStringLiteral("Exit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setToolTip(QStringLiteral("Exit to previous screen"));
    picHelp = new QPushButton(QStringLiteral("?"), this);
    picHelp->setObjectName(QStringLiteral("picHelp"));
    picHelp->setFlat(true);
    picHelp->setToolTip(QStringLiteral("Help"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdPrint);
    buttons->addStretch();
    buttons->addWidget(picHelp);
    buttons->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblSummary);
    layout->addWidget(fgLog, 1);
    layout->addLayout(buttons);

    // The hook is fetched again at the click and tested, so an unset one makes the click do
    // nothing.
    connect(cmdPrint, &QPushButton::clicked, this, [this] {
        if (const auto& print = GetResultsHooks().printCorrections) {
            print(this);
        }
    });
    connect(cmdExit, &QPushButton::clicked, this, [this] { ExitForm(); });
    connect(picHelp, &QPushButton::clicked, this, [this] { ShowWindowHelp(this); });
}

// Needs the controls that buildControls makes, so it has to run after it.
void frmCorrections::fillLog() {
    lblSummary->setText(CorrectionLogSummary(gCurrentEventKey, m_entries.size()));
    fgLog->setRowCount(int(m_entries.size()));
    for (int row = 0; row < int(m_entries.size()); ++row) {
        const CorrectionEntry& e = m_entries[std::size_t(row)];
        fgLog->setItem(row, kWhen, item(CorrectionTimeText(e.changedAt)));
        fgLog->setItem(row, kBoard, number(e.board));
        fgLog->setItem(row, kLine, item(CorrectedLineText(e)));
        fgLog->setItem(row, kBefore, item(CorrectedResultText(e, false)));
        fgLog->setItem(row, kAfter, item(CorrectedResultText(e, true)));
        fgLog->setItem(row, kFrom, item(CorrectionOriginText(e.origin)));
    }
    // This can only switch the button off: one already disabled for want of a print hook stays so,
    // however many entries there are.
    cmdPrint->setEnabled(cmdPrint->isEnabled() && !m_entries.empty());
    if (!m_entries.empty()) {
        fgLog->setCurrentCell(0, kWhen);
        fgLog->scrollToTop();
    }
}
