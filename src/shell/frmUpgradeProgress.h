// The window shown while the score database is upgraded: what the upgrade is doing and how far
// it has got. It cannot be closed: the upgrade ends by itself, whole or not at all.
#pragma once

#include "shell/SchemaUpgrade.h"

#include <QDialog>

class QLabel;
class QProgressBar;

class frmUpgradeProgress : public QDialog {
    Q_OBJECT
public:
    frmUpgradeProgress(int fromVersion, int toVersion, QWidget* parent = nullptr);

    void showProgress(const UpgradeProgress& progress);

    QLabel* lblUpgrade;
    QLabel* lblStage;
    QProgressBar* prgUpgrade;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override {}  // Esc does not stop an upgrade
};
