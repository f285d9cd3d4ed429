/*
 * Builds the handicap window from code, fills it from the current event and holds the user's
 * changes until they are saved or dropped. Ticking the box or choosing a file only alters the
 * controls, sets a flag for that part and swaps Exit for Save and Cancel. Save writes just the
 * flagged parts and closes, while Cancel and Exit both close without writing. The two labels are
 * the only place where the chosen path is kept, so what they show is what gets stored.
 */
#include "events/frmHandicaps.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/EventStore.h"
#include "core/FileChoosers.h"
#include "core/Files.h"
#include "core/HandicapFileReader.h"
#include "core/Help.h"
#include "platform/Messages.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QColor kWindowColour(191, 255, 255);
constexpr int kLongestPath = 255;  // the width of Handicap_file
}  // namespace

// The order at the end matters: the signals are connected first, then the stored state is put into
// the controls, and m_loaded is set last. Until then useClicked ignores the toggle that setChecked
// sends, so opening the window does not count as a change.
frmHandicaps::frmHandicaps(QWidget* eventForm) : WorkForm(eventForm)
{
    setObjectName(QStringLiteral("frmHandicaps"));
    setWindowTitle(GetEventTitle(QStringLiteral("Handicaps")));
    // A widget shown inside another one paints its palette's window colour only with this switched
    // on.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kWindowColour);
    setPalette(palette);
    resize(500, 353);

    auto button = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    chkUseHandicaps = new QCheckBox(QStringLiteral("Use Handicaps"), this);
    chkUseHandicaps->setObjectName(QStringLiteral("chkUseHandicaps"));
    cmdLoadFile = button("cmdLoadFile", "Load Handicaps File");
    lblLoadFileName = new QLabel(this);
    lblLoadFileName->setObjectName(QStringLiteral("lblLoadFileName"));
    lblLoadFileName->setStyleSheet(QStringLiteral("background-color: white; padding: 3px"));
    lblLoadFilePath = new QLabel(this);
    lblLoadFilePath->setObjectName(QStringLiteral("lblLoadFilePath"));
    lblLoadFilePath->setStyleSheet(QStringLiteral("color: red"));
    lblLoadFilePath->setWordWrap(true);
    cmdSave = button("cmdSave", "Save");
    cmdSave->setStyleSheet(QStringLiteral("background-color: rgb(255, 0, 0)"));
    cmdCancel = button("cmdCancel", "Cancel");
    cmdExit = button("cmdExit", "Exit");
    cmdExit->setToolTip(QStringLiteral("Exit to previous screen"));
    picHelp = button("picHelp", "?");

    auto* fileLine = new QHBoxLayout;
    fileLine->addWidget(cmdLoadFile);
    fileLine->addWidget(lblLoadFileName, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(picHelp);
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdExit);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(chkUseHandicaps);
    outer->addLayout(fileLine);
    outer->addWidget(lblLoadFilePath);
    outer->addStretch();
    outer->addLayout(buttons);

    connect(chkUseHandicaps, &QCheckBox::toggled, this, &frmHandicaps::useClicked);
    connect(cmdLoadFile, &QPushButton::clicked, this, &frmHandicaps::LoadFile);
    connect(cmdSave, &QPushButton::clicked, this, &frmHandicaps::Save);
    // Cancel and Exit do the same thing; they differ only in when they are visible, Exit before
    // the first change and Cancel after it.
    connect(cmdCancel, &QPushButton::clicked, this, &WorkForm::ExitForm);
    connect(cmdExit, &QPushButton::clicked, this, &WorkForm::ExitForm);
    connect(picHelp, &QPushButton::clicked, this, [this] { ShowWindowHelp(this); });

    cmdSave->setVisible(false);
    cmdCancel->setVisible(false);
    // Only a stored 1 counts as on. An event without a value opens with the box clear, the file
    // button disabled and both labels empty.
    const bool used = GetEventValue(gCurrentEventKey, QStringLiteral("Event_handicapped")).toInt() == 1;
    chkUseHandicaps->setChecked(used);
    cmdLoadFile->setEnabled(used);
    if (used) {
        QString name;
        QString folder;
        // The first two arguments receive the results. Save joins the labels again with nothing
        // between them, so the folder part has to keep its closing separator.
        SplitPath(name, folder, GetHandicapFile(gCurrentEventKey));
        lblLoadFileName->setText(name);
        lblLoadFilePath->setText(folder);
    }
    m_loaded = true;
}

// Works in one direction only: once something has been changed, Exit does not come back, even if
// the user returns every control to its old state.
void frmHandicaps::ShowSave()
{
    cmdExit->setVisible(false);
    cmdSave->setVisible(true);
    cmdCancel->setVisible(true);
}

void frmHandicaps::useClicked()
{
    if (!m_loaded) {
        return;
    }
    m_useChanged = true;
    const bool used = chkUseHandicaps->isChecked();
    cmdLoadFile->setEnabled(used);
    if (!used) {
        // Clearing the labels discards the path itself, so ticking the box again does not bring
        // the file back and it has to be chosen anew.
        lblLoadFileName->clear();
        lblLoadFilePath->clear();
        m_fileChanged = true;  // Save then stores an empty file
    }
    ShowSave();
}

// Each refusal returns before the labels or the flag are touched, so an earlier choice stays in
// force. Nothing is written here.
void frmHandicaps::LoadFile()
{
    const QString path = SelectOpenFile(QStringLiteral("Select the Handicap File"), QStringLiteral("/Handicaps/*.txt"),
                                        QStringLiteral("Handicap Files (*.txt)|*.txt"));
    // The limit applies to the full path, folder included: 255 characters are accepted, 256 are
    // refused.
    if (path.size() > kLongestPath) {
        MsgBox(QStringLiteral("File name too long (>255)"));
        return;
    }
    // No path means there is nothing to load, so the window stays as it was without a message.
    if (path.isEmpty()) {
        return;
    }
    if (!IsHandicapFile(path, false)) {
        MsgBox(QStringLiteral("This is not a Velloscribe handicap file."), MsgStyle::Exclamation);
        return;
    }
    QString name;
    QString folder;
    SplitPath(name, folder, path);
    lblLoadFileName->setText(name);
    lblLoadFilePath->setText(folder);
    ShowSave();
    m_fileChanged = true;
}

// The two flags are independent. Choosing another file with handicaps already on writes only the
// file, and ticking the box without choosing one leaves Handicap_file as it was. Unticking sets
// both, so the switch goes to 0 and the path becomes empty.
void frmHandicaps::Save()
{
    if (m_useChanged) {
        UpdateEvent({{QStringLiteral("Event_handicapped"), chkUseHandicaps->isChecked() ? 1 : 0}}, gCurrentEventKey);
    }
    if (m_fileChanged) {
        // Data_changed is set together with a new path, in the same update; a change of the switch
        // alone does not set it.
        UpdateEvent({{QStringLiteral("Data_changed"), 1},
                     {QStringLiteral("Handicap_file"), lblLoadFilePath->text() + lblLoadFileName->text()}},
                    gCurrentEventKey);
    }
    ExitForm();
}
