/*
 * Builds a small fixed-size dialog that asks for a number of copies and records a press of Cancel.
 * Both buttons close it, and the caller then reads the outcome through RetNoOfCopies.
 */
#include "printing/frmPrintDialog.h"

#include "core/WindowChain.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

frmPrintDialog::frmPrintDialog(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint) {
    setObjectName(QStringLiteral("frmPrintDialog"));
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    setFont(font);
    lblNoOfCopies = new QLabel(QStringLiteral("Number of copies:"));
    lblNoOfCopies->setObjectName(QStringLiteral("lblNoOfCopies"));
    udNoOfCopies = new QSpinBox;
    udNoOfCopies->setObjectName(QStringLiteral("udNoOfCopies"));
    udNoOfCopies->setRange(1, 20);
    udNoOfCopies->setValue(1);
    udNoOfCopies->setAlignment(Qt::AlignCenter);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdPrint = new QPushButton(QStringLiteral("Print"));
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        // The flag is set before reject ends the dialog, so it is ready when the caller asks.
        dbCancel = true;
        reject();
    });
    connect(cmdPrint, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QGridLayout(this);
    layout->addWidget(lblNoOfCopies, 0, 0, Qt::AlignRight);
    layout->addWidget(udNoOfCopies, 0, 1, Qt::AlignLeft);
    layout->addWidget(cmdCancel, 1, 0, Qt::AlignCenter);
    layout->addWidget(cmdPrint, 1, 1, Qt::AlignCenter);
    // At least 253 by 137 pixels, and larger when the layout needs it.
    setFixedSize(sizeHint().expandedTo(QSize(3795 / 15, 2055 / 15)));
    CentreForm(this);
}

// The count is filled in after a cancel too, so bCancel must be tested before it is used.
void frmPrintDialog::RetNoOfCopies(int& iNoOfCopies, bool& bCancel) const {
    iNoOfCopies = udNoOfCopies->value();
    bCancel = dbCancel;
}
