/*
 * Shows the current event's teams as a grid of matches and lets the user give each match its own
 * number of boards. Two teams meet in two cells of the grid, so only the cell above the diagonal
 * can be edited. Clicks and keys open the cell editor through hooks set in the constructor. When
 * the editor commits, BpmTextToGrid checks the text, saves it and may change what the cell will
 * show. The hooks, the loading and the cursor moves are all bounded by m_teams, which is read once
 * when the dialog is built.
 */
#include "scoring/frmBdsPerMatch.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/EventStore.h"
#include "core/GridHelpers.h"
#include "core/TeamReaders.h"
#include "core/TextHelpers.h"
#include "core/WindowChain.h"
#include "platform/Messages.h"
#include "scoring/TeamMatchGrid.h"
#include "scoring/TeamScoreStore.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QColor kBackColour(219, 255, 219);
// The boards a match may be given: a match of one board is no match.
constexpr int kFewestBoards = 2;
constexpr int kMostBoards = 12;
}  // namespace

frmBdsPerMatch::frmBdsPerMatch(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmBdsPerMatch"));
    SetFormBackColour(this, kBackColour);
    lblInstr = MakeInstructionLabel(
        QStringLiteral(
            "You need to fill in Boards per Match when input is in IMPs and output in VPs"),
        this);
    fgBdsPerMatch = new Grid(this);
    fgBdsPerMatch->setObjectName(QStringLiteral("fgBdsPerMatch"));
    cmdExit = new QPushButton(QStringLiteral("Exit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setToolTip(QStringLiteral("Exit to previous screen"));
    cmdExit->setAutoDefault(false);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblInstr);
    auto* gridRow = new QHBoxLayout;
    gridRow->addWidget(fgBdsPerMatch, 1);
    gridRow->addStretch(0);
    layout->addLayout(gridRow, 1);
    layout->addLayout(bottom);
    connect(cmdExit, &QPushButton::clicked, this, [this] { exitClicked(); });

    fgBdsPerMatch->setEditorKeyHook([this](QKeyEvent* e) { return editorKey(e); });
    fgBdsPerMatch->setGridKeyHook([this](QKeyEvent* e) {
        // Tab and Backtab are turned down before the cell is looked at, so they neither open an
        // editor nor reach KeyOnLockedCell.
        if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) {
            return false;
        }
        if (!IsBpmCellEditable(fgBdsPerMatch->row(), fgBdsPerMatch->col())) {
            return KeyOnLockedCell(*fgBdsPerMatch, e);
        }
        ShowBpmCellEditor();
        return true;
    });
    // A click opens the editor only when the selection is a single cell; a range dragged over
    // several cells is left as a selection.
    fgBdsPerMatch->setClickHook([this] {
        if (fgBdsPerMatch->row() == fgBdsPerMatch->rowSel() &&
            fgBdsPerMatch->col() == fgBdsPerMatch->colSel()) {
            ShowBpmCellEditor();
        }
    });
    fgBdsPerMatch->setCommitHook(
        [this](int row, int col, QString& text) { BpmTextToGrid(row, col, text); });

    // The teams must be counted before LoadBpmGrid runs, since it sizes, paints and fills the grid
    // from m_teams.
    m_teams = GetTablesInPlay(gCurrentEventKey, 0);
    setWindowTitle(GetEventTitle(QStringLiteral("Boards Per Match")));
    LoadBpmGrid(GetEventValue(gCurrentEventKey, QStringLiteral("Boards_per_round")).trimmed());
    resize(kWorkFormSize);
    CentreForm(this);
}

void frmBdsPerMatch::LoadBpmGrid(const QString& defaultBoards) {
    Grid& g = *fgBdsPerMatch;
    InitTeamMatchGrid(g, m_teams, false);
    // The upper bound is held at 2 so that the range never runs backwards when there are fewer
    // than two teams.
    g.setEditableColumns(2, std::max(m_teams, 2));
    // The diagonal and the cells below it are painted as hidden: with 4 teams, row 3 is painted in
    // columns 1 to 3 and only column 4 stays open.
    for (int r = 1; r <= m_teams; ++r) {
        for (int c = 1; c <= r; ++c) {
            PaintTeamMatchCell(g, r, c, kHiddenCellColour, kHiddenCellColour);
        }
    }
    const TeamScoresMatrix matrix = GetTeamScoresMatrix(gCurrentEventKey);
    // The stored matrix may be smaller or larger than the teams in play, so the loops stop at
    // whichever ends first.
    for (int a = 1; a <= std::min(matrix.rows(), m_teams); ++a) {
        for (int b = 1; b <= std::min(matrix.cols(), m_teams); ++b) {
            if (a != b) {
                const int boards = matrix.at(a, b).Bds_per_match;
                // A stored 0 means that the match has no number of its own, so the event's boards
                // per round are shown instead.
                g.setTextMatrix(a, b, boards == 0 ? defaultBoards : QString::number(boards));
            }
        }
    }
    g.setRow(1);
    g.setCol(std::min(2, g.cols() - 1));
}

// True only above the diagonal: with 4 teams, row 1 is open in columns 2 to 4, row 3 in column 4
// alone, and row 4 nowhere.
bool frmBdsPerMatch::IsBpmCellEditable(int row, int col) const {
    return row >= 1 && row < m_teams && col > row && col <= m_teams;
}

void frmBdsPerMatch::ShowBpmCellEditor() {
    Grid& g = *fgBdsPerMatch;
    if (IsBpmCellEditable(g.row(), g.col())) {
        g.openEditor(g.textMatrix(g.row(), g.col()).trimmed(), false);
    }
}

bool frmBdsPerMatch::editorKey(QKeyEvent* event) {
    Grid& g = *fgBdsPerMatch;
    return CommitEditorAndMove(g, event->key(), [this, &g](int key) {
        const int row = g.row();
        const int col = g.col();
        if (key == Qt::Key_Up) {
            MoveGridRowUp(g);
        } else if (key == Qt::Key_Right) {
            if (col < m_teams) {
                g.setCol(col + 1);
            }
        } else if (key == Qt::Key_Left) {
            if (col > row && col > 1) {
                // The column must still exceed the row before the step, so Left never goes below
                // the diagonal.
                g.setCol(col - 1);
            }
        } else if (row < m_teams - 1 && row < col - 1) {
            g.setRow(row + 1);
        }
    });
}

void frmBdsPerMatch::BpmTextToGrid(int row, int col, QString& text) {
    if (!IsBpmCellEditable(row, col)) {
        // A locked cell gets its present text back, so nothing typed can alter it.
        text = fgBdsPerMatch->textMatrix(row, col);
        return;
    }
    QString value = text.trimmed();
    if (!NormaliseInteger(value)) {
        value.clear();  // no number: the match takes the event's default again
    }
    text = value;
    // The team numbers come from the grid's row and column rather than from the indices
    // themselves, and the save is keyed by them.
    const int teamA = TeamOfRow(*fgBdsPerMatch, row);
    const int teamB = TeamOfColumn(*fgBdsPerMatch, col);
    // Empty text converts to 0 and so is not in range; it is then saved as 0, which LoadBpmGrid
    // reads as the event's default. A typed 8 is saved as 8.
    const bool inRange = value.toInt() >= kFewestBoards && value.toInt() <= kMostBoards;
    if (value.isEmpty() || inRange) {
        if (!SaveBdsPerMatch(gCurrentEventKey, teamA, teamB, inRange ? value.toInt() : 0)) {
            MsgBox(QStringLiteral("The boards of team ") + QString::number(teamA) +
                       QStringLiteral(" against team ") + QString::number(teamB) +
                       QStringLiteral(" could not be saved."),
                   MsgStyle::OkOnly | MsgStyle::Critical);
            // After a failed save the cell goes back to what is stored, or to the default when
            // that is 0, and the return leaves Data_changed untouched.
            const int stored = GetTeamScoreValue(gCurrentEventKey, QStringLiteral("Bds_per_match"),
                                                 teamA, teamB)
                                   .toInt();
            text = stored > 0 ? QString::number(stored)
                              : GetEventValue(gCurrentEventKey, QStringLiteral("Boards_per_round"))
                                    .trimmed();
            return;
        }
    } else {
        MsgBox(QStringLiteral("Number of boards per match must be between ") +
               QString::number(kFewestBoards) + QStringLiteral(" and ") +
               QString::number(kMostBoards));
    }
    UpdateEvent({{QStringLiteral("Data_changed"), 1}}, gCurrentEventKey);
}

void frmBdsPerMatch::exitClicked() {
    // A number still in the editor is committed before the dialog closes, or it would be lost.
    fgBdsPerMatch->commitEditor();
    accept();
}
