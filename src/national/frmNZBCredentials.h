// The dialog of the New Zealand body's file-transfer credentials: host, user name and password,
// the password typed afresh every time.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

class frmNZBCredentials : public QDialog {
    Q_OBJECT
public:
    explicit frmNZBCredentials(QWidget* parent = nullptr);

    bool dbCancel = false;
    QLineEdit* txtHost;
    QLineEdit* txtUser;
    QLineEdit* txtPassword;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;

protected:
    void reject() override {}  // no close box: only Save or Cancel leaves

private:
    void cmdSave_Click();
};

// Shows the dialog over the owner with the host and user name given; what the user saved
// replaces the three, a cancel leaves them.
void AskNZBFtpCredentials(QWidget* owner, QString& host, QString& user, QString& password);
