#include "movements/frmViewMov.h"

#include "movements/ViewMovement.h"
#include "platform/Grid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const QString kSortByRound = QStringLiteral("Sort by Round");
const QString kSortByNS = QStringLiteral("Sort by NS Pair");
}  // namespace

frmViewMov::frmViewMov(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmViewMov"));
    setWindowTitle(QStringLiteral("View Movement"));
    setStyleSheet(QStringLiteral("QDialog, QGroupBox, QRadioButton { background-color: rgb(255, 191, 223); }"));
    auto* frame = new QGroupBox;
    frame->setObjectName(QStringLiteral("fraViewMov"));
    optTravellers = new QRadioButton(QStringLiteral("Travellers"));
    optTravellers->setObjectName(QStringLiteral("optTravellers"));
    optTableCards = new QRadioButton(QStringLiteral("Table Cards"));
    optTableCards->setObjectName(QStringLiteral("optTableCards"));
    optTravellers->setChecked(true);
    auto* options = new QHBoxLayout(frame);
    options->addWidget(optTravellers);
    options->addWidget(optTableCards);
    cmdSortBy = new QPushButton(kSortByRound);
    cmdSortBy->setObjectName(QStringLiteral("cmdSortBy"));
    fgViewMov = new Grid;
    fgViewMov->setObjectName(QStringLiteral("fgViewMov"));
    fgViewMov->setReadOnly(true);
    auto* top = new QHBoxLayout;
    top->addWidget(frame);
    top->addWidget(cmdSortBy);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(fgViewMov);

    connect(optTravellers, &QRadioButton::clicked, this, [this] {
        cmdSortBy->show();
        FillViewMovGrid(*fgViewMov, gMovementArray, diBoardsPerRound, diNoOfSets, true);
    });
    connect(optTableCards, &QRadioButton::clicked, this, [this] {
        cmdSortBy->hide();
        cmdSortBy->setText(kSortByRound);
        FillViewMovGrid(*fgViewMov, gMovementArray, diBoardsPerRound, diNoOfSets, false);
    });
    connect(cmdSortBy, &QPushButton::clicked, this, [this] { cmdSortBy_Click(); });
}

void frmViewMov::cmdSortBy_Click()
{
    const bool byRound = cmdSortBy->text() == kSortByRound;
    for (int set = 1; set <= fgViewMov->cols() / 3; ++set)
        SortViewMovGrid(*fgViewMov, set, byRound ? 0 : 1);
    cmdSortBy->setText(byRound ? kSortByNS : kSortByRound);
}
