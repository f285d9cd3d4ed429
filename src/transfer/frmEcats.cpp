/*
 * Shows the club's simultaneous-pairs details in six boxes, keeps the club's row up to date with
 * them, and makes and mails the files on request. The constructor fills the boxes from the row;
 * later an edited box is written back when its editing ends. The button trims and checks the
 * boxes, passes their texts to WriteEcatsFiles and then offers MailEcatsFiles. The window closes
 * itself once the files are made and the mail is handed over, declined or impossible for want of
 * an address; after any failure it stays open.
 */
#include "transfer/frmEcats.h"

#include "core/AppContext.h"
#include "core/ClubReaders.h"
#include "core/ConstantTables.h"
#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/ExportFile.h"
#include "core/Help.h"
#include "core/ProcessHelpers.h"
#include "core/TextHelpers.h"
#include "core/WindowChain.h"
#include "platform/Ui.h"
#include "shell/OutsideServices.h"
#include "transfer/EcatsSend.h"

#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// The box's column of the club row.
const char* columnOf(const frmEcats& form, const QLineEdit* box) {
    // Tells the boxes apart by pointer. Any box not tested here falls through to Contact_email, so
    // a new box needs its own test or its text would overwrite the email.
    if (box == form.txtSession)
        return "Ecats_session";
    if (box == form.txtClubName)
        return "Club_name";
    if (box == form.txtEcatsCountry)
        return "Ecats_country";
    if (box == form.txtContactName)
        return "Contact_name";
    if (box == form.txtPhone)
        return "Phone_no";
    return "Contact_email";
}

// The parent owns the box and deletes it, so the form keeps plain pointers.
QLineEdit* namedBox(const char* name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMinimumWidth(260);
    return box;
}
}  // namespace

frmEcats::frmEcats(QWidget* parent)
    : QDialog(parent),
      txtSession(namedBox("txtSession", this)),
      txtClubName(namedBox("txtClubName", this)),
      txtEcatsCountry(namedBox("txtEcatsCountry", this)),
      txtContactName(namedBox("txtContactName", this)),
      txtPhone(namedBox("txtPhone", this)),
      txtEmail(namedBox("txtEmail", this)),
      lblNotice(new QLabel(QStringLiteral("The fields in red are compulsory"), this)),
      picHelp(new QPushButton(this)),
      cmdEcats(new QPushButton(QStringLiteral("Make Ecats files"), this)),
      cmdExit(new QPushButton(QStringLiteral("Exit"), this)) {
    setObjectName(QStringLiteral("frmEcats"));
    setWindowTitle(QStringLiteral("Ecats"));
    setStyleSheet(QStringLiteral("QDialog, QLabel { background-color: rgb(254, 254, 143); }"));
    lblNotice->setObjectName(QStringLiteral("lblNotice"));
    picHelp->setObjectName(QStringLiteral("picHelp"));
    cmdEcats->setObjectName(QStringLiteral("cmdEcats"));
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setToolTip(QStringLiteral("Exit to previous screen"));
    picHelp->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    picHelp->setIconSize(QSize(32, 32));
    picHelp->setFlat(true);
    picHelp->setToolTip(QStringLiteral("Help"));

    const struct {
        QLineEdit* box;
        const char* label;
        bool compulsory;
    } rows[] = {
        {txtSession, "Ecats session number (see documentation)", true},
        {txtClubName, "Club Name", true},
        {txtEcatsCountry, "Country", true},
        {txtContactName, "Local Contact Name", false},
        {txtPhone, "Tel inc Int code", true},
        {txtEmail, "Local Contact Email", false},
    };
    auto* grid = new QGridLayout;
    int row = 0;
    for (const auto& r : rows) {
        auto* label = new QLabel(QString::fromLatin1(r.label), this);
        if (r.compulsory) {
            label->setStyleSheet(QStringLiteral("color: red;"));
        }
        label->setBuddy(r.box);
        grid->addWidget(label, row, 0);
        grid->addWidget(r.box, row, 1);
        ++row;
        if (r.box != txtEcatsCountry) {
            r.box->setMaxLength(50);
        }
        // textEdited comes from the user's typing and not from setText, so filling the boxes, the
        // country default and TrimAll do not mark anything as changed.
        connect(r.box, &QLineEdit::textEdited, this, [this] { m_changed = true; });
        // The box is captured by value because the table of rows is gone when the signal arrives.
        connect(r.box, &QLineEdit::editingFinished, this, [this, box = r.box] { LostFocus(box); });
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblNotice);
    buttons->addStretch();
    buttons->addWidget(cmdEcats);
    buttons->addWidget(cmdExit);
    auto* top = new QHBoxLayout;
    top->addLayout(grid, 1);
    top->addWidget(picHelp, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(cmdEcats, &QPushButton::clicked, this, &frmEcats::cmdEcats_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(picHelp, &QPushButton::clicked, this, [this] { ShowWindowHelp(this); });

    const ClubRecord club = GetClub(gCurrentClubKey);
    txtSession->setText(club.Ecats_session);
    txtClubName->setText(club.Club_name);
    txtEcatsCountry->setText(club.Ecats_country);
    txtContactName->setText(club.Contact_name);
    txtPhone->setText(club.Phone_no);
    txtEmail->setText(club.Contact_email);
    m_changed = false;
    // Must follow the filling of the boxes, as it judges the text now in the country box.
    applyCountryDefault();
    // Centred at the size it opens with: its layout fixes that size only once it is laid out.
    adjustSize();
    CentreForm(this);
}

// A window deleted while it shows hides in the base class's destructor, and the box losing the
// focus then would call back into a window that is no longer whole.
frmEcats::~frmEcats() {
    for (QLineEdit* box :
         {txtSession, txtClubName, txtEcatsCountry, txtContactName, txtPhone, txtEmail}) {
        box->disconnect(this);
    }
}

// Replaces a blank country or the word Other by the name for the club's country code. A code below
// 0 gives England, and 0 to 6 give the entry in gCountryNames if the list reaches that far. Any
// other code, such as 7, empties the box, and IsClubValid then asks for a country.
void frmEcats::applyCountryDefault() {
    const QString stored = txtEcatsCountry->text().trimmed();
    if (!stored.isEmpty() && stored != QLatin1String("Other")) {
        return;
    }
    const int code = GetClub(gCurrentClubKey).Club_country;
    QString country;
    if (code < 0) {
        country = QStringLiteral("England");
    } else if (code < gCountryNames.size() && code <= 6) {
        country = gCountryNames.at(code);
    }
    txtEcatsCountry->setText(country);
    // Stored directly, because text set by code leaves m_changed false and LostFocus would not
    // write it.
    storeBox(txtEcatsCountry);
}

// Updates one column of the current club with the trimmed text; the box itself keeps its outer
// blanks until TrimAll.
void frmEcats::storeBox(QLineEdit* box) {
    UpdateClub({{QString::fromLatin1(columnOf(*this, box)), box->text().trimmed()}},
               gCurrentClubKey);
}

// Runs when a box loses the focus and also on Return. An unchanged box is not written, and a club
// name that fails its check is not stored. One flag serves all six boxes, so it is cleared in
// either case; otherwise the next box left would be written without an edit.
void frmEcats::LostFocus(QLineEdit* box) {
    if (m_changed && (box != txtClubName || IsClubNameValid())) {
        storeBox(box);
    }
    m_changed = false;
}

// Has a side effect: a refused name puts the focus back into its box. The outer blanks are ignored
// for the test only, and the box is not changed.
bool frmEcats::IsClubNameValid() {
    const QString name = txtClubName->text().trimmed();
    if (name.isEmpty() || !IsValidText(name)) {
        txtClubName->setFocus();
        return false;
    }
    return true;
}

// Must run before IsClubValid, which tests for empty text: a phone or session box holding only
// blanks would pass otherwise.
void frmEcats::TrimAll() {
    for (QLineEdit* box : {txtClubName, txtContactName, txtPhone, txtEmail, txtSession}) {
        box->setText(box->text().trimmed());
    }
}

// Stops at the first failure, the club name before the others, so the scorer gets one message at a
// time in the order of the table. Contact name and email are not checked, in line with their
// labels not being red.
bool frmEcats::IsClubValid() {
    if (!IsClubNameValid()) {
        return false;
    }
    const struct {
        QLineEdit* box;
        const char* message;
    } compulsory[] = {
        {txtPhone, "Please enter a Phone number"},
        {txtSession, "Please enter a Session number"},
        {txtEcatsCountry, "Please enter Country Name"},
    };
    for (const auto& c : compulsory) {
        if (c.box->text().isEmpty()) {
            MsgBox(QString::fromLatin1(c.message));
            return false;
        }
    }
    return true;
}

void frmEcats::cmdEcats_Click() {
    TrimAll();
    if (IsClubValid()) {
        MakeEcatsFiles();
    }
}

void frmEcats::MakeEcatsFiles() {
    // Taken from the boxes and not from the club's row. The order is that of the members of
    // EcatsClubDetails, and as all are strings a swap would compile.
    const EcatsClubDetails club{txtClubName->text(),    txtEcatsCountry->text(),
                                txtContactName->text(), txtPhone->text(),
                                txtEmail->text(),       txtSession->text()};
    QString message;
    // Both failures return without accept, so the scorer can put things right and press the button
    // again with the boxes as they are.
    switch (WriteEcatsFiles(club, message)) {
        case EcatsWrite::NameMissing:
            MsgBox(message);
            return;
        case EcatsWrite::NotWritten:
            ReportError(QStringLiteral("MakeEcatsFiles"), AppError{message, 0});
            return;
        case EcatsWrite::Written:
            break;
    }
    const QString folder = EcatsFolder();
    MsgBox(QStringLiteral("Ecats files have been created in ") + folder);
    // Without the organiser's address the files stay in their folder: no mail without a
    // recipient is offered.
    const QString address = RequiredServiceSetting(QStringLiteral("txtEcatsMailAddress"));
    if (address.isEmpty()) {
        accept();
        return;
    }
    // Declining still closes the window as accepted, since the files have been made.
    if (MsgBox(QStringLiteral("Do you wish to send them to Ecats?"),
               MsgStyle::YesNo | MsgStyle::Question) != MsgResult::Yes) {
        accept();
        return;
    }
    QString failure;
    // Success closes the window without a further message; a failure falls through to the
    // explanation below.
    if (MailEcatsFiles(address, failure)) {
        accept();
        return;
    }
    // The files stay in their folder, shown once the scorer has read why, to be sent by hand.
    MsgBox(MailNotSentText(QStringLiteral("The Ecats files"), failure,
                           QStringLiteral("They are in the folder ") + folder +
                               QStringLiteral(", which opens now: attach them to a message to ") +
                               address + QStringLiteral(" in your mail program.")),
           MsgStyle::Exclamation);
    // No accept follows, so the window is still there after the folder opens.
    ShellOpen(folder);
}

// The form lives on the stack and goes when RunModal returns, so each opening reads the club's row
// afresh.
void ShowEcats(QWidget* owner) {
    frmEcats form(owner);
    RunModal(form);
}
