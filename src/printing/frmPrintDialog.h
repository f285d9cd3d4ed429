// The copies dialog: how many copies (1 to 20) to print, or Cancel.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QSpinBox;

class frmPrintDialog : public QDialog {
    Q_OBJECT
public:
    explicit frmPrintDialog(QWidget* owner);

    bool dbCancel = false;
    QLabel* lblNoOfCopies;
    QSpinBox* udNoOfCopies;
    QPushButton* cmdCancel;
    QPushButton* cmdPrint;

    void RetNoOfCopies(int& iNoOfCopies, bool& bCancel) const;
};
