/*
 * Collects the FTP credentials in a modal dialog and hands them back to the calling function.
 * AskNZBFtpCredentials fills the boxes from its arguments, runs the dialog and reads the boxes
 * once it has closed. Save insists on three filled boxes and stores the values before it closes
 * with Accepted; Cancel sets dbCancel and closes with Rejected.
 */
#include "national/frmNZBCredentials.h"

#include "core/WindowChain.h"
#include "national/NzbCredentials.h"
#include "platform/Ui.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QLineEdit* namedBox(const char* name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMinimumWidth(220);
    return box;
}
}  // namespace

frmNZBCredentials::frmNZBCredentials(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      txtHost(namedBox("txtHost", this)),
      txtUser(namedBox("txtUser", this)),
      txtPassword(namedBox("txtPassword", this)),
      cmdSave(new QPushButton(QStringLiteral("Save"), this)),
      cmdCancel(new QPushButton(QStringLiteral("Cancel"), this)) {
    setObjectName(QStringLiteral("frmNZBCredentials"));
    setWindowTitle(QStringLiteral("NZ Bridge FTP Credentials"));
    txtPassword->setEchoMode(QLineEdit::Password);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Host Name"), txtHost);
    form->addRow(QStringLiteral("User Name"), txtUser);
    form->addRow(QStringLiteral("Password"), txtPassword);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    cmdSave->setDefault(true);
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    // Cancel closes through done() itself, since reject() is overridden to do nothing: calling it
    // here would leave the dialog open.
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        dbCancel = true;
        hide();
        done(QDialog::Rejected);
    });
    CentreForm(this);
}

// An empty box brings the message and a return with the dialog still open, so what was typed is
// kept for another try. Only a complete set reaches StoreNZBFtpCredentials.
void frmNZBCredentials::cmdSave_Click() {
    if (txtPassword->text().isEmpty() || txtUser->text().isEmpty() || txtHost->text().isEmpty()) {
        MsgBox(QStringLiteral("Please enter all information."), MsgStyle::Exclamation);
        return;
    }
    StoreNZBFtpCredentials(txtHost->text(), txtUser->text(), txtPassword->text());
    hide();
    done(QDialog::Accepted);
}

void AskNZBFtpCredentials(QWidget* owner, QString& host, QString& user, QString& password) {
    frmNZBCredentials dialog(owner);
    dialog.txtHost->setText(host);
    dialog.txtUser->setText(user);
    // The caller's password is not used as a starting value, so Save is refused until one is
    // typed.
    dialog.txtPassword->clear();
    dialog.setWindowTitle(kNzbCredentialsTitle);
    if (RunModal(dialog) == QDialog::Accepted && !dialog.dbCancel) {
        host = dialog.txtHost->text().trimmed();
        user = dialog.txtUser->text().trimmed();
        password = dialog.txtPassword->text().trimmed();
    }
}
