/*
 * Shows the rover's table and direction round by round, lets them be edited, and turns the grid
 * back into records. The constructor saves the button's style, fills the grid and registers a
 * reader over it; the destructor undoes the style and the reader. Loading first lays out the
 * rounds with default directions, then overlays the stored path or, for a Mitchell without one, a
 * computed path. Grid row numbers are round numbers, so the editable path proper starts at row 2.
 */
#include "movements/frmRover.h"

#include "core/Help.h"
#include "core/WindowChain.h"
#include "movements/MissRoverRules.h"
#include "movements/Movement.h"
#include "movements/RoverPath.h"
#include "platform/Grid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// roverButton must not be null: its style is read in the initialiser list, which also saves it
// before the body turns the button red.
frmRover::frmRover(QWidget* owner, QPushButton* roverButton, const RoverGridSetup& setup)
    : QDialog(owner), m_roverButton(roverButton), m_buttonStyle(roverButton->styleSheet()),
      m_setup(setup)
{
    setObjectName(QStringLiteral("frmRover"));
    setWindowTitle(QStringLiteral("Rover Progression"));
    setStyleSheet(QStringLiteral("QDialog { background-color: rgb(255, 223, 159); }"));
    fgRover = new Grid;
    fgRover->setObjectName(QStringLiteral("fgRover"));
    fgRover->setBackColor(QColor(191, 223, 255));
    cmdExit = new QPushButton(QStringLiteral("Exit"));
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setToolTip(QStringLiteral("Exit to previous screen"));
    picHelp = new QPushButton(QStringLiteral("?"));
    picHelp->setObjectName(QStringLiteral("picHelp"));
    picHelp->setToolTip(QStringLiteral("Help"));
    picHelp->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdExit, 1);
    buttons->addWidget(picHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fgRover);
    layout->addLayout(buttons);
    connect(picHelp, &QPushButton::clicked, this, [this] { ShowWindowHelp(this); });
    connect(cmdExit, &QPushButton::clicked, this, [this] {
        // An open cell editor holds text that the grid does not have yet. Without this commit the
        // last entry would be missing from the path.
        if (fgRover->isEditing())
            fgRover->commitEditor();
        accept();  // only hidden: the grid keeps the path
    });
    // Typed text is rewritten here on its way into the cell: column 1 through RoverTableText,
    // which is given the number of tables, and the direction through RoverDirText.
    fgRover->setCommitHook([this](int, int col, QString& text) {
        text = col == 1 ? RoverTableText(text, m_setup.tables) : RoverDirText(text);
    });

    // as tall as the movement window it opens over, and narrow beside the grid's three columns
    resize(std::max(3400 * logicalDpiX() / 1440, layout->sizeHint().width()),
           owner ? owner->height() : height());

    m_roverButton->setStyleSheet(QStringLiteral("background-color: rgb(255, 0, 0);"));
    fgRover->setEnabled(!m_setup.defined);
    LoadRoverGrid();
    // The reader looks at the live grid on each call, so it returns the edits made so far. Round 1
    // is left out, and rows with a blank table are included, unlike in PathRecords.
    SetRoverGridReader([this]() -> std::optional<std::vector<QStringList>> {
        std::vector<QStringList> rows;
        for (int row = 2; row < fgRover->rows(); ++row)
            rows.push_back({fgRover->textMatrix(row, 0), fgRover->textMatrix(row, 1),
                            fgRover->textMatrix(row, 2)});
        return rows;
    });
}

frmRover::~frmRover()
{
    // The reader captured this window, so it is withdrawn before the grid goes. The button may
    // have gone already, in which case the QPointer is null.
    SetRoverGridReader(nullptr);
    if (m_roverButton)
        m_roverButton->setStyleSheet(m_buttonStyle);
}

void frmRover::InitRoverGrid()
{
    fgRover->clear();
    fgRover->setFixedRows(1);
    fgRover->setFixedCols(0);
    // One heading row plus one row for each round: 7 rounds give 8 rows. The minimum of 2 keeps
    // row 1 in place for the bye written below, even with 0 rounds.
    fgRover->setRows(std::max(2, m_setup.rounds + 1));
    fgRover->setCols(3);
    const QStringList headings{"Round", "Table", "Dir"};
    for (int col = 0; col < 3; ++col) {
        fgRover->setTextMatrix(0, col, headings[col]);
        fgRover->setColWidth(col, 800);
        fgRover->setColAlignment(col, Grid::CenterCenter);
    }
    const bool oneWinner = m_setup.winners == kOneWinner;
    // Width 0 only hides the direction. Its cells are still filled below and still read by
    // PathRecords.
    if (!oneWinner)
        fgRover->setColWidth(2, 0);
    fgRover->setEditableColumns(1, oneWinner ? 2 : 1);
    fgRover->setTextMatrix(1, 0, QStringLiteral("1"));
    fgRover->setTextMatrix(1, 1, QStringLiteral("bye"));
    for (int row = 2; row < fgRover->rows(); ++row) {
        fgRover->setTextMatrix(row, 0, QString::number(row));
        fgRover->setTextMatrix(row, 2, GetMissRoverDir(m_setup.northSouthChosen, row,
                                                       m_setup.arrowSwitch.trimmed(), m_setup.winners));
    }
}

void frmRover::LoadRoverGrid()
{
    InitRoverGrid();
    const std::vector<RoverRecord> stored = LoadRoverPath(m_setup.eventKey, ScoreDb);
    // A single stored record is enough to rule out the computed path. Rounds without a record keep
    // a blank table and their default direction.
    if (stored.empty()) {
        if (m_setup.mitchell) {
            const std::vector<int> path = RoverPathForMovement(
                m_setup.movement,
                [this](int round) {
                    return GetMissRoverDir(m_setup.northSouthChosen, round,
                                           m_setup.arrowSwitch.trimmed(), m_setup.winners);
                },
                DefaultRoverPath(m_setup.tables, m_setup.skip));
            // Entry k belongs to round k + 2. A path of 3, 5, 0 puts table 3 in round 2 and table
            // 5 in round 3 and leaves round 4 blank; entries past the last row are ignored.
            for (size_t k = 0; k < path.size() && int(k) + 2 < fgRover->rows(); ++k) {
                if (path[k] > 0)
                    fgRover->setTextMatrix(int(k) + 2, 1, QString::number(path[k]));
            }
        }
    } else {
        // rows beyond the grid's last round (fewer rounds since) have no cell and are dropped
        for (const RoverRecord& row : stored) {
            if (row.Round_no < 2 || row.Round_no >= fgRover->rows())
                continue;
            fgRover->setTextMatrix(row.Round_no, 1, QString::number(row.Table_no));
            fgRover->setTextMatrix(row.Round_no, 2, row.Direction);
        }
    }
    // With a single round the grid has only rows 0 and 1, so the cursor goes to row 1 instead of
    // 2.
    fgRover->setRow(std::min(2, fgRover->rows() - 1));
    fgRover->setCol(1);
}

// Rounds with an empty table give no record, so the result can have gaps: take the round from the
// record, not from its position. toInt gives 0 for text that is not a whole number.
std::vector<RoverRecord> frmRover::PathRecords() const
{
    std::vector<RoverRecord> path;
    for (int row = 2; row < fgRover->rows(); ++row) {
        const QString table = fgRover->textMatrix(row, 1);
        if (table.isEmpty())
            continue;
        path.push_back({m_setup.eventKey, row, table.trimmed().toInt(), fgRover->textMatrix(row, 2).trimmed()});
    }
    return path;
}

void frmRover::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CentreForm(this);
}
