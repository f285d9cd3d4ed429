/*
 * Lets the scorer enter each team's net score against each other team in a square grid, with rows
 * and columns both standing for teams. A committed cell goes through CommitTeamScoreCell straight
 * to the database together with its correction log entry, so there is no separate save on leaving.
 * The cross check compares the two cells of a match as they stand on screen. The entry unit and
 * the default boards are kept on the event and written as soon as they change. Loading sets the
 * same controls the scorer uses, and m_loading tells the two apart.
 */
#include "scoring/frmTeamScores.h"

#include "core/AppContext.h"
#include "core/ConstantTables.h"
#include "core/Database.h"
#include "core/EventStore.h"
#include "core/GridHelpers.h"
#include "core/Help.h"
#include "core/TeamReaders.h"
#include "core/TextHelpers.h"
#include "movements/MovementParams.h"
#include "platform/Ui.h"
#include "scoring/TeamMatchGrid.h"
#include "scoring/TeamScoreStore.h"
#include "scoring/frmBdsPerMatch.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QColor kBackColour(255, 223, 159);
const QColor kRed(255, 0, 0);
// The one VP scale whose two sides of a match need not add up to a fixed total.
constexpr int kUncheckedVpScale = 5;
}  // namespace

// The order matters: buildControls makes the controls the loaders fill, and m_teams sizes the grid
// that LoadTeamScGrid builds. m_loading stays true until the end so that restoring the stored unit
// does not count as a choice by the scorer.
frmTeamScores::frmTeamScores(QWidget* parentForm) : WorkForm(parentForm) {
    setObjectName(QStringLiteral("frmTeamScores"));
    buildControls();
    m_teams = GetTablesInPlay(gCurrentEventKey, 0);
    loadEntryUnit();
    loadDefaultBoards();
    setWindowTitle(GetEventTitle(QStringLiteral("Teams Scorecards")));
    LoadTeamScGrid();
    resize(kWorkFormSize);
    m_loading = false;
    // The grid's first focus opens the editor on the first match.
    fgTeamScores->setFocus();
    fgTeamScores->reopenEditorLater();
}

// The hooks set in buildControls hold this window, and the grid outlives this destructor as a
// child widget.
frmTeamScores::~frmTeamScores() { DetachGridFromWindow(*fgTeamScores, this); }

void frmTeamScores::buildControls() {
    SetFormBackColour(this, kBackColour);

    lblInstr = MakeInstructionLabel(
        QStringLiteral(
            "Fill each team's row with the net scores of the matches against the opposing teams"),
        this);

    fgTeamScores = new Grid(this);
    fgTeamScores->setObjectName(QStringLiteral("fgTeamScores"));
    fraVimps = new QGroupBox(QStringLiteral("Scores entered in "), this);
    fraVimps->setObjectName(QStringLiteral("fraVimps"));
    optIMPs = new QRadioButton(QStringLiteral("IMPs"), fraVimps);
    optIMPs->setObjectName(QStringLiteral("optIMPs"));
    // Checked before the toggled signals are connected, so this starting state writes nothing to
    // the event.
    optIMPs->setChecked(true);
    optVPs = new QRadioButton(QStringLiteral("VPs"), fraVimps);
    optVPs->setObjectName(QStringLiteral("optVPs"));
    auto* units = new QHBoxLayout(fraVimps);
    units->addWidget(optIMPs);
    units->addWidget(optVPs);
    txtBoardsPerMatch = new QLineEdit(this);
    txtBoardsPerMatch->setObjectName(QStringLiteral("txtBoardsPerMatch"));
    txtBoardsPerMatch->setAlignment(Qt::AlignCenter);
    txtBoardsPerMatch->setFixedWidth(
        QFontMetrics(txtBoardsPerMatch->font()).horizontalAdvance(QStringLiteral("000")) + 16);
    cmdBdsPerMatch = new QPushButton(QStringLiteral("Boards per Match"), this);
    cmdBdsPerMatch->setObjectName(QStringLiteral("cmdBdsPerMatch"));
    cmdCrossCheck = new QPushButton(QStringLiteral("Cross Check"), this);
    cmdCrossCheck->setObjectName(QStringLiteral("cmdCrossCheck"));
    cmdExit = new QPushButton(QStringLiteral("Exit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setToolTip(QStringLiteral("Exit to previous screen"));
    picHelp = new QToolButton(this);
    picHelp->setObjectName(QStringLiteral("picHelp"));
    picHelp->setText(QStringLiteral("?"));
    picHelp->setToolTip(QStringLiteral("Help"));
    for (QPushButton* b : {cmdBdsPerMatch, cmdCrossCheck, cmdExit}) {
        b->setAutoDefault(false);
    }

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(fraVimps);
    bottom->addStretch(1);
    bottom->addWidget(txtBoardsPerMatch);
    bottom->addWidget(cmdBdsPerMatch);
    bottom->addSpacing(8);
    bottom->addWidget(cmdCrossCheck);
    bottom->addSpacing(8);
    bottom->addWidget(picHelp);
    bottom->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblInstr);
    auto* gridRow = new QHBoxLayout;
    gridRow->addWidget(fgTeamScores, 1);
    gridRow->addStretch(0);
    layout->addLayout(gridRow, 1);
    layout->addLayout(bottom);

    // A change of unit toggles both buttons, one off and one on; only the one going on writes.
    // m_loading is read when the signal arrives, not when it is connected.
    connect(optIMPs, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            SetEntryUnit(false, !m_loading);
        }
    });
    connect(optVPs, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            SetEntryUnit(true, !m_loading);
        }
    });
    connect(txtBoardsPerMatch, &QLineEdit::editingFinished, this, [this] { CheckDefaultBoards(); });
    connect(cmdBdsPerMatch, &QPushButton::clicked, this, [this] { showBdsPerMatch(); });
    connect(cmdCrossCheck, &QPushButton::clicked, this, [this] { CrossCheck(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { ExitForm(); });
    connect(picHelp, &QToolButton::clicked, this, [this] { ShowWindowHelp(this); });

    fgTeamScores->setGridKeyHook([this](QKeyEvent* e) { return gridKey(e); });
    fgTeamScores->setEditorKeyHook([this](QKeyEvent* e) { return editorKey(e); });
    // Dragging over a block of cells leaves the editor closed; only a single selected cell opens
    // it.
    fgTeamScores->setClickHook([this] {
        if (fgTeamScores->row() == fgTeamScores->rowSel() &&
            fgTeamScores->col() == fgTeamScores->colSel()) {
            ShowTeamScoreEditor();
        }
    });
    fgTeamScores->setCommitHook(
        [this](int row, int col, QString& text) { CommitTeamScoreCell(row, col, text); });
}

// Checking optVPs emits toggled, which runs SetEntryUnit. optIMPs is checked already and emits
// nothing, hence the direct call. With neither text stored, IMPs stays chosen on screen and the
// event is left as it is.
void frmTeamScores::loadEntryUnit() {
    const QString unit = GetEventValue(gCurrentEventKey, QStringLiteral("Event_ivimps")).trimmed();
    if (unit == QLatin1String("VPs")) {
        optVPs->setChecked(true);
    } else if (unit == QLatin1String("IMPs")) {
        optIMPs->setChecked(true);
        SetEntryUnit(false, false);  // the option was already on: its choice is made here
    }
}

// Choosing IMPs writes the entry unit alone and leaves the ranking unit as it was. Choosing VPs
// sets both.
void frmTeamScores::SetEntryUnit(bool vps, bool chosenByUser) {
    if (!vps) {
        UpdateEvent({{QStringLiteral("Event_ivimps"), QStringLiteral("IMPs")}}, gCurrentEventKey);
        return;
    }
    // Scores typed in VPs are ranked in VPs; a ranking that changes unit must be made again.
    const bool rankingChanges =
        GetEventValue(gCurrentEventKey, QStringLiteral("Event_ovimps")).trimmed() !=
        QLatin1String("VPs");
    // The ranking unit had to be read before this write replaces it. Loading an event with both
    // units in VPs writes the same values back without Data_changed; loading one entered in VPs
    // but ranked in IMPs sets it, as does any choice of VPs by the scorer.
    ColumnValues values{{QStringLiteral("Event_ivimps"), QStringLiteral("VPs")},
                        {QStringLiteral("Event_ovimps"), QStringLiteral("VPs")}};
    if (chosenByUser || rankingChanges) {
        values.emplace_back(QStringLiteral("Data_changed"), 1);
    }
    UpdateEvent(values, gCurrentEventKey);
}

void frmTeamScores::loadDefaultBoards() {
    QString boards = GetEventValue(gCurrentEventKey, QStringLiteral("Boards_per_round")).trimmed();
    // A missing or zero count becomes 5 and is stored at once, so that the box and the event agree
    // from the start.
    if (boards == QLatin1String("0") || boards.isEmpty()) {
        boards = QStringLiteral("5");
        UpdateEvent({{QStringLiteral("Boards_per_round"), 5}}, gCurrentEventKey);
    }
    txtBoardsPerMatch->setText(boards);
}

// Builds the empty grid for m_teams teams. The diagonal, where a team would meet itself, is
// painted as hidden, and the extra last row and column get the button colour to show that they
// take no score. The last row's index serves for the last column too, so the grid has to stay
// square.
void frmTeamScores::InitTeamsSc() {
    Grid& g = *fgTeamScores;
    g.commitEditor();
    InitTeamMatchGrid(g, m_teams, true);
    // The upper bound is kept at 1 or more so that the range is not reversed when there are no
    // teams.
    g.setEditableColumns(1, std::max(m_teams, 1));
    const QColor face = palette().color(QPalette::Button);
    for (int k = 1; k <= m_teams; ++k) {
        PaintTeamMatchCell(g, k, k, kHiddenCellColour, kHiddenCellColour);
    }
    const int last = g.rows() - 1;
    for (int k = 1; k <= last; ++k) {
        PaintTeamMatchCell(g, last, k, face, face);
        PaintTeamMatchCell(g, k, last, face, face);
    }
    g.editor()->clear();
}

void frmTeamScores::LoadTeamScGrid() {
    InitTeamsSc();
    Grid& g = *fgTeamScores;
    const TeamScoresMatrix matrix = GetTeamScoresMatrix(gCurrentEventKey);
    // The stored matrix and the team count can differ in size; stopping at the smaller keeps both
    // the matrix and the team cells within bounds.
    for (int a = 1; a <= std::min(matrix.rows(), m_teams); ++a) {
        for (int b = 1; b <= std::min(matrix.cols(), m_teams); ++b) {
            const TeamScoreCell& cell = matrix.at(a, b);
            // A null score is shown blank, which keeps a match without a score apart from one with
            // a net score of 0.
            const bool shown = cell.Team1_no != 0 && !cell.Score_is_null;
            g.setTextMatrix(a, b, shown ? QString::number(cell.Team12_score) : QString());
        }
    }
    g.setRow(1);
    // Column 2 is the first cell of row 1 that takes a score, since column 1 is on the diagonal.
    g.setCol(std::min(2, g.cols() - 1));
}

// With 8 teams, row 3 column 5 takes a score; row 4 column 4 is the diagonal and row 9 lies beyond
// the teams, so both are refused. The editor, the keys and the commit all rely on this one test.
bool frmTeamScores::IsTeamScoreCellEditable(int row, int col) const {
    return row >= 1 && row <= m_teams && col >= 1 && col <= m_teams && row != col;
}

void frmTeamScores::ShowTeamScoreEditor() {
    Grid& g = *fgTeamScores;
    if (IsTeamScoreCellEditable(g.row(), g.col())) {
        g.openEditor(g.textMatrix(g.row(), g.col()).trimmed(), false);
    }
}

// Tab and Backtab are left to the grid, and a locked cell has its own key handling. On a cell that
// takes scores the key is used up even when a block is selected and no editor opens.
bool frmTeamScores::gridKey(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        return false;
    }
    Grid& g = *fgTeamScores;
    if (!IsTeamScoreCellEditable(g.row(), g.col())) {
        return KeyOnLockedCell(g, event);
    }
    // Any key opens the editor with the cell's score selected; the key itself is not entered.
    if (g.row() == g.rowSel() && g.col() == g.colSel()) {
        ShowTeamScoreEditor();
    }
    return true;
}

bool frmTeamScores::editorKey(QKeyEvent* event) {
    Grid& g = *fgTeamScores;
    // Left, Right and Down stop at the first or last team rather than at the grid's edge, which
    // keeps the cursor out of the extra row and column. The diagonal is not skipped: Right from
    // row 3 column 2 lands on the locked cell at column 3.
    return CommitEditorAndMove(g, event->key(), [this, &g](int key) {
        const int row = g.row();
        const int col = g.col();
        if (key == Qt::Key_Up) {
            MoveGridRowUp(g);
        } else if (key == Qt::Key_Left) {
            if (col > 1) {
                g.setCol(col - 1);
            }
        } else if (key == Qt::Key_Right) {
            if (col < m_teams) {
                g.setCol(col + 1);
            }
        } else if (row < m_teams) {
            g.setRow(row + 1);
        }
    });
}

QString frmTeamScores::storedScoreText(int team1, int team2) const {
    return GetTeamScoreValue(gCurrentEventKey, QStringLiteral("Team12_score"), team1, team2);
}

// The text is both what was typed and what the cell will show, so each way out sets it: the old
// cell text for a locked cell, the stored score after a refusal or a failed write, and the
// normalised number after a save.
void frmTeamScores::CommitTeamScoreCell(int row, int col, QString& text) {
    Grid& g = *fgTeamScores;
    if (!IsTeamScoreCellEditable(row, col)) {
        text = g.textMatrix(row, col);
        return;
    }
    const int team1 = TeamOfRow(g, row);
    const int team2 = TeamOfColumn(g, col);
    QString value = text.trimmed();
    // An empty cell is a valid entry meaning no score. It is saved with the missing flag and a 0,
    // and that flag is what separates it from a typed 0.
    const bool missing = value.isEmpty();
    if (!missing && !NormaliseInteger(value)) {
        // A score that cannot be read is refused rather than taken for no score at all.
        MsgBox(QStringLiteral("'") + text.trimmed() +
                   QStringLiteral("' is not a score. Type the net score as a whole number."),
               MsgStyle::OkOnly | MsgStyle::Exclamation);
        text = storedScoreText(team1, team2);
        return;
    }
    UpdateEvent({{QStringLiteral("Data_changed"), 1}}, gCurrentEventKey);
    // The boards already stored for the match are read first and handed back with the score, so
    // that saving a score does not change them.
    const int boards =
        GetTeamScoreValue(gCurrentEventKey, QStringLiteral("Bds_per_match"), team1, team2).toInt();
    // The score and its line in the correction log are written together or not at all, and
    // undone before the scorer is told.
    const bool saved = [&] {
        DbTransaction transaction(ScoreDb);
        return LogResultChange(CorrectionOrigin::Typed, gCurrentEventKey,
                               TeamMatchResult(gCurrentEventKey, team1, team2),
                               [&] {
                                   return SaveTeamScore(gCurrentEventKey, missing, team1, team2,
                                                        missing ? 0 : value.toInt(), boards);
                               }) &&
               transaction.commit();
    }();
    if (!saved) {
        MsgBox(QStringLiteral("The score of team ") + QString::number(team1) +
                   QStringLiteral(" against team ") + QString::number(team2) +
                   QStringLiteral(" could not be saved."),
               MsgStyle::OkOnly | MsgStyle::Critical);
        text = storedScoreText(team1, team2);
        return;
    }
    text = value;
}

// Rows and columns here count from 1, with the headings at 0, while the table's items start at 0:
// row 2 column 3 is item (1, 2). A cell that has no item yet is passed over.
void frmTeamScores::paintCell(int row, int col, const QColor& colour) {
    if (QTableWidgetItem* cell = fgTeamScores->item(row - 1, col - 1)) {
        cell->setBackground(colour);
    }
}

// Compares the two entries of each match and paints both red when they disagree. The cells are
// read from the screen, so the editor is committed first to bring in a score still being typed.
void frmTeamScores::CrossCheck() {
    const int scale = GetEventValue(gCurrentEventKey, QStringLiteral("Event_vpscale")).toInt();
    if (scale == kUncheckedVpScale) {
        MsgBox(QStringLiteral("Cannot cross check this VP scale! Try a different VP scale."));
        return;
    }
    const int total = GetVPScaleTotal(scale);
    Grid& g = *fgTeamScores;
    g.commitEditor();
    const bool vps = optVPs->isChecked();
    bool allPass = true;
    for (int j = 1; j <= m_teams; ++j) {
        // Staying below the diagonal visits each match once: 4 teams give 1 + 2 + 3 = 6 pairs.
        for (int i = 1; i < j; ++i) {
            const bool pass = MatchCrossChecks(g.textMatrix(j, i), g.textMatrix(i, j), vps, total);
            allPass = allPass && pass;
            // A pair that passes is painted in the normal colour to clear red left by an earlier
            // check.
            const QColor colour = pass ? g.backColor() : kRed;
            paintCell(j, i, colour);
            paintCell(i, j, colour);
        }
    }
    MsgBox(allPass ? QStringLiteral("All scores cross check OK!")
                   : QStringLiteral("Scores in red do not cross check."));
}

void frmTeamScores::CheckDefaultBoards() {
    // The warning's box takes the focus from the box it checks, which would check it again.
    if (m_checkingBoards) {
        return;
    }
    m_checkingBoards = true;
    QString text = txtBoardsPerMatch->text();
    int boards = 0;
    // A valid entry is put back as the check returned it and stored. An invalid one is cleared
    // from the box only, and the event keeps its earlier number.
    if (IsBoardsPerRoundValid(txtBoardsPerMatch, text, boards, QStringLiteral("Match"), false)) {
        txtBoardsPerMatch->setText(text);
        UpdateEvent({{QStringLiteral("Boards_per_round"), boards}}, gCurrentEventKey);
    } else {
        txtBoardsPerMatch->clear();
    }
    m_checkingBoards = false;
}

void frmTeamScores::CheckBdsPerMatch() {
    const int defaultBoards = txtBoardsPerMatch->text().trimmed().toInt();
    // The leading colons are needed: inside the class the plain name finds this member, which
    // takes no arguments. An empty box passes 0 as the default.
    const int missing = ::CheckBdsPerMatch(gCurrentEventKey, defaultBoards);
    if (missing > 0) {
        MsgBox(QString::number(missing) + QStringLiteral(" score(s) missing"));
    }
}

void frmTeamScores::showBdsPerMatch() {
    // Writes the score being typed before the dialog opens on the same matches.
    fgTeamScores->commitEditor();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    {
        frmBdsPerMatch dialog(this);
        // The wait cursor covers only the building of the dialog and must be gone before the
        // scorer works in it.
        QApplication::restoreOverrideCursor();
        RunModal(dialog);
    }
    QCoreApplication::processEvents();
}

// The typed score is committed first so that it is not counted as missing, and the default boards
// are checked before they are handed to the matches. Missing scores are reported but do not keep
// the window open.
void frmTeamScores::ExitForm() {
    fgTeamScores->commitEditor();
    CheckDefaultBoards();
    CheckBdsPerMatch();
    WorkForm::ExitForm();
}
