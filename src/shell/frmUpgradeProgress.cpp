/*
 * Shows how far a database upgrade has got, in a small window the user cannot resize or close. The
 * constructor lays out the text, bar and stage line; after that, showProgress is the one method
 * that changes them.
 */
#include "shell/frmUpgradeProgress.h"

#include "core/WindowChain.h"
#include "platform/Messages.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>

frmUpgradeProgress::frmUpgradeProgress(int fromVersion, int toVersion, QWidget* parent)
    : QDialog(parent),
      lblUpgrade(new QLabel(this)),
      lblStage(new QLabel(this)),
      prgUpgrade(new QProgressBar(this)) {
    setObjectName(QStringLiteral("frmUpgradeProgress"));
    setWindowTitle(kProgramTitle);
    // CustomizeWindowHint drops the default title-bar buttons, leaving the title with no close
    // button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    lblUpgrade->setObjectName(QStringLiteral("lblUpgrade"));
    lblUpgrade->setText(
        QStringLiteral("The database is being upgraded from version %1 to version %2.\n"
                       "On a database with many years of events this takes a little while.")
            .arg(fromVersion)
            .arg(toVersion));
    lblStage->setObjectName(QStringLiteral("lblStage"));
    prgUpgrade->setObjectName(QStringLiteral("prgUpgrade"));
    // The range starts at 0 to 1 because Qt draws a 0 to 0 bar as a busy indicator.
    prgUpgrade->setRange(0, 1);
    prgUpgrade->setValue(0);
    prgUpgrade->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 50);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(12);
    layout->addWidget(lblUpgrade);
    layout->addWidget(prgUpgrade);
    layout->addWidget(lblStage);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    CentreForm(this);
}

void frmUpgradeProgress::showProgress(const UpgradeProgress& progress) {
    lblStage->setText(progress.stage);
    prgUpgrade->setRange(0, std::max(progress.total, 1));
    // Clamping keeps the value in range: 7 done of 5 shows 5, and a total of 0 counts as 1.
    prgUpgrade->setValue(std::clamp(progress.done, 0, std::max(progress.total, 1)));
}

// A close request can still come from the keyboard or the system, so it is refused here.
void frmUpgradeProgress::closeEvent(QCloseEvent* event) {
    event->ignore();
}
