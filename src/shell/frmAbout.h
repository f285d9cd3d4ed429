// The About window: the program's name and version, where updates are found and where to ask
// for help.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* owner = nullptr);

    QLabel* picIcon;
    QLabel* lblTitle;
    QLabel* lblCompanyName;
    QLabel* lblDescription;
    QPushButton* cmdOK;
};

// Shows the About window over its owner until OK (or Esc) closes it.
void ShowAbout(QWidget* owner);
