// The display-interval dialog: how many days back the administration window lists events. In
// the masterpoint and handicap modes the number applies at once to the open window; in the
// pay-to-play mode it is the club's stored setting, used at the next opening.
#pragma once

#include <QDialog>

class frmP2PAdmin;
class QLineEdit;
class QPushButton;

class frmDisplayEvents : public QDialog {
    Q_OBJECT
public:
    explicit frmDisplayEvents(frmP2PAdmin* admin);

    QLineEdit* txtDisplayEvents;
    QPushButton* cmdOK;

    void cmdOK_Click();

protected:
    void reject() override {}  // OK is the only way out

private:
    frmP2PAdmin* m_admin;
};

// The number a text begins with (a dot as the decimal point); 0 when it begins with none.
double LeadingNumber(const QString& text);
