// The backup reminder dialog: when the database was last backed up, Yes and No, and a box that
// stops the monthly reminder.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

class frmMsgBoxwithChk : public QDialog {
    Q_OBJECT
public:
    static constexpr int kYes = 6;
    static constexpr int kNo = 7;

    explicit frmMsgBoxwithChk(QWidget* parent = nullptr);

    int diResponse = kNo;
    bool dbCheck = false;  // "Don't show me this message again" is ticked

    QLabel* lblMsg;
    QLabel* picIcon;
    QPushButton* cmdYes;
    QPushButton* cmdNo;
    QCheckBox* chkRemind;

    // The message for the stored date of the last backup (ISO text, or anything unreadable).
    static QString BackupMessage(const QString& dateBackedUp);

protected:
    void reject() override {}  // no close box: only Yes or No closes it
};
