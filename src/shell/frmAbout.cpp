/*
 * Builds a small fixed-size dialog wholly in its constructor, and ShowAbout runs it modally. The
 * version shown comes from RunningVersion, which the Upgrade menu also uses, so the two agree. The
 * widgets are children of the dialog and are deleted with it.
 */
#include "shell/frmAbout.h"

#include "platform/Ui.h"
#include "shell/UpgradeMenu.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

frmAbout::frmAbout(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Velloscribe"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    // Without an application icon the style's computer icon stands in, so the picture's place is
    // not left empty.
    const QIcon icon = qApp->windowIcon().isNull() ? style()->standardIcon(QStyle::SP_ComputerIcon)
                                                   : qApp->windowIcon();
    picIcon->setPixmap(icon.pixmap(48, 48));
    lblTitle = new QLabel(QStringLiteral("Velloscribe  Version ") + RunningVersion(), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    lblTitle->setFont(titleFont);
    // VS_PROJECT_URL must be a string literal, since the compiler joins it to the text before it.
    lblCompanyName = new QLabel(
        QStringLiteral("New releases and news are on our web site, " VS_PROJECT_URL), this);
    lblCompanyName->setObjectName(QStringLiteral("lblCompanyName"));
    lblDescription =
        new QLabel(QStringLiteral("For help, please write to support@velloscribe.org"), this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(
        true);  // Enter presses it; Esc rejects the dialog, which closes it the same way
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->setHorizontalSpacing(16);
    layout->setVerticalSpacing(12);
    // The icon spans the three text rows in column 0; the button has row 3 to itself.
    layout->addWidget(picIcon, 0, 0, 3, 1, Qt::AlignTop);
    layout->addWidget(lblTitle, 0, 1);
    layout->addWidget(lblCompanyName, 1, 1);
    layout->addWidget(lblDescription, 2, 1);
    layout->addWidget(cmdOK, 3, 1, Qt::AlignRight);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void ShowAbout(QWidget* owner) {
    // The dialog lives on the stack, so it exists just as long as the modal run.
    frmAbout about(owner);
    RunModal(about);
}
