/*
 * Shows names with check boxes and hands the ticks back by position. The caller adds the names one
 * by one, runs the dialog and reads the ticks once it has been accepted. Nothing here sorts or
 * filters the list, so the n-th tick belongs to the n-th name added.
 */
#include "players/frmNGSExempt.h"

#include "platform/Messages.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmNGSExempt::frmNGSExempt(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmNGSExempt"));
    setWindowTitle(QStringLiteral("Set NGS Exemptions"));
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    setStyleSheet(QStringLiteral("QDialog { background-color: rgb(191,255,255); }"));
    auto* label = new QLabel(QStringLiteral("Check up to 2 players whose scores are to be excluded from the "
                                            "National Grading Scheme calculation."),
                             this);
    label->setObjectName(QStringLiteral("lblNGSExempt"));
    label->setWordWrap(true);
    lstNGSexempt = new QListWidget(this);
    lstNGSexempt->setObjectName(QStringLiteral("lstNGSexempt"));
    cmdExit = new QPushButton(QStringLiteral("Exit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setToolTip(QStringLiteral("Save and exit to previous screen"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(lstNGSexempt, 1);
    layout->addWidget(cmdExit, 0, Qt::AlignRight);
    resize(360, 420);
    connect(cmdExit, &QPushButton::clicked, this, &frmNGSExempt::cmdExitClick);
}

void frmNGSExempt::addPlayer(const QString& fullName, bool exempt)
{
    // The list passed as parent appends the item and owns it, so nothing here deletes it.
    auto* item = new QListWidgetItem(fullName.trimmed(), lstNGSexempt);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(exempt ? Qt::Checked : Qt::Unchecked);
}

std::vector<bool> frmNGSExempt::ticks() const
{
    std::vector<bool> result;
    for (int i = 0; i < lstNGSexempt->count(); ++i) {
        result.push_back(lstNGSexempt->item(i)->checkState() == Qt::Checked);
    }
    return result;
}

void frmNGSExempt::cmdExitClick()
{
    int ticked = 0;
    for (bool tick : ticks()) {
        ticked += tick ? 1 : 0;
    }
    // Two ticks or fewer close the dialog as accepted; a third brings the message and leaves the
    // dialog open with its ticks unchanged, so the user can clear one.
    if (ticked >= 3) {
        MsgBox(QStringLiteral("More than two players selected"));
        return;
    }
    accept();
}
