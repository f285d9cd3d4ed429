// The club number dialog: the club list of the club's national body, sorted; the chosen club's
// code becomes the club's national number after a Yes.
#pragma once

#include <QDialog>

class ListGrid;
class QLabel;
class QPushButton;

class frmEBUClubs : public QDialog {
    Q_OBJECT
public:
    explicit frmEBUClubs(QWidget* parent = nullptr);

    bool dbCancel = false;
    ListGrid* fgEBUClubNo;
    QPushButton* cmdExit;
    QPushButton* cmdCancel;
    QLabel* lblPlsSelect;

    // Fills the list from the body's club list, one row per club, sorted.
    bool LoadNBOClubs();
    void cmdExit_Click();

protected:
    void reject() override;  // the close box cancels
};

// The club window's "Club Lookup": false when the dialog was cancelled.
bool GetClubNo(QWidget* owner);
