// The number of boards dialog: an event entered from paper has no boards until the scorer says
// how many were played, and how many per round, before the first traveller is typed.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class frmTravelEnq : public QDialog {
    Q_OBJECT
public:
    explicit frmTravelEnq(QWidget* owner);

    bool dbCancel = false;

    QLabel* lblNoOfBoards;
    QLineEdit* txtNoOfBoards;
    QLabel* lblBdsPerRound;
    QLineEdit* txtBoardsPerRound;
    QPushButton* cmdCancel;
    QPushButton* cmdOK;

    bool IsNoOfBoardsOK(int& boards);
    bool IsNoOfBoardsValid(int& boards);

protected:
    void reject() override;  // Esc presses OK, as the scorer's hand expects

private:
    void okClicked();
    void cancelClicked();
    void saveMatches(int matches, int perMatch);

    bool m_swiss = false;
};

// Asks for the boards of the current event; true unless cancelled.
bool RunBoardCountEnquiry(QWidget* owner);
