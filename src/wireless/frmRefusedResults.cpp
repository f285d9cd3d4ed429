#include "wireless/frmRefusedResults.h"

#include "core/GridHelpers.h"
#include "core/WindowChain.h"
#include "platform/Grid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Twips, as the other grids of the panel are laid out.
constexpr int kNumberWidth = 600;
constexpr int kSentWidth = 4200;
constexpr int kWhyWidth = 4600;
}  // namespace

frmRefusedResults::frmRefusedResults(QWidget* owner, const QString& section,
                                     const std::vector<WlRefusal>& refusals)
    : QDialog(owner) {
    setObjectName(QStringLiteral("frmRefusedResults"));
    setWindowTitle(QStringLiteral("Refused Results"));
    auto* heading = new QLabel(
        section + QStringLiteral(": results the tables sent that were not stored. Enter them on "
                                 "the travellers once the table has said what was played."),
        this);
    heading->setObjectName(QStringLiteral("lblRefused"));
    heading->setWordWrap(true);
    fgRefused = new Grid(this);
    fgRefused->setObjectName(QStringLiteral("fgRefused"));
    fgRefused->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fgRefused->setRows(int(refusals.size()) + 1);
    fgRefused->setCols(5);
    fgRefused->setFixedRows(1);
    fgRefused->setFixedCols(0);
    SetGridColumn(*fgRefused, 0, kNumberWidth, Grid::CenterCenter, Grid::CenterCenter,
                  QStringLiteral("Table"));
    SetGridColumn(*fgRefused, 1, kNumberWidth, Grid::CenterCenter, Grid::CenterCenter,
                  QStringLiteral("Round"));
    SetGridColumn(*fgRefused, 2, kNumberWidth, Grid::CenterCenter, Grid::CenterCenter,
                  QStringLiteral("Board"));
    SetGridColumn(*fgRefused, 3, kSentWidth, Grid::LeftCenter, Grid::CenterCenter,
                  QStringLiteral("Sent"));
    SetGridColumn(*fgRefused, 4, kWhyWidth, Grid::LeftCenter, Grid::CenterCenter,
                  QStringLiteral("Why"));
    {
        const Grid::BulkWrite bulk(*fgRefused);
        int row = 0;
        for (const WlRefusal& refusal : refusals) {
            ++row;
            fgRefused->setTextMatrix(row, 0, refusal.table);
            fgRefused->setTextMatrix(row, 1, refusal.round);
            fgRefused->setTextMatrix(row, 2, refusal.board);
            fgRefused->setTextMatrix(row, 3, refusal.sent);
            fgRefused->setTextMatrix(row, 4, refusal.why);
        }
    }
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(fgRefused, 1);
    layout->addLayout(buttons);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    resize(sizeHint().expandedTo(QSize(fgRefused->horizontalHeader()->length() + 40, 300)));
    CentreForm(this);
}
