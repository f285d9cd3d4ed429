// The county selection of the register check: "ALL" and the body's counties (regions for some
// bodies), each with a tick box, the club's own county ticked at the start.
#pragma once

#include "national/MemberData.h"

#include <QDialog>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

class frmCountyCodes : public QDialog {
    Q_OBJECT
public:
    explicit frmCountyCodes(QWidget* parent = nullptr);

    bool dbCancel = false;
    QListWidget* lstCounties;
    QListWidget* lstCountyCodes;  // never shown: the code of each row of lstCounties
    QLabel* lblCounties;
    QPushButton* cmdExit;

    // Code and name of every ticked row, in list order.
    std::vector<CodeNamePair> tickedCounties() const;

protected:
    void reject() override;  // the close box cancels
};

// The counties the check examines; false when the dialog was closed by its close box.
bool SelectCounties(QWidget* owner, std::vector<CodeNamePair>& selected);
