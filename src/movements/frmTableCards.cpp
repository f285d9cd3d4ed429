/*
 * Asks which table cards to print and returns the choice as a number. Each button sets its own
 * flag and closes the dialog; ChooseTableCards reads the flags after the modal run, while the
 * dialog object still exists.
 */
#include "movements/frmTableCards.h"

#include "core/WindowChain.h"
#include "platform/Ui.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmTableCards::frmTableCards(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmTableCards"));
    setWindowTitle(QStringLiteral("Print Table Cards"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* label = new QLabel(QStringLiteral("Which Cards do you want printed?"));
    cmdAll = new QPushButton(QStringLiteral("All"));
    cmdAll->setObjectName(QStringLiteral("cmdAll"));
    cmdOne = new QPushButton(QStringLiteral("One"));
    cmdOne->setObjectName(QStringLiteral("cmdOne"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdAll);
    buttons->addWidget(cmdOne);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(buttons);
    // The flag is set before the dialog closes, because the caller goes by the flags and not by
    // the dialog's result code.
    connect(cmdAll, &QPushButton::clicked, this, [this] { dbAll = true; hide(); accept(); });
    connect(cmdOne, &QPushButton::clicked, this, [this] { dbSingle = true; hide(); accept(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { dbCancel = true; hide(); reject(); });
    CentreForm(this);
}

int ChooseTableCards(QWidget* owner)
{
    frmTableCards dialog(owner);
    RunModal(dialog);
    if (dialog.dbCancel) {
        return 0;
    }
    if (dialog.dbAll) {
        return 1;
    }
    // The close box and the Escape key set no flag, so they end here with 0, the same answer as
    // Cancel.
    return dialog.dbSingle ? 2 : 0;
}
