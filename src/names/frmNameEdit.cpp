/*
 * Builds the form for one player of the register and turns what is typed into a stored record. The
 * constructor lays out the fields and shows those the club's union uses; LoadNamesData fills them
 * for an edit, and cmdOK_Click checks them before its first write, so a refused field leaves the
 * register as it was. gNameEditMode and gNameEditKey, set by the opener, decide between inserting
 * and updating. The loaded names and club are remembered so that Update can tell what changed.
 * ShowAddNameDialog runs the same path for adding a single name.
 */
#include "names/frmNameEdit.h"

#include "core/AppContext.h"
#include "core/ClubReaders.h"
#include "core/ConstantTables.h"
#include "core/Database.h"
#include "core/Help.h"
#include "core/TextHelpers.h"
#include "names/NameRegister.h"
#include "names/NamesHooks.h"
#include "platform/Ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

namespace {
QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: palette(highlight); font-weight: bold;"));
    return label;
}

QLineEdit* box(const QString& name, int maxLength, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    // Zero means no limit of our own: Qt's default stays. Passing 0 on to setMaxLength would make
    // a box that takes no text.
    if (maxLength > 0) {
        edit->setMaxLength(maxLength);
    }
    return edit;
}

// A player number is a national member number (up to eight digits) or the club's own number: a
// 32-bit number of up to ten digits, as the names file carries it.
constexpr int kPlayerNumberDigits = 10;

// Wide enough to show every digit the box takes.
void fitDigits(QLineEdit* edit, int digits) {
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QString(digits, QLatin1Char('0'))) +
                          16);
}

QLabel* whiteLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setStyleSheet(QStringLiteral("background-color: white; color: black; padding: 2px;"));
    label->setMinimumHeight(24);
    // Filled by a member look-up: what it shows never resizes the dialog.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return label;
}
}  // namespace

// Members are initialised in the order the header declares them, and fraSearch is passed as parent
// to many of the widgets after it. It must stay declared above them, or they would be given an
// unset pointer.
frmNameEdit::frmNameEdit(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      txtFirstname(box(QStringLiteral("txtFirstname"), 25, this)),
      txtSurname(box(QStringLiteral("txtSurname"), 25, this)),
      txtNickname(box(QStringLiteral("txtNickname"), 25, this)),
      txtPlayerNo(box(QStringLiteral("txtPlayerNo"), kPlayerNumberDigits, this)),
      txtHandicap(box(QStringLiteral("txtHandicap"), 0, this)),
      fraSearch(new QFrame(this)),
      lblEBUNumber(caption(QString(), fraSearch)),
      txtEBUNumber(box(QStringLiteral("txtEBUNumber"), 8, fraSearch)),
      cmdGetEBUNo(new QPushButton(fraSearch)),
      optFromEBU(new QRadioButton(QStringLiteral("all db"), fraSearch)),
      optFromFile(new QRadioButton(QStringLiteral("members db"), fraSearch)),
      lblPostCode(caption(QStringLiteral("Post Code"), fraSearch)),
      txtPostCode(box(QStringLiteral("txtPostCode"), 0, fraSearch)),
      lblClub(caption(QStringLiteral("Club"), fraSearch)),
      lblClubName(whiteLabel(fraSearch)),
      lblEBURank(caption(QString(), fraSearch)),
      lblEBURankText(whiteLabel(fraSearch)),
      cboCBAIRanks(new QComboBox(fraSearch)),
      lblEBURankCode(new QLabel(fraSearch)),
      chkGuest(new QCheckBox(QStringLiteral("Guest"), this)),
      lblMemList(new QLabel(QStringLiteral("Updating Membership List"), this)),
      cmdCancel(new QPushButton(QStringLiteral("Cancel"), this)),
      cmdOK(new QPushButton(QStringLiteral("Update"), this)),
      picHelp(new QPushButton(QStringLiteral("?"), this)) {
    setObjectName(QStringLiteral("frmNameEdit"));
    setWindowTitle(QStringLiteral("Add/Edit Name"));
    setStyleSheet(QStringLiteral(
        "QDialog, QFrame#fraSearch, QRadioButton, QCheckBox { background-color: rgb(191, "
        "255, 255); }"));
    fraSearch->setObjectName(QStringLiteral("fraSearch"));
    fraSearch->setFrameShape(QFrame::StyledPanel);
    cmdGetEBUNo->setObjectName(QStringLiteral("cmdGetEBUNo"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    chkGuest->setObjectName(QStringLiteral("chkGuest"));
    chkGuest->setLayoutDirection(Qt::RightToLeft);  // the box right of its caption
    chkGuest->setStyleSheet(QStringLiteral("color: palette(highlight); font-weight: bold;"));
    lblMemList->setStyleSheet(QStringLiteral("background-color: red; color: white; padding: 2px;"));
    lblMemList->hide();
    // Never shown: this label carries the rank code from LoadNamesData or the rank list to
    // cmdOK_Click, which reads it back as the code to store.
    lblEBURankCode->hide();
    lblClubName->setObjectName(QStringLiteral("lblClubName"));
    lblEBURankText->setObjectName(QStringLiteral("lblEBURankText"));

    // Read before the rest is set up, because the choice of visible fields below, and later the
    // loading, saving and guest handling, all depend on it.
    m_union = GetClubUnion(gCurrentClubKey);
    lblEBUNumber->setText(ReplaceUnionName(gCurrentClubKey, QStringLiteral("EBU Number")));
    cmdGetEBUNo->setText(ReplaceUnionName(gCurrentClubKey, QStringLiteral("Get EBU Number")));
    // The lookup needs the national member services; until they are there it leads nowhere.
    cmdGetEBUNo->setEnabled(bool(GetNamesHooks().lookUpMember));
    optFromEBU->setChecked(true);

    auto* top = new QGridLayout;
    const auto row = [&](int r, const QString& text, QWidget* field, bool narrow) {
        top->addWidget(caption(text, this), r, 0);
        top->addWidget(field, r, 1, 1, narrow ? 1 : 2);
    };
    row(0, QStringLiteral("First Name"), txtFirstname, false);
    row(1, QStringLiteral("Surname"), txtSurname, false);
    row(2, QStringLiteral("NickName"), txtNickname, false);
    row(3, QStringLiteral("Player ID"), txtPlayerNo, true);
    fitDigits(txtPlayerNo, kPlayerNumberDigits);
    row(4, QStringLiteral("Handicap"), txtHandicap, true);
    top->setColumnStretch(2, 1);

    auto* search = new QGridLayout(fraSearch);
    search->addWidget(lblEBUNumber, 0, 0);
    search->addWidget(txtEBUNumber, 0, 1);
    search->addWidget(cmdGetEBUNo, 0, 2);
    auto* options = new QVBoxLayout;
    options->addWidget(optFromEBU);
    options->addWidget(optFromFile);
    search->addLayout(options, 0, 3);
    search->addWidget(lblPostCode, 1, 0);
    search->addWidget(txtPostCode, 1, 1);
    auto* club = new QHBoxLayout;
    club->addWidget(lblClub);
    club->addWidget(lblClubName, 1);
    search->addLayout(club, 1, 2, 1, 2);
    search->addWidget(lblEBURank, 2, 0);
    // The rank text and the rank list share one grid cell. The visibility rules further down never
    // show both, so they cannot overlap.
    search->addWidget(lblEBURankText, 2, 1, 1, 3);
    search->addWidget(cboCBAIRanks, 2, 1, 1, 3);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblMemList);
    buttons->addStretch();
    buttons->addWidget(chkGuest);
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(cmdCancel);
    actions->addWidget(cmdOK);
    actions->addStretch();
    actions->addWidget(picHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(fraSearch);
    layout->addLayout(buttons);
    layout->addLayout(actions);
    setMinimumWidth(460);

    // What the club's body keeps of a member.
    const bool ebu = m_union == QStringLiteral("EBU");
    const bool cbai = m_union == QStringLiteral("CBAI");
    const bool withRankLabel = ebu || cbai || m_union == QStringLiteral("SBU") ||
                               m_union == QStringLiteral("NZB") || m_union == QStringLiteral("ABF");
    lblEBURank->setText(m_union + QStringLiteral(" Rank"));
    lblEBURank->setVisible(withRankLabel);
    // CBAI picks its rank from the list instead of this text. A union that is not among the five
    // named above gets neither.
    lblEBURankText->setVisible(withRankLabel && !cbai);
    cboCBAIRanks->setVisible(cbai);
    const bool postCode =
        ebu || m_union == QStringLiteral("WBU") || m_union == QStringLiteral("SBU");
    lblPostCode->setVisible(postCode);
    txtPostCode->setVisible(postCode);
    cmdGetEBUNo->setVisible(!cbai && m_union != QStringLiteral("NBU") &&
                            m_union != QStringLiteral("NIBU"));
    const bool clubShown = m_union == QStringLiteral("WBU") || m_union == QStringLiteral("SBU") ||
                           m_union == QStringLiteral("NZB") || m_union == QStringLiteral("ABF");
    lblClub->setVisible(clubShown);
    lblClubName->setVisible(clubShown);
    // The two sources are offered only to an EBU club with a union id, the same condition under
    // which chkGuest_Click turns to the online member list.
    const bool options2 = ebu && HasClubUnionId(gCurrentClubKey);
    optFromEBU->setVisible(options2);
    optFromFile->setVisible(options2);
    // The code is kept as item data, so LoadNamesData finds a rank by its code and does not depend
    // on the order of the list.
    if (cbai && GetNamesHooks().rankCodes) {
        for (const auto& [name, code] : GetNamesHooks().rankCodes()) {
            cboCBAIRanks->addItem(name, code);
        }
        cboCBAIRanks->setCurrentIndex(0);
    }
    // A new name starts as a guest and the box is locked. Mode 0 stores the guest mark as 1
    // whatever the box shows, so an opener that wants a choice has to use edit mode and enable the
    // box.
    chkGuest->setChecked(true);
    chkGuest->setEnabled(false);

    // Keeps the hidden code label in step with the list, since Update takes the stored code from
    // the label and not from the list.
    connect(cboCBAIRanks, &QComboBox::currentIndexChanged, this, [this](int index) {
        lblEBURankCode->setText(QString::number(cboCBAIRanks->itemData(index).toInt()));
    });
    connect(optFromEBU, &QRadioButton::clicked, this, [this] {
        lblPostCode->show();
        txtPostCode->show();
    });
    connect(optFromFile, &QRadioButton::clicked, this, [this] {
        lblPostCode->hide();
        txtPostCode->hide();
    });
    connect(cmdGetEBUNo, &QPushButton::clicked, this, [this] {
        // Disabled while the look-up runs, so a second click cannot start another one inside it.
        cmdGetEBUNo->setEnabled(false);
        GetNamesHooks().lookUpMember(this);
        cmdGetEBUNo->setEnabled(true);
    });
    connect(chkGuest, &QCheckBox::clicked, this, [this] { chkGuest_Click(); });
    // Calls done directly because reject is overridden to do nothing, which is also what stops
    // Escape from closing the dialog. dbCancel lets the opener tell this exit from the others.
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        dbCancel = true;
        hide();
        done(QDialog::Rejected);
    });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(picHelp, &QPushButton::clicked, this, [this] { ShowWindowHelp(this); });
    picHelp->setObjectName(QStringLiteral("picHelp"));
    picHelp->setAutoDefault(false);
    // Enter in a text box runs Update. The help button gave up autoDefault above so that it does
    // not become the default when it has the focus.
    cmdOK->setDefault(true);
}

void frmNameEdit::LoadNamesData(qint64 namesKey)
{
    if (namesKey <= 0) {
        return;
    }
    const NameRecord name = GetName(gCurrentClubKey, namesKey);
    txtFirstname->setText(name.Firstname.trimmed());
    txtSurname->setText(name.Surname.trimmed());
    txtNickname->setText(name.Nickname.trimmed());
    // Kept trimmed, as Update compares them with trimmed box texts; a stray blank in the stored
    // name would otherwise count as a change.
    dstrOldFirst = name.Firstname.trimmed();
    dstrOldSur = name.Surname.trimmed();
    txtEBUNumber->setText(name.EBU_no);
    // A stored number of 0 shows as a blank. If it is left so, Update trims it to nothing and
    // assigns a free number.
    txtPlayerNo->setText(name.Player_number == 0 ? QStringLiteral(" ")
                                                 : QString::number(name.Player_number));
    // -100 marks a player without a handicap. It lies outside the range Update accepts, so a typed
    // handicap can never be mistaken for it.
    txtHandicap->setText(name.Handicap == -100.0f ? QString()
                                                  : VarToSqlNumber(double(name.Handicap)));
    // A code missing from the list leaves the selection where it was. For the other unions a code
    // above 0 is shown as its symbol, and only without one does the stored rank text appear.
    if (m_union == QStringLiteral("CBAI")) {
        const int index = cboCBAIRanks->findData(name.Rank_code);
        if (index >= 0) {
            cboCBAIRanks->setCurrentIndex(index);
        }
    } else if (name.Rank_code > 0) {
        lblEBURankText->setText(GetRankSymbol(name.Rank_code));
    } else {
        lblEBURankText->setText(name.Rank.trimmed().isEmpty() ? QStringLiteral(" ") : name.Rank);
    }
    if (name.Club_code.isEmpty()) {
        lblClubName->clear();
    } else if (GetNamesHooks().unionClubName) {
        lblClubName->setText(GetNamesHooks().unionClubName(name.Club_code));
    } else {
        lblClubName->setText(name.Club_code);
    }
    // Remembered as a pair: when no hook can turn a club name into its number, Update puts this
    // code back as long as the shown name is still the loaded one.
    m_loadedClubCode = name.Club_code;
    m_loadedClubName = lblClubName->text();
    // Must come after the rank list is set, because changing the selection writes that item's code
    // here. This way a stored code that the list does not hold is kept too.
    lblEBURankCode->setText(QString::number(name.Rank_code));
    chkGuest->setChecked(name.Guest == 1);
    txtPostCode->setText(name.Post_code);
}

// Fills a fresh record field by field and returns at the first refusal, leaving the dialog open
// with the typed text. The checks run in the order member number, player number, handicap, whole
// name; the register is written only after the last.
void frmNameEdit::cmdOK_Click()
{
    NameRecord name;
    name.Firstname = txtFirstname->text().trimmed();
    name.Surname = txtSurname->text().trimmed();
    name.Nickname = txtNickname->text().trimmed();
    QString number = txtEBUNumber->text().trimmed();
    if (IsDigitsOnly(number)) {
        // Leading zeros are dropped; a number too long for a whole number keeps its digits.
        number.remove(QRegularExpression(QStringLiteral("^0+(?=\\d)")));
        txtEBUNumber->setText(number);
    }
    if (!IsValidNBUNo(number, name.Surname)) {
        return;
    }
    number = txtEBUNumber->text().trimmed();
    // Digits pass up to eight; anything else has to pass the CBAI check. A number that fails here
    // is dropped without a message and the name is saved with a blank one.
    if (!number.isEmpty() && ((IsDigitsOnly(number) && number.size() > 8) ||
                              (!IsDigitsOnly(number) && !IsValidCBAINo(number, name.Surname)))) {
        number.clear();
    }
    name.EBU_no = number;
    const QString playerText = txtPlayerNo->text().trimmed();
    // Text that is not all digits counts as 0 and so gets a free number below. Ten digits can
    // exceed an int, so the value is held in 64 bits until checked: 3000000000 is refused, as the
    // limit is 2147483647.
    const qint64 playerNumber = IsDigitsOnly(playerText) ? playerText.toLongLong() : 0;
    if (playerNumber > std::numeric_limits<int>::max()) {
        MsgBox(QStringLiteral("Player ID must be a whole number from 1 to %1.")
                   .arg(std::numeric_limits<int>::max()),
               MsgStyle::Exclamation);
        txtPlayerNo->setFocus();
        return;
    }
    name.Player_number = int(playerNumber);
    if (name.Player_number == 0) {
        name.Player_number = GetFreePlayerNumber(gCurrentClubKey);
    }
    const QString handicapText = txtHandicap->text().trimmed();
    if (handicapText.isEmpty()) {
        name.Handicap = -100;
    } else {
        bool numeric = false;
        const double value = handicapText.toDouble(&numeric);
        // The limit is tested on the rounded value, the one that gets stored. It is strict: 48.99
        // passes, 49 and -49 do not.
        const double rounded = numeric ? FormatNumberDot(value, 2).toDouble() : 0;
        if (!numeric || std::fabs(rounded) >= 49) {
            MsgBox(QStringLiteral("Handicap must be between -49 and +49 or blank if no handicap."),
                   MsgStyle::Exclamation);
            txtHandicap->setFocus();
            return;
        }
        name.Handicap = float(rounded);
    }
    const QString rankCode = lblEBURankCode->text().trimmed();
    // An empty or unreadable code counts as 0, meaning no rank code.
    name.Rank_code = ToInteger16(rankCode).value_or(0);
    name.Post_code = txtPostCode->text().trimmed();
    if (m_union == QStringLiteral("CBAI")) {
        name.Rank = cboCBAIRanks->currentIndex() >= 0
                        ? GetRankSymbol(cboCBAIRanks->currentData().toInt())
                        : QString();
    } else {
        // With a code the text is stored empty, since LoadNamesData derives the shown rank from
        // the code. The text is kept only when there is no code, so the two cannot disagree.
        name.Rank = name.Rank_code != 0 ? QString() : lblEBURankText->text().trimmed();
    }
    const QString clubName = lblClubName->text().trimmed();
    if (clubName.isEmpty()) {
        name.Club_code.clear();
    } else if (GetNamesHooks().unionClubNumber) {
        name.Club_code = GetNamesHooks().unionClubNumber(clubName);
    } else {
        // Without the body's club list the shown name cannot be turned back into a number;
        // the stored number stays rather than being lost.
        name.Club_code = clubName == m_loadedClubName ? m_loadedClubCode : QString();
    }
    // Set by the name check to tell a duplicate from its other refusals; only a duplicate may
    // close the dialog.
    bool duplicate = false;
    if (!IsNameValid(gNameEditKey, name.Firstname, name.Surname, name.Nickname, name.Player_number,
                     duplicate)) {
        // In the register a duplicate keeps the dialog open, so the typed name can be corrected.
        if (duplicate && dbCloseOnDuplicate) {
            // Ends as Accepted although nothing is stored, so ShowAddNameDialog returns true and
            // hands back the names in the boxes.
            txtNickname->setText(name.Nickname);
            hide();
            done(QDialog::Accepted);
        }
        return;
    }
    // Edit mode with a key of 0 inserts as well, but then the guest mark follows the box instead
    // of being fixed at 1.
    if (gNameEditMode == 0 || gNameEditKey == 0) {
        name.Guest = gNameEditMode == 0 ? 1 : (chkGuest->isChecked() ? 1 : 0);
        InsertName(name);
        const NamesHooks& hooks = GetNamesHooks();
        // Only a name added in mode 0 while the current event is in such a session is passed on.
        // Both hooks are tested before use because either may be unset.
        if (gNameEditMode == 0 && hooks.isEventInWlSession && hooks.insertWlPlayerName &&
            hooks.isEventInWlSession(gCurrentEventKey)) {
            hooks.insertWlPlayerName(name.Player_number, name.Firstname, name.Surname);
        }
    } else {
        UpdateName({{QStringLiteral("Firstname"), name.Firstname},
                    {QStringLiteral("Surname"), name.Surname},
                    {QStringLiteral("Nickname"), name.Nickname},
                    {QStringLiteral("EBU_no"), name.EBU_no},
                    {QStringLiteral("Player_number"), name.Player_number},
                    {QStringLiteral("Rank_code"), name.Rank_code},
                    {QStringLiteral("Rank"), name.Rank},
                    {QStringLiteral("Club_code"), name.Club_code},
                    {QStringLiteral("Guest"), chkGuest->isChecked() ? 1 : 0},
                    {QStringLiteral("Post_code"), name.Post_code},
                    {QStringLiteral("Handicap"), double(name.Handicap)}},
                   gNameEditKey);
        // Compared by exact text, so correcting smith to Smith also asks. This relies on
        // LoadNamesData having run for the edited name; without it the old names are empty and
        // every edit looks like a renaming.
        if (name.Firstname != dstrOldFirst || name.Surname != dstrOldSur) {
            const MsgResult answer = MsgBox(
                QStringLiteral("The name in this record has changed. Do you want to "
                               "change/correct the same name in all events lists of players?"),
                MsgStyle::YesNo | MsgStyle::DefaultButton2);
            // The register already holds the new name at this point. Answering No, the default
            // button, leaves only the event lists with the old one.
            if (answer == MsgResult::Yes) {
                QApplication::setOverrideCursor(Qt::WaitCursor);
                RenamePlayerAcrossEvents(dstrOldFirst, dstrOldSur, name.Firstname, name.Surname);
                QApplication::restoreOverrideCursor();
            }
        }
    }
    txtNickname->setText(name.Nickname);
    hide();
    done(QDialog::Accepted);
}

// Runs on a user's click only, not when LoadNamesData sets the box. Depending on the club, the
// mark is stored at once, left for Update, or sent to the online list first and stored when that
// succeeds.
void frmNameEdit::chkGuest_Click()
{
    // The opener raises this flag; until then clicks on the box store nothing.
    if (!dbNamEditFormLoaded) {
        return;
    }
    const bool guest = chkGuest->isChecked();
    if (m_union != QStringLiteral("EBU") || !HasClubUnionId(gCurrentClubKey)) {
        UpdateName({{QStringLiteral("Guest"), guest ? 1 : 0}}, gNameEditKey);
        return;
    }
    const QString number = txtEBUNumber->text().trimmed();
    const auto& online = GetNamesHooks().updateOnlineMemberList;
    if (number.isEmpty() || !online) {
        return;  // stored with the rest by Update
    }
    // Both ways out are closed while the online update runs, so the dialog cannot be left halfway
    // through.
    cmdOK->setEnabled(false);
    cmdCancel->setEnabled(false);
    lblMemList->show();
    // Brings the number to eight digits, putting back the leading zeros that Update strips: 12345
    // becomes 0001234500 cut to its right-hand eight, that is 00012345.
    const QString padded = (QStringLiteral("00000000") + number).right(8);
    if (online(this, padded, guest)) {
        UpdateMemList();
        return;
    }
    // The online update failed: nothing was stored, and both buttons work again.
    cmdOK->setEnabled(true);
    cmdCancel->setEnabled(true);
    lblMemList->hide();
}

void frmNameEdit::UpdateMemList()
{
    UpdateName({{QStringLiteral("Guest"), chkGuest->isChecked() ? 1 : 0}}, gNameEditKey);
    // Cancel stays off from here on. The guest mark is now changed online and in the register, so
    // Update is the only way to leave.
    cmdCancel->setEnabled(false);
    cmdOK->setEnabled(true);
    lblMemList->hide();
}

bool ShowAddNameDialog(QWidget* parent, const QString& caption, const QString& okCaption,
                       QString& firstname, QString& surname, QString& nickname)
{
    // Mode 0 and key 0 make cmdOK_Click insert a new name. They are set before the dialog runs
    // because an earlier edit may have left other values in these shared variables.
    gNameEditMode = 0;
    gNameEditKey = 0;
    frmNameEdit dialog(parent);
    dialog.setWindowTitle(caption);
    dialog.cmdOK->setText(okCaption);
    dialog.txtFirstname->setText(firstname);
    dialog.txtSurname->setText(surname);
    dialog.txtNickname->setText(nickname);
    dialog.dbCloseOnDuplicate = true;
    RunModal(dialog);
    // True for a stored name and for a duplicate that closed the dialog. The caller's strings are
    // overwritten only then; after Cancel they keep what was passed in.
    const bool added = !dialog.dbCancel && dialog.result() == QDialog::Accepted;
    if (added) {
        firstname = dialog.txtFirstname->text().trimmed();
        surname = dialog.txtSurname->text().trimmed();
        nickname = dialog.txtNickname->text().trimmed();
    }
    gNameEditMode = 0;
    gNameEditKey = 0;
    return added;
}
