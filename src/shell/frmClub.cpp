/*
 * Edits one club's record in two modes, told apart by gCurrentClubKey. With key 0 the detail
 * groups are hidden and the club comes into being only through cmdInsertClick; with a key set
 * there is no Save, and each box or choice writes its own column as it is left or clicked.
 * m_loaded holds back handlers while the form fills itself, and m_changed marks typed text that is
 * still to be written. The key is shared with the whole program, so cmdExitClick looks for an
 * existing club to return to and disables the main menus when there is none.
 */
#include "shell/frmClub.h"

#include "core/AppContext.h"
#include "core/ClubReaders.h"
#include "core/ClubValue.h"
#include "core/ConstantTables.h"
#include "core/DataPath.h"
#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/Help.h"
#include "core/ProtectedClubValue.h"
#include "core/Rounding.h"
#include "core/TextHelpers.h"
#include "platform/Messages.h"
#include "shell/ClubAdmin.h"
#include "shell/ShellHooks.h"
#include "shell/frmOutsideServices.h"
#include "shell/frmVelloscribe.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Names a widget and returns it with its own type, so that creating and naming fit in one
// expression. The names are more than labels: the style sheet in buildControls selects some
// widgets by them.
template <typename T>
T* named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLineEdit* textBox(QWidget* parent, const char* name, int maxLength)
{
    auto* box = named(new QLineEdit(parent), name);
    // The limit also cuts text set from code, not just what is typed.
    box->setMaxLength(maxLength);
    return box;
}

void setCaption(const QString& clubName)
{
    if (frmVelloscribe* main = frmVelloscribe::instance()) {
        main->SetClubCaption(clubName);
    }
}

void loadUnionFiles()
{
    // An unfilled hook makes this a no-op. The arguments ask for a silent load without the member
    // list.
    if (GetShellHooks().loadUnionFiles) {
        GetShellHooks().loadUnionFiles(false, true);
    }
}

// The column each box writes when it loses the focus after a change.
struct TextColumn {
    QLineEdit* box;
    QString column;
};
}  // namespace

frmClub::frmClub(QWidget* parentForm) : WorkForm(parentForm)
{
    setObjectName(QStringLiteral("frmClub"));
    setWindowTitle(QStringLiteral("Club Admin"));
    // The order counts: the handlers need the controls, and formLoad runs last, so the signals
    // sent while it fills the form do reach the handlers, which m_loaded then tells to ignore
    // them.
    buildControls();
    connectHandlers();
    formLoad();
}

void frmClub::buildControls()
{
    setStyleSheet(QStringLiteral(
        "frmClub, QGroupBox, QRadioButton, QCheckBox, #fraEnableWireless, #fraScoringChoice, #picHelp "
        "{ background-color: rgb(255, 208, 203); }"
        "QGroupBox { border: 1px solid rgb(200, 150, 150); border-radius: 4px; margin-top: 1.2em; padding: 6px; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 8px; color: blue; }"
        "#cmdInsert { background-color: red; color: white; }"));
    txtClubName = textBox(this, "txtClubName", 50);

    fraClubDetails = named(new QGroupBox(QStringLiteral("Club Details"), this), "fraClubDetails");
    cboCountry = named(new QComboBox(fraClubDetails), "cboCountry");
    lblCounty = named(new QLabel(QStringLiteral("County/Area"), fraClubDetails), "lblCounty");
    cboClubCounty = named(new QComboBox(fraClubDetails), "cboClubCounty");
    txtClubEBUNo = textBox(fraClubDetails, "txtClubEBUNo", 10);
    txtClubEBUNo->setToolTip(QStringLiteral("Enter Club Union Number"));
    cmdGetClubNo = named(new QPushButton(QStringLiteral("Club Lookup"), fraClubDetails), "cmdGetClubNo");
    lblCBAIClubFactor = named(new QLabel(QStringLiteral("CBAI Club Factor"), fraClubDetails), "lblCBAIClubFactor");
    txtCBAIClubFactor = textBox(fraClubDetails, "txtCBAIClubFactor", 5);
    txtCBAIClubFactor->setAlignment(Qt::AlignCenter);
    txtCBAIClubFactor->setFixedWidth(50);
    txtContactName = textBox(fraClubDetails, "txtContactName", 50);
    txtPhoneNo = textBox(fraClubDetails, "txtPhoneNo", 50);
    txtEmail = textBox(fraClubDetails, "txtEmail", 50);
    auto* number = new QHBoxLayout;
    number->addWidget(txtClubEBUNo);
    number->addWidget(cmdGetClubNo);
    auto* details = new QFormLayout(fraClubDetails);
    details->addRow(QStringLiteral("Country (NBO)"), cboCountry);
    details->addRow(lblCounty, cboClubCounty);
    details->addRow(QStringLiteral("Club Number"), number);
    details->addRow(lblCBAIClubFactor, txtCBAIClubFactor);
    details->addRow(QStringLiteral("Contact Name"), txtContactName);
    details->addRow(QStringLiteral("Contact Phone"), txtPhoneNo);
    details->addRow(QStringLiteral("Contact Email"), txtEmail);

    fraBridgewebs = named(new QGroupBox(QStringLiteral("Bridgewebs"), this), "fraBridgewebs");
    txtWebsite = textBox(fraBridgewebs, "txtWebsite", 50);
    txtPassword = textBox(fraBridgewebs, "txtPassword", 15);
    txtPassword->setEchoMode(QLineEdit::Password);
    auto* webs = new QFormLayout(fraBridgewebs);
    webs->addRow(QStringLiteral("Club Code"), txtWebsite);
    webs->addRow(QStringLiteral("Password"), txtPassword);

    fraWirelessScoring = named(new QGroupBox(QStringLiteral("Wireless Scoring"), this), "fraWirelessScoring");
    // The two radio buttons exclude each other because they share this parent.
    auto* choice = named(new QWidget(fraWirelessScoring), "fraScoringChoice");
    optManual = named(new QRadioButton(QStringLiteral("Manual"), choice), "optManual");
    optWireless = named(new QRadioButton(QStringLiteral("Wireless"), choice), "optWireless");
    optManual->setChecked(true);
    auto* choiceLayout = new QVBoxLayout(choice);
    choiceLayout->setContentsMargins(0, 0, 0, 0);
    choiceLayout->addWidget(optManual);
    choiceLayout->addWidget(optWireless);
    fraEnableWireless = named(new QWidget(fraWirelessScoring), "fraEnableWireless");
    chkSmartPhones = named(new QCheckBox(QStringLiteral("Nimbalinks"), fraEnableWireless), "chkSmartPhones");
    chkBridgeMates = named(new QCheckBox(QStringLiteral("BridgeMates"), fraEnableWireless), "chkBridgeMates");
    chkBridgePads = named(new QCheckBox(QStringLiteral("BridgePads"), fraEnableWireless), "chkBridgePads");
    // This matches Manual being the initial choice; optWirelessClick enables the group.
    fraEnableWireless->setEnabled(false);
    auto* families = new QVBoxLayout(fraEnableWireless);
    families->setContentsMargins(0, 0, 0, 0);
    families->addWidget(chkSmartPhones);
    families->addWidget(chkBridgeMates);
    families->addWidget(chkBridgePads);
    cmdWirelessOptions =
        named(new QPushButton(QStringLiteral("Wireless Options"), fraEnableWireless),
              "cmdWirelessOptions");
    families->addWidget(cmdWirelessOptions);
    auto* wireless = new QHBoxLayout(fraWirelessScoring);
    wireless->addWidget(choice, 0, Qt::AlignTop);
    wireless->addSpacing(16);
    wireless->addWidget(fraEnableWireless, 0, Qt::AlignTop);
    wireless->addStretch();

    cmdInsert = named(new QPushButton(QStringLiteral("Save"), this), "cmdInsert");
    cmdInsert->setToolTip(QStringLiteral("Insert club data"));
    cmdP2PAdmin = named(new QPushButton(this), "cmdP2PAdmin");
    cmdCalcHandicaps = named(new QPushButton(QStringLiteral("Calculate Handicaps"), this), "cmdCalcHandicaps");
    cmdOutsideServices =
        named(new QPushButton(QStringLiteral("Outside Services"), this), "cmdOutsideServices");
    cmdOutsideServices->setToolTip(
        QStringLiteral("Addresses, accounts and time-outs of the services outside the club"));
    picHelp = named(new QToolButton(this), "picHelp");
    picHelp->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    picHelp->setIconSize(QSize(24, 24));
    picHelp->setAutoRaise(true);
    cmdExit = named(new QPushButton(QStringLiteral("Exit"), this), "cmdExit");
    cmdExit->setToolTip(QStringLiteral("Exit to previous screen"));

    auto* name = new QHBoxLayout;
    name->addWidget(new QLabel(QStringLiteral("Club Name"), this));
    name->addWidget(txtClubName, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(fraBridgewebs);
    right->addWidget(fraWirelessScoring);
    right->addStretch();
    auto* frames = new QHBoxLayout;
    frames->addWidget(fraClubDetails, 3);
    frames->addLayout(right, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(picHelp);
    buttons->addWidget(cmdCalcHandicaps);
    buttons->addWidget(cmdP2PAdmin);
    buttons->addWidget(cmdOutsideServices);
    buttons->addWidget(cmdInsert);
    buttons->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->addLayout(name);
    layout->addSpacing(6);
    layout->addLayout(frames, 1);
    layout->addSpacing(10);
    layout->addLayout(buttons);
}

void frmClub::connectHandlers()
{
    // The CBAI factor box is left out because factorChange checks and stores it at each change
    // instead of on leaving.
    for (QLineEdit* box : {txtClubName, txtWebsite, txtPassword, txtContactName, txtPhoneNo, txtEmail, txtClubEBUNo}) {
        connect(box, &QLineEdit::textChanged, this, [this] { m_changed = true; });
        box->installEventFilter(this);
    }
    connect(cboCountry, &QComboBox::currentIndexChanged, this, [this] { countryClick(); });
    connect(cboClubCounty, &QComboBox::currentIndexChanged, this, [this](int position) { countyClick(position); });
    connect(txtCBAIClubFactor, &QLineEdit::textChanged, this, [this] { factorChange(); });
    // The radio buttons and check boxes use clicked, which setChecked does not send, so loading a
    // club's settings into them writes nothing back.
    connect(optWireless, &QRadioButton::clicked, this, [this] { optWirelessClick(); });
    connect(optManual, &QRadioButton::clicked, this, [this] { optManualClick(); });
    connect(chkBridgePads, &QCheckBox::clicked, this,
            [this] { familyClick(chkBridgePads, QStringLiteral("Enable_bridgepads")); });
    connect(chkBridgeMates, &QCheckBox::clicked, this,
            [this] { familyClick(chkBridgeMates, QStringLiteral("Enable_bridgemates")); });
    connect(chkSmartPhones, &QCheckBox::clicked, this,
            [this] { familyClick(chkSmartPhones, QStringLiteral("Enable_smartphones")); });
    connect(cmdInsert, &QPushButton::clicked, this, [this] { cmdInsertClick(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExitClick(); });
    connect(cmdGetClubNo, &QPushButton::clicked, this, [this] { cmdGetClubNoClick(); });
    const ShellHooks& hooks = GetShellHooks();
    // An unfilled hook disables its button, which is why the handlers below call the hooks without
    // testing them; calling an empty function would throw.
    cmdP2PAdmin->setEnabled(bool(hooks.showP2PAdmin));
    cmdCalcHandicaps->setEnabled(bool(hooks.showCalculateHandicaps));
    cmdGetClubNo->setEnabled(bool(hooks.getClubNo));
    cmdWirelessOptions->setEnabled(bool(hooks.showWirelessOptionsClub));
    connect(cmdWirelessOptions, &QPushButton::clicked, this,
            [this] { GetShellHooks().showWirelessOptionsClub(this); });
    connect(cmdP2PAdmin, &QPushButton::clicked, this, [this] {
        cmdP2PAdmin->setEnabled(false);
        GetShellHooks().showP2PAdmin(this);
        // Clicks queued while the hook ran are delivered here, while the button is still disabled,
        // and so are lost instead of opening the window again.
        QCoreApplication::processEvents();
        cmdP2PAdmin->setEnabled(true);
    });
    connect(cmdCalcHandicaps, &QPushButton::clicked, this, [this] {
        cmdCalcHandicaps->setEnabled(false);
        GetShellHooks().showCalculateHandicaps(this);
        QCoreApplication::processEvents();
        cmdCalcHandicaps->setEnabled(true);
    });
    connect(cmdOutsideServices, &QPushButton::clicked, this, [this] { ShowOutsideServices(this); });
    connect(picHelp, &QToolButton::clicked, this, [this] { ShowWindowHelp(this); });
}

void frmClub::formLoad()
{
    // While this is false, countryClick and factorChange do nothing. Otherwise filling the country
    // list would count as a choice of country and clear the club's stored number.
    m_loaded = false;
    resize(kWorkFormSize);
    CentreForm(this);
    cboCountry->addItems(gCountryNames);
    if (gCurrentClubKey != 0) {
        loadClub();
    } else {
        ThingsInvisible();
        const qint64 lastClub = GetSystemValue(QStringLiteral("Last_Club_key")).toLongLong();
        // A new club starts with the country of the last club used, or with the first in the list
        // when there is no such club.
        const int country = lastClub >= 1 ? GetClubValue(lastClub, QStringLiteral("Club_country")).toInt() : 0;
        cboCountry->setCurrentIndex(country);
    }
    // Filling the boxes has set this through textChanged, so it is cleared once they are all
    // filled.
    m_changed = false;
    m_loaded = true;
}

void frmClub::loadClub()
{
    const ClubRecord club = GetClub(gCurrentClubKey);
    txtClubName->setText(club.Club_name);
    txtWebsite->setText(club.Website_URL);
    // The password is not taken from the club record but read through the protected store, the
    // counterpart of the write in textLostFocus.
    txtPassword->setText(ReadProtectedClubValue(QStringLiteral("Website_pwd")));
    txtContactName->setText(club.Contact_name);
    txtPhoneNo->setText(club.Phone_no);
    txtEmail->setText(club.Contact_email);
    txtClubEBUNo->setText(club.Club_union_id);
    // The stored country is the position in gCountryNames, so reordering that list would change
    // the country of existing clubs.
    cboCountry->setCurrentIndex(club.Club_country);
    // This is called directly because countryClick, which would otherwise refill the list, is held
    // back during loading.
    fillCountyList();
    // A stored 0 means no factor and shows as an empty box.
    txtCBAIClubFactor->setText(club.CBAI_club_factor > 0 ? QString::number(club.CBAI_club_factor) : QString());
    chkBridgePads->setChecked(IsBridgePadsEnabled());
    chkBridgeMates->setChecked(IsBridgematesEnabled());
    chkSmartPhones->setChecked(IsSmartphonesEnabled());
    if (IsClubScoring()) {
        optWireless->setChecked(true);
        // setChecked sends no clicked signal, so the handler that enables the group is called by
        // hand.
        optWirelessClick();
    }
    ThingsVisible();
}

void frmClub::fillCountyList()
{
    int position = -1;
    {
        // Clearing and filling the list would otherwise fire countyClick and store passing
        // positions. The final position is stored once, by the call below.
        const QSignalBlocker blocker(cboClubCounty);
        cboClubCounty->clear();
        if (GetShellHooks().fillCountyCombo) {
            // Without the hook the position stays -1: nothing is selected, and the stored county
            // is left as it was.
            position = GetShellHooks().fillCountyCombo(cboClubCounty);
        }
        cboClubCounty->setCurrentIndex(position);
    }
    if (position >= 0) {
        countyClick(position);
    }
}

void frmClub::ThingsInvisible()
{
    fraClubDetails->setVisible(false);
    fraWirelessScoring->setVisible(false);
    fraBridgewebs->setVisible(false);
    cmdInsert->setVisible(true);
    cmdP2PAdmin->setVisible(false);
    cmdCalcHandicaps->setVisible(false);
}

// Shows the detail groups and fits the labels and buttons to the club's national body. It is run
// again whenever the country or the club number changes, since both decide what may be shown.
void frmClub::ThingsVisible()
{
    fraClubDetails->setVisible(true);
    fraWirelessScoring->setVisible(true);
    fraBridgewebs->setVisible(true);
    cmdInsert->setVisible(false);
    if (gCurrentClubKey == 0) {
        return;
    }
    const QString body = GetClubUnion(gCurrentClubKey);
    QString caption;
    if (body == QLatin1String("EBU")) {
        // An EBU club gets the button only once it has a number. A WBU club gets "WBU Admin"
        // either way, and a body not named here leaves the caption empty, which hides the button.
        caption = HasClubUnionId(gCurrentClubKey) ? QStringLiteral("EBU Admin") : QString();
    } else if (QStringList{QStringLiteral("CBAI"), QStringLiteral("NIBU"), QStringLiteral("WBU"),
                           QStringLiteral("SBU"), QStringLiteral("ABF")}.contains(body)) {
        caption = body + QStringLiteral(" Admin");
    }
    cmdP2PAdmin->setText(caption);
    cmdP2PAdmin->setVisible(!caption.isEmpty());
    const bool cbai = body == QLatin1String("CBAI");
    lblCBAIClubFactor->setVisible(cbai);
    txtCBAIClubFactor->setVisible(cbai);
    cmdCalcHandicaps->setVisible(true);
    lblCounty->setText(cbai ? QStringLiteral("Region/County")
                            : body == QLatin1String("EBU") ? QStringLiteral("County/Area")
                                                            : QStringLiteral("Region/Area"));
}

bool frmClub::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        if (auto* box = qobject_cast<QLineEdit*>(watched)) {
            textLostFocus(box);
        }
    }
    // The event is only watched, not used up, so the box still handles its own loss of focus.
    return WorkForm::eventFilter(watched, event);
}

void frmClub::textLostFocus(QLineEdit* box)
{
    // One flag serves all the boxes, which works because a box loses the focus before the next can
    // be typed in. It is cleared even when there is no club to write to; a new club's texts are
    // read from the boxes on Save.
    const bool write = m_changed && gCurrentClubKey >= 1;
    m_changed = false;
    if (!write) {
        return;
    }
    const QString text = box->text().trimmed();
    if (box == txtClubName) {
        // An empty name is not written but is not refused either, because cmdExitClick takes it as
        // the wish to delete the club. An invalid name leaves the stored one in place.
        if (!text.isEmpty() && IsClubNameValid()) {
            UpdateClub({{QStringLiteral("Club_name"), text}}, gCurrentClubKey);
            setCaption(box->text());
        }
        return;
    }
    if (box == txtClubEBUNo) {
        UpdateClub({{QStringLiteral("Club_union_id"), ValidateClubId()}}, gCurrentClubKey);
        // Gaining or losing a number can show or hide the EBU Admin button.
        ThingsVisible();
        return;
    }
    if (box == txtPassword) {
        StoreProtectedClubValue(QStringLiteral("Website_pwd"), text);
        return;
    }
    const std::vector<TextColumn> columns = {{txtWebsite, QStringLiteral("Website_URL")},
                                             {txtContactName, QStringLiteral("Contact_name")},
                                             {txtPhoneNo, QStringLiteral("Phone_no")},
                                             {txtEmail, QStringLiteral("Contact_email")}};
    for (const TextColumn& c : columns) {
        // A box in none of these pairs, such as the factor box that cmdExitClick may pass in,
        // writes nothing.
        if (c.box == box) {
            UpdateClub({{c.column, text}}, gCurrentClubKey);
        }
    }
}

// Stores a new country and resets what hung on the old one. The country is written first, since
// the steps after it work out the club's body from the record.
void frmClub::countryClick()
{
    if (gCurrentClubKey < 1 || !m_loaded) {
        return;
    }
    const int country = cboCountry->currentIndex();
    UpdateClub({{QStringLiteral("Club_country"), country}, {QStringLiteral("Ecats_country"), CountryName(country)}},
               gCurrentClubKey);
    // The loaded lists belong to the former country's body, so they are marked as not loaded
    // before the hook is called.
    gUnionFilesLoaded = false;
    loadUnionFiles();
    // The old number was given for the former country's body, so it is dropped from the record and
    // from the box.
    UpdateClub({{QStringLiteral("Club_union_id"), QString()}}, gCurrentClubKey);
    {
        // Without the blocker, clearing the box would set m_changed and cause a needless write
        // later.
        const QSignalBlocker blocker(txtClubEBUNo);
        txtClubEBUNo->clear();
    }
    fillCountyList();
    // Bodies other than the EBU have Display_events set to 365; a change to the EBU keeps whatever
    // is stored.
    if (GetClubUnion(gCurrentClubKey) != QLatin1String("EBU")) {
        UpdateClub({{QStringLiteral("Display_events"), 365}}, gCurrentClubKey);
    }
    ThingsVisible();
}

void frmClub::countyClick(int position)
{
    if (gCurrentClubKey >= 1 && position >= 0) {
        // The county is stored as its position in the list, so its meaning depends on the order in
        // which the hook fills it.
        UpdateClub({{QStringLiteral("Club_county"), position}}, gCurrentClubKey);
    }
}

// Runs at each keystroke, so a bad value is refused while it is being typed. For "6.8" the first
// "6" is stored as 6, but the full text rounds to 7, which brings the message, empties the box and
// stores 0.
void frmClub::factorChange()
{
    if (!m_loaded) {
        return;
    }
    const QString text = txtCBAIClubFactor->text().trimmed();
    bool numeric = false;
    const double value = text.toDouble(&numeric);
    if (numeric) {
        const qint64 factor = RoundHalfEven(value);
        if (factor >= 4 && factor <= 6) {
            if (gCurrentClubKey >= 1) {
                UpdateClub({{QStringLiteral("CBAI_club_factor"), factor}}, gCurrentClubKey);
            }
            return;
        }
    }
    // An emptied box is the way to drop the factor, so it stores 0 without a message.
    if (!text.isEmpty()) {
        MsgBox(QStringLiteral("Invalid CBAI Club Factor.\r\n\r\n Should be 4, 5 or 6"), MsgStyle::Exclamation);
    }
    {
        // Clearing without the blocker would call this method again from within itself.
        const QSignalBlocker blocker(txtCBAIClubFactor);
        txtCBAIClubFactor->clear();
    }
    UpdateClub({{QStringLiteral("CBAI_club_factor"), 0}}, gCurrentClubKey);
}

void frmClub::optWirelessClick()
{
    UpdateClub({{QStringLiteral("Club_scoring"), 1}}, gCurrentClubKey);
    fraEnableWireless->setEnabled(true);
    // Wireless scoring needs at least one family, so Nimbalinks are switched on when neither of
    // the others is. Since optManualClick turns all three off, going to Manual and back leaves
    // Nimbalinks alone ticked.
    if (!IsBridgematesEnabled() && !IsBridgePadsEnabled()) {
        chkSmartPhones->setChecked(true);
        UpdateClub({{QStringLiteral("Enable_smartphones"), true}}, gCurrentClubKey);
    }
}

void frmClub::optManualClick()
{
    UpdateClub({{QStringLiteral("Club_scoring"), 0}}, gCurrentClubKey);
    for (QCheckBox* box : {chkSmartPhones, chkBridgeMates, chkBridgePads}) {
        box->setChecked(false);
    }
    // The setChecked calls above do not reach familyClick, so the three columns are written here.
    UpdateClub({{QStringLiteral("Enable_smartphones"), false},
                {QStringLiteral("Enable_bridgemates"), false},
                {QStringLiteral("Enable_bridgepads"), false}},
               gCurrentClubKey);
    fraEnableWireless->setEnabled(false);
}

void frmClub::familyClick(QCheckBox* box, const QString& column)
{
    UpdateClub({{column, box->isChecked()}}, gCurrentClubKey);
}

void frmClub::TrimAll()
{
    // The club number is missing here because ValidateClubId trims it on its own.
    for (QLineEdit* box : {txtClubName, txtWebsite, txtPassword, txtContactName, txtPhoneNo, txtEmail}) {
        box->setText(box->text().trimmed());
    }
}

// Tells whether the trimmed name can be used, and puts the focus back in the box when it cannot.
// Both the first save and later renames pass through it.
bool frmClub::IsClubNameValid()
{
    const QString name = txtClubName->text().trimmed();
    if (name.isEmpty() || !IsValidPlainText(name)) {
        txtClubName->setFocus();
        return false;
    }
    // The club's folder is named from the letters and digits of its name; without any there
    // would be no folder of its own, and its files would land in another club's folder.
    if (MakeClubFolderName(name).isEmpty()) {
        MsgBox(NoFolderNameMessage(name), MsgStyle::Exclamation);
        txtClubName->setFocus();
        return false;
    }
    return true;
}

QString frmClub::ValidateClubId()
{
    // An invalid number counts as none: the box is emptied, so that it shows what the caller is
    // about to store.
    if (!IsValidClubId(txtClubEBUNo->text().trimmed())) {
        const QSignalBlocker blocker(txtClubEBUNo);
        txtClubEBUNo->clear();
    }
    return txtClubEBUNo->text().trimmed();
}

// Creates the club from the boxes and then turns the window from its new-club mode into the
// editing one.
void frmClub::cmdInsertClick()
{
    TrimAll();
    if (!IsClubNameValid()) {
        return;
    }
    NewClubInput input;
    input.Club_union_id = ValidateClubId();
    input.Club_name = txtClubName->text();
    input.Website_URL = txtWebsite->text();
    input.Website_pwd = txtPassword->text();
    input.Contact_name = txtContactName->text();
    input.Phone_no = txtPhoneNo->text();
    input.Contact_email = txtEmail->text();
    input.Club_country = cboCountry->currentIndex();
    // On failure the window stays in its new-club mode with the texts kept, so Save can be tried
    // again.
    if (!InsertClub(input)) {
        return;
    }
    // Trimming may have set this, but the texts have just been stored with the club.
    m_changed = false;
    // This and ThingsVisible work on gCurrentClubKey, so it must name the new club by now.
    fillCountyList();
    ThingsVisible();
    setCaption(input.Club_name);
}

// Leaves the window, with an empty name deciding what happens first: an existing club is offered
// for deletion, while a new one is simply abandoned.
void frmClub::cmdExitClick()
{
    // A box still holding the focus writes its change first, as leaving it would.
    if (auto* box = qobject_cast<QLineEdit*>(focusWidget())) {
        textLostFocus(box);
    }
    dbExit = true;
    if (txtClubName->text().trimmed().isEmpty()) {
        if (gCurrentClubKey != 0) {
            if (!deleteCurrentClub()) {
                // The user said No or the deletion failed, so the window stays open and the exit
                // mark is taken back.
                dbExit = false;
                txtClubName->setFocus();
                return;
            }
        } else {
            // With no new club saved, the program returns to the club that was current before.
            gCurrentClubKey = GetSystemValue(QStringLiteral("Last_Club_key")).toLongLong();
            if (gCurrentClubKey >= 1) {
                const QString folder = GetClubValue(gCurrentClubKey, QStringLiteral("Club_folder"));
                gClubFolder = QDir(gDataPath).filePath(folder);
                WriteLog(QStringLiteral(" frmClub cmdExit_Click - Last Club after delete=") + folder);
            }
        }
    }
    // This catches a new club whose name was typed but not saved, where the key is still 0. If no
    // last club is stored either, the key stays 0 and the menus are disabled below.
    if (gCurrentClubKey == 0) {
        gCurrentClubKey = GetSystemValue(QStringLiteral("Last_Club_key")).toLongLong();
        if (gCurrentClubKey >= 1) {
            const QString folder = GetClubValue(gCurrentClubKey, QStringLiteral("Club_folder"));
            gClubFolder = QDir(gDataPath).filePath(folder);
            WriteLog(QStringLiteral(" frmClub cmdExit_Click - Last Club=") + folder);
        }
    }
    if (frmVelloscribe* main = frmVelloscribe::instance()) {
        // The menus are enabled first and disabled again if there is no club, so they end up right
        // whatever their state was before.
        main->EnableMainMenus();
        if (gCurrentClubKey <= 0) {
            main->DisableMainMenus();
        }
    }
    close();
}

bool frmClub::deleteCurrentClub()
{
    // The folder name is read before the deletion, because the question and the later log line
    // need it and the record is gone afterwards.
    const QString folder = GetClubValue(gCurrentClubKey, QStringLiteral("Club_folder"));
    const QString question =
        QStringLiteral("Do you want to delete club ") + folder +
        QStringLiteral(" and related names and events?\r\n\r\nPlease note that the club folder '") +
        QDir::toNativeSeparators(gDataPath) + QDir::separator() + folder +
        QStringLiteral("' will not be deleted and you can do this yourself if you wish.");
    // The second button, No, is the default, so pressing Enter does not delete the club.
    if (MsgBox(question, MsgStyle::Question | MsgStyle::YesNo | MsgStyle::DefaultButton2) != MsgResult::Yes) {
        return false;
    }
    if (!DeleteClubData(gCurrentClubKey)) {
        return false;
    }
    makeCurrentAfterDelete(folder);
    // This comes after the new current club is chosen, so the stored key does not go on naming the
    // deleted one; it becomes 0 when no club is left.
    UpdateSystem({{QStringLiteral("Last_Club_key"), gCurrentClubKey}});
    return true;
}

void frmClub::makeCurrentAfterDelete(const QString& deletedFolder)
{
    const std::vector<ClubRecord> clubs = GetClubsInfo();
    if (clubs.empty()) {
        gCurrentClubKey = 0;
        return;
    }
    // The first club that GetClubsInfo returns takes over, and the caption, the folder and the
    // body's lists follow it.
    gCurrentClubKey = clubs.front().Club_key;
    setCaption(GetClubValue(gCurrentClubKey, QStringLiteral("Club_name")));
    const QString folder = GetClubValue(gCurrentClubKey, QStringLiteral("Club_folder"));
    gClubFolder = QDir(gDataPath).filePath(folder);
    WriteLog(QStringLiteral(" frmClub cmdExit_Click, delete club") + deletedFolder +
             QStringLiteral(" - Current Club=") + folder);
    loadUnionFiles();
}

void frmClub::cmdGetClubNoClick()
{
    const QStringList lookup = {QStringLiteral("CBAI"), QStringLiteral("ABF"), QStringLiteral("NZB"),
                                QStringLiteral("SBU"),  QStringLiteral("WBU"), QStringLiteral("EBU")};
    // Other bodies get an explanation instead of a lookup, and the number box stays open for
    // typing.
    if (!lookup.contains(GetClubUnion(gCurrentClubKey))) {
        MsgBox(QStringLiteral("Club Lookup is currently only available if country is\r\n\r\n"
                              "England, Scotland, Wales, Ireland, New Zealand or Australia.\r\n\r\n"
                              "For other countries enter Club Number manually."));
        return;
    }
    // The hook writes the chosen number to the club itself, so the box only reads it back. The
    // blocker keeps that from counting as a typed change, and a cancelled lookup leaves the box
    // alone.
    if (GetShellHooks().getClubNo && GetShellHooks().getClubNo(this)) {
        const QSignalBlocker blocker(txtClubEBUNo);
        txtClubEBUNo->setText(GetClubValue(gCurrentClubKey, QStringLiteral("Club_union_id")));
    }
}
