#include "wireless/frmReStartWlControl.h"

#include "core/WindowChain.h"
#include "platform/UiBoxes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
const QColor kDialogColour(152, 251, 152);
constexpr QSize kDialogSize(237, 132);
constexpr QSize kButtonSize(65, 25);
}  // namespace

frmReStartWlControl::frmReStartWlControl(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmReStartWlControl"));
    setWindowTitle(QStringLiteral("Restart Wireless Control"));
    SetFormBackColour(this, kDialogColour);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("picIcon"));
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    auto* label = new QLabel(QStringLiteral("Restart wireless scoring?"), this);
    label->setObjectName(QStringLiteral("lblRestart"));
    cmdRestart = new QPushButton(QStringLiteral("Restart"), this);
    cmdRestart->setObjectName(QStringLiteral("cmdRestart"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton* button : {cmdRestart, cmdCancel}) {
        button->setMinimumSize(kButtonSize);
    }
    cmdRestart->setDefault(true);

    auto* message = new QHBoxLayout;
    message->addWidget(picture);
    message->addWidget(label, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdRestart);
    buttons->addWidget(cmdCancel);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(message, 1);
    layout->addLayout(buttons);
    setFixedSize(
        kDialogSize.expandedTo(sizeHint()).expandedTo(QSize(TitleBarWidth(windowTitle()), 0)));
    CentreForm(this);

    connect(cmdRestart, &QPushButton::clicked, this, [this] {
        diResponse = kRestart;
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        diResponse = kCancel;
        reject();
    });
}
