#include "wireless/frmWirelessOptionsClub.h"

#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/Database.h"
#include "core/WindowChain.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const QColor kWindowColour(191, 255, 255);
}

frmWirelessOptionsClub::frmWirelessOptionsClub(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmWirelessOptionsClub"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Wireless Options"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kWindowColour);
    setPalette(palette);

    fraEnterResults = new QGroupBox(QStringLiteral("Enter results as"), this);
    fraEnterResults->setObjectName(QStringLiteral("fraEnterResults"));
    optNoOfTricks = new QRadioButton(QStringLiteral("Number of total tricks won"), fraEnterResults);
    optNoOfTricks->setObjectName(QStringLiteral("optNoOfTricks"));
    optUpDown =
        new QRadioButton(QStringLiteral("Up/Down Tricks - Plus/Minus/Equal"), fraEnterResults);
    optUpDown->setObjectName(QStringLiteral("optUpDown"));
    cmdExit = new QPushButton(QStringLiteral("Exit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setToolTip(QStringLiteral("Exit to previous screen"));

    auto* frame = new QVBoxLayout(fraEnterResults);
    frame->addWidget(optNoOfTricks);
    frame->addWidget(optUpDown);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdExit);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(fraEnterResults);
    outer->addStretch();
    outer->addLayout(buttons);
    resize(sizeHint().expandedTo(QSize(360, 170)));
    CentreForm(this);

    connect(optNoOfTricks, &QRadioButton::clicked, this, [this] { storeMethod(1); });
    connect(optUpDown, &QRadioButton::clicked, this, [this] { storeMethod(0); });
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);

    // Selecting on loading stores the choice again, as a click would.
    QRadioButton* chosen =
        GetClubValue(gCurrentClubKey, QStringLiteral("Enter_Results_Method")).toInt() != 0
            ? optNoOfTricks
            : optUpDown;
    chosen->setChecked(true);
    storeMethod(chosen == optNoOfTricks ? 1 : 0);
}

void frmWirelessOptionsClub::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmWirelessOptionsClub::storeMethod(int method) {
    UpdateClub({{QStringLiteral("Enter_Results_Method"), method}}, gCurrentClubKey);
}
