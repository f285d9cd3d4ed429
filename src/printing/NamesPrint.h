// The names list: the club's register as it stands in the names window's grid, in blocks of
// 55 grid rows, two blocks side by side on each A4 portrait page, printed straight to the
// printer; and the dialog that chooses which players and which numbers.
#pragma once

#include <QDialog>
#include <QString>

class ListGrid;
class PrintSurface;
class QRadioButton;
class QPushButton;
class QWidget;

class frmNamesPrint : public QDialog {
    Q_OBJECT
public:
    explicit frmNamesPrint(QWidget* owner);

    bool dbMembers = false;
    bool dbGuests = false;
    bool dbEBUNo = false;
    bool dbPlayerId = false;
    bool dbCancel = false;

    QRadioButton* optMembers;
    QRadioButton* optGuests;
    QRadioButton* optAll;
    QRadioButton* optEBUNo;
    QRadioButton* optPlayerId;
    QRadioButton* optBoth;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void cmdOK_Click();
    void cmdCancel_Click();
};

struct NamesPrintChoices {
    bool members = false;
    bool guests = false;
    bool memberNumbers = false;
    bool playerIds = false;
};

// Draws the list of the grid's rows on the target.
void DrawNamesList(const NamesPrintChoices& choices, const ListGrid& names, const QString& clubName,
                   PrintSurface& target);
// Asks for the choices and prints the names window's list; the names window's Print menu.
void PrintNamesList(QWidget* namesForm);
