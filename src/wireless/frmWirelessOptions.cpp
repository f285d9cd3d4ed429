#include "wireless/frmWirelessOptions.h"

#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/Database.h"
#include "core/EventStore.h"
#include "core/FileChoosers.h"
#include "core/Files.h"
#include "core/Help.h"
#include "core/TextHelpers.h"
#include "events/EventHandRecordsFile.h"
#include "platform/Messages.h"
#include "wireless/EventWindowState.h"
#include "wireless/ScorerDatabase.h"
#include "wireless/SectionRows.h"

#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

namespace {
const QColor kWindowColour(191, 255, 255);
const QString kRed = QStringLiteral("background-color: rgb(255, 0, 0)");

bool storedFlag(const QString& column) {
    const QString value = gCurrentEventKey > 0 ? GetEventValue(gCurrentEventKey, column)
                                               : GetClubValue(gCurrentClubKey, column);
    return value.toInt() != 0;
}
}  // namespace

frmWirelessOptions::frmWirelessOptions(QWidget* eventForm, const QString& eventDate,
                                       const QString& eventName)
    : WorkForm(eventForm), dstrEventDate(eventDate), dstrEventName(eventName) {
    setObjectName(QStringLiteral("frmWirelessOptions"));
    buildControls();
    formLoad();
}

void frmWirelessOptions::buildControls() {
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kWindowColour);
    setPalette(palette);
    // 7500 by 5300 twips.
    resize(500, 353);

    auto named = [](auto* widget, const char* name) {
        widget->setObjectName(QLatin1String(name));
        return widget;
    };
    fraHandRecords = named(new QGroupBox(QStringLiteral("Hand Records"), this), "fraHandRecords");
    chkViewHandRecords = named(new QCheckBox(QStringLiteral("View Hand Records"), fraHandRecords),
                               "chkViewHandRecords");
    chkEnterHandRecords = named(new QCheckBox(QStringLiteral("Enter Hand Records"), fraHandRecords),
                                "chkEnterHandRecords");
    chkPlayHands =
        named(new QCheckBox(QStringLiteral("Play Hands"), fraHandRecords), "chkPlayHands");
    chkValidateHands = named(new QCheckBox(QStringLiteral("Entry Validation"), fraHandRecords),
                             "chkValidateHands");
    cmdLoadFile = named(new QPushButton(QStringLiteral("Load Hand Records File"), fraHandRecords),
                        "cmdLoadFile");
    cmdLoadFile->setEnabled(false);
    lblLoadFileName = named(new QLabel(fraHandRecords), "lblLoadFileName");
    lblLoadFileName->setStyleSheet(
        QStringLiteral("background-color: white; border: 1px solid gray; padding: 3px"));
    lblLoadFilePath = named(new QLabel(fraHandRecords), "lblLoadFilePath");
    lblLoadFilePath->setStyleSheet(QStringLiteral("color: red; font-size: 8pt"));
    lblLoadFilePath->setWordWrap(true);
    cmdSave = named(new QPushButton(QStringLiteral("Save"), this), "cmdSave");
    cmdSave->setStyleSheet(kRed);
    cmdCancel = named(new QPushButton(QStringLiteral("Cancel"), this), "cmdCancel");
    cmdExit = named(new QPushButton(QStringLiteral("Exit"), this), "cmdExit");
    cmdExit->setToolTip(QStringLiteral("Exit to previous screen"));
    cmdSaveAsDefault =
        named(new QPushButton(QStringLiteral("Save as default"), this), "cmdSaveAsDefault");
    cmdSaveAsDefault->setStyleSheet(kRed);
    picHelp = named(new QPushButton(QStringLiteral("?"), this), "picHelp");

    auto indented = [](QWidget* box) {
        auto* line = new QHBoxLayout;
        line->addSpacing(24);
        line->addWidget(box);
        return line;
    };
    auto* fileLine = new QHBoxLayout;
    fileLine->addWidget(cmdLoadFile);
    fileLine->addWidget(lblLoadFileName, 1);
    auto* frame = new QVBoxLayout(fraHandRecords);
    frame->addWidget(chkViewHandRecords);
    frame->addLayout(indented(chkEnterHandRecords));
    frame->addLayout(indented(chkPlayHands));
    frame->addWidget(chkValidateHands);
    frame->addSpacing(8);
    frame->addLayout(fileLine);
    frame->addWidget(lblLoadFilePath);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(picHelp);
    buttons->addStretch();
    buttons->addWidget(cmdSaveAsDefault);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdExit);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(fraHandRecords);
    outer->addStretch();
    outer->addLayout(buttons);

    connect(chkViewHandRecords, &QCheckBox::clicked, this, &frmWirelessOptions::viewClick);
    connect(chkEnterHandRecords, &QCheckBox::clicked, this, &frmWirelessOptions::enterClick);
    connect(chkPlayHands, &QCheckBox::clicked, this, &frmWirelessOptions::playClick);
    connect(chkValidateHands, &QCheckBox::clicked, this, &frmWirelessOptions::validateClick);
    connect(cmdLoadFile, &QPushButton::clicked, this, &frmWirelessOptions::cmdLoadFileClick);
    connect(cmdSave, &QPushButton::clicked, this, &frmWirelessOptions::cmdSaveClick);
    connect(cmdSaveAsDefault, &QPushButton::clicked, this,
            &frmWirelessOptions::cmdSaveAsDefaultClick);
    connect(cmdCancel, &QPushButton::clicked, this, &WorkForm::ExitForm);
    connect(cmdExit, &QPushButton::clicked, this, &WorkForm::ExitForm);
    connect(picHelp, &QPushButton::clicked, this, [this] { ShowWindowHelp(this); });
}

void frmWirelessOptions::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        ExitForm();
        return;
    }
    WorkForm::keyPressEvent(event);
}

void frmWirelessOptions::formLoad() {
    m_loaded = false;
    cmdSave->setVisible(false);
    cmdCancel->setVisible(false);
    cmdSaveAsDefault->setVisible(false);
    setWindowTitle(gCurrentEventKey > 0 ? GetEventTitle(QStringLiteral("Wireless Options"))
                                        : QStringLiteral("Wireless Options"));
    chkViewHandRecords->setChecked(storedFlag(QStringLiteral("View_hand_records")));
    chkEnterHandRecords->setEnabled(false);
    chkPlayHands->setEnabled(false);
    if (chkViewHandRecords->isChecked()) {
        chkEnterHandRecords->setEnabled(true);
        chkPlayHands->setEnabled(true);
        chkEnterHandRecords->setChecked(storedFlag(QStringLiteral("Enter_hand_records")));
        chkPlayHands->setChecked(storedFlag(QStringLiteral("Play_hands")));
    }
    chkValidateHands->setChecked(storedFlag(QStringLiteral("Allow_validation")));
    followLoadButton();
    if (gCurrentEventKey > 0) {
        QString name;
        QString folder;
        SplitPath(name, folder, EventHandRecordsFile(gCurrentEventKey).path);
        lblLoadFileName->setText(name);
        lblLoadFilePath->setText(folder);
    }
    m_loaded = true;
}

bool frmWirelessOptions::CheckCmdLoadFileEnabled() const {
    return (chkValidateHands->isChecked() || chkViewHandRecords->isChecked()) &&
           gCurrentEventKey > 0;
}

void frmWirelessOptions::followLoadButton() {
    cmdLoadFile->setEnabled(CheckCmdLoadFileEnabled());
    m_loadFile = cmdLoadFile->isEnabled();
}

void frmWirelessOptions::ShowSave(bool loadFile) {
    if (gCurrentEventKey > 0) {
        cmdExit->setVisible(false);
        cmdSave->setVisible(true);
        cmdCancel->setVisible(true);
    }
    if (!loadFile) {
        cmdSaveAsDefault->setVisible(true);
    }
}

void frmWirelessOptions::clearFileLabels() {
    lblLoadFileName->clear();
    lblLoadFilePath->clear();
}

void frmWirelessOptions::viewClick() {
    if (!m_loaded) {
        return;
    }
    m_viewChanged = true;
    ShowSave(false);
    const bool view = chkViewHandRecords->isChecked();
    chkEnterHandRecords->setEnabled(view);
    chkPlayHands->setEnabled(view);
    if (!view) {
        chkEnterHandRecords->setChecked(false);
        chkPlayHands->setChecked(false);
        if (!chkValidateHands->isChecked()) {
            clearFileLabels();
        }
        m_enterChanged = true;
        m_playChanged = true;
    }
    m_fileChanged = true;
    followLoadButton();
}

void frmWirelessOptions::enterClick() {
    if (!m_loaded) {
        return;
    }
    m_enterChanged = true;
    m_fileChanged = true;
    ShowSave(false);
    if (!chkEnterHandRecords->isChecked()) {
        clearFileLabels();
        return;
    }
    if (gCurrentEventKey > 0) {
        m_loadFile = true;
        lblLoadFilePath->setText(gClubFolder + QStringLiteral("/hands_entered/"));
        const QDate date = QDate::fromString(dstrEventDate.left(10), Qt::ISODate);
        lblLoadFileName->setText((QStringLiteral("hands") +
                                  date.toString(QStringLiteral("yyMMdd")) +
                                  KeepAlphanumeric(dstrEventName) + QStringLiteral(".pbn"))
                                     .toLower());
    }
}

void frmWirelessOptions::playClick() {
    if (!m_loaded) {
        return;
    }
    m_playChanged = true;
    ShowSave(false);
}

void frmWirelessOptions::validateClick() {
    if (!m_loaded) {
        return;
    }
    m_validateChanged = true;
    ShowSave(false);
    if (!chkViewHandRecords->isChecked()) {
        clearFileLabels();
    }
    followLoadButton();
}

void frmWirelessOptions::cmdLoadFileClick() {
    const QString path = SelectOpenFile(QStringLiteral("Select the Hand record File"),
                                        QStringLiteral("/hands/*.pbn"),
                                        QStringLiteral("Deal Files (*.pbn;)|*.pbn;"));
    if (path.size() > kLongestHandRecordsPath) {
        MsgBox(QStringLiteral("File name too long (>255)"));
        return;
    }
    QString name;
    QString folder;
    SplitPath(name, folder, path);
    if (!path.isEmpty()) {
        NormaliseLineEnds(path);
    }
    // With "Enter Hand Records" ticked a cancelled choice keeps the file the devices fill.
    if (!chkEnterHandRecords->isChecked() || !folder.isEmpty()) {
        lblLoadFileName->setText(name);
        lblLoadFilePath->setText(folder);
    }
    ShowSave(true);
    m_loadFile = !lblLoadFilePath->text().isEmpty();
    m_fileChanged = true;
}

std::vector<frmWirelessOptions::Switch> frmWirelessOptions::changedSwitches() const {
    const std::vector<Switch> all{
        {"BM2ViewHandRecord", "View_hand_records", chkViewHandRecords, m_viewChanged},
        {"BM2ValidateLeadCard", "Allow_validation", chkValidateHands, m_validateChanged},
        {"BM2EnterHandRecord", "Enter_hand_records", chkEnterHandRecords, m_enterChanged},
        {"BSOLPlayHand", "Play_hands", chkPlayHands, m_playChanged},
    };
    std::vector<Switch> changed;
    std::copy_if(all.begin(), all.end(), std::back_inserter(changed),
                 [](const Switch& s) { return s.changed; });
    return changed;
}

void frmWirelessOptions::cmdSaveClick() {
    if (QPushButton* button = EventHandRecordsButton()) {
        button->setVisible(m_loadFile);
    }
    const std::vector<Switch> changed = changedSwitches();
    const int section = GetWlSectionId(gCurrentEventKey);
    if (!changed.empty() && gCurrentEventKey > 0) {
        QStringList assignments;
        SqlParams params;
        for (const Switch& s : changed) {
            assignments << QString::fromLatin1(s.deviceColumn) + QStringLiteral(" =?");
            params << (s.box->isChecked() ? 1 : 0);
        }
        params << section;
        UpdateWlHandRecordSettings(gCurrentEventKey,
                                   QStringLiteral("update [Settings] set ") +
                                       assignments.join(QLatin1Char(',')) +
                                       QStringLiteral("  where [Section]=?"),
                                   params);
        UpdateEvent(
            {{QStringLiteral("Data_changed"), 1},
             {QStringLiteral("View_hand_records"), chkViewHandRecords->isChecked() ? 1 : 0},
             {QStringLiteral("Allow_validation"), chkValidateHands->isChecked() ? 1 : 0},
             {QStringLiteral("Enter_hand_records"), chkEnterHandRecords->isChecked() ? 1 : 0},
             {QStringLiteral("Play_hands"), chkPlayHands->isChecked() ? 1 : 0}},
            gCurrentEventKey);
    }
    if (m_fileChanged && gCurrentEventKey > 0) {
        const QString file = lblLoadFilePath->text() + lblLoadFileName->text();
        StoreEventHandRecordsFile(gCurrentEventKey, file);
        UpdateEvent({{QStringLiteral("Data_changed"), 1}}, gCurrentEventKey);
        if (QPushButton* button = EventHandRecordsButton()) {
            const bool hasFile = !EventHandRecordsFile(gCurrentEventKey).path.isEmpty();
            button->setStyleSheet(
                QStringLiteral("background-color: %1")
                    .arg(hasFile ? QStringLiteral("#00ff00") : QStringLiteral("#ff0000")));
        }
    }
    ExitForm();
}

void frmWirelessOptions::cmdSaveAsDefaultClick() {
    ColumnValues values;
    for (const Switch& s : changedSwitches()) {
        values.emplace_back(QString::fromLatin1(s.eventColumn), s.box->isChecked() ? 1 : 0);
    }
    if (!values.empty()) {
        UpdateClub(values, gCurrentClubKey);
    }
    cmdSaveAsDefault->setVisible(false);
}
