// The offer to restart the scorer programs when the control panel opens and none is running.
#pragma once

#include <QDialog>

class QPushButton;

class frmReStartWlControl : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRestart = 7;
    static constexpr int kCancel = 2;

    explicit frmReStartWlControl(QWidget* owner);

    int diResponse = kCancel;
    QPushButton* cmdRestart = nullptr;
    QPushButton* cmdCancel = nullptr;
};
