/*
 * Asks whether to back up the database now and leaves the answer in two public fields. The
 * constructor reads the reminder setting and the last backup date, fills the controls and centres
 * the window. Yes and No both close it with accept(), so the caller must read diResponse rather
 * than the dialog result, and dbCheck for the tick box. Nothing is written back to the settings
 * here.
 */
#include "shell/frmMsgBoxwithChk.h"

#include "core/YesNo.h"
#include "core/Database.h"
#include "core/WindowChain.h"

#include <QCheckBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

// CustomizeWindowHint turns off the default title bar buttons and WindowTitleHint brings back the
// title bar alone.
frmMsgBoxwithChk::frmMsgBoxwithChk(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , lblMsg(new QLabel(this))
    , picIcon(new QLabel(this))
    , cmdYes(new QPushButton(QStringLiteral("Yes"), this))
    , cmdNo(new QPushButton(QStringLiteral("No"), this))
    , chkRemind(new QCheckBox(QStringLiteral("Don't show me this message again"), this))
{
    setObjectName(QStringLiteral("frmMsgBoxwithChk"));
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    picIcon->setObjectName(QStringLiteral("picIcon"));
    cmdYes->setObjectName(QStringLiteral("cmdYes"));
    cmdNo->setObjectName(QStringLiteral("cmdNo"));
    chkRemind->setObjectName(QStringLiteral("chkRemind"));
    setWindowTitle(QStringLiteral("Backup Database"));
    setStyleSheet(QStringLiteral("QDialog, QCheckBox, QLabel { background-color: rgb(152, 251, 152); }"));

    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    picIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(iconSize, iconSize));
    auto* message = new QHBoxLayout;
    message->addWidget(picIcon, 0, Qt::AlignTop);
    message->addWidget(lblMsg, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdYes);
    buttons->addWidget(cmdNo);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(message);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->addWidget(chkRemind);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Connected before the box gets its first state: a box that starts ticked then sets dbCheck
    // too, while one that starts clear emits nothing and dbCheck keeps its false.
    connect(chkRemind, &QCheckBox::toggled, this, [this](bool ticked) { dbCheck = ticked; });
    connect(cmdYes, &QPushButton::clicked, this, [this] {
        diResponse = kYes;
        accept();
    });
    connect(cmdNo, &QPushButton::clicked, this, [this] {
        diResponse = kNo;
        accept();
    });
    chkRemind->setChecked(!IsYes(GetSystemValue(QStringLiteral("Backup_reminder"))));
    lblMsg->setText(BackupMessage(GetSystemValue(QStringLiteral("Date_backed_up"))));
    // Enter pressed as the dialog opens answers No.
    cmdNo->setDefault(true);
    adjustSize();  // centred at the size it is shown at
    CentreForm(this);
}

QString frmMsgBoxwithChk::BackupMessage(const QString& dateBackedUp)
{
    // Empty or unreadable text gives an invalid date and so the "not been backed up" sentence.
    // 2024-03-05T10:00:00 becomes 5 Mar 2024, with the month name in the system's language and the
    // time dropped.
    const QDateTime when = QDateTime::fromString(dateBackedUp, Qt::ISODate);
    const QString first = when.isValid()
        ? QStringLiteral("The database was last backed up on ") +
              QLocale::system().toString(when.date(), QStringLiteral("d MMM yyyy")) + QLatin1Char('.')
        : QStringLiteral("The database has not been backed up yet.");
    return first + QStringLiteral("\n\nDo you wish to back up the database now?");
}
