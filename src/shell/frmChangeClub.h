// The club choice: a sorted list of the clubs; OK makes the chosen one current.
#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

class frmChangeClub : public QDialog {
    Q_OBJECT
public:
    explicit frmChangeClub(QWidget* parent = nullptr);

    QComboBox* cboChangeClub;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

protected:
    void reject() override {}  // no close box: only OK or Cancel closes it

private:
    void cmdOKClick();
};
