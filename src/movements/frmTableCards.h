// The "Print Table Cards" choice: all tables, one table, or none.
#pragma once

#include <QDialog>

class QPushButton;

class frmTableCards : public QDialog {
    Q_OBJECT
public:
    explicit frmTableCards(QWidget* owner);

    bool dbAll = false;
    bool dbSingle = false;
    bool dbCancel = false;

    QPushButton* cmdAll;
    QPushButton* cmdOne;
    QPushButton* cmdCancel;
};

// Shows the choice modally: 0 cancel (also when closed by its close box), 1 all, 2 one table.
int ChooseTableCards(QWidget* owner);
