// The club's "Wireless Options" window: how results are entered at the tables. Each choice is
// stored at once.
#pragma once

#include <QWidget>

class QGroupBox;
class QPushButton;
class QRadioButton;

class frmWirelessOptionsClub : public QWidget {
    Q_OBJECT
public:
    explicit frmWirelessOptionsClub(QWidget* owner);

    QGroupBox* fraEnterResults = nullptr;
    QRadioButton* optNoOfTricks = nullptr;
    QRadioButton* optUpDown = nullptr;
    QPushButton* cmdExit = nullptr;

protected:
    // Esc leaves the window as Exit does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void storeMethod(int method);
};
