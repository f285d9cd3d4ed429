/*
 * Builds a tabbed settings dialog from a table of field descriptions, then shows, tests and saves
 * the values. The controls are kept in maps by field name, and the same names key the values
 * passed to and from the service functions. A test works on what is typed, saved or not, and while
 * it runs m_trying blocks a second test, a save and closing. Cancelling only raises
 * m_trialCancelled, which the running trial asks for through a callback. A refused save keeps the
 * window open at the field at fault.
 */
#include "shell/frmOutsideServices.h"

#include "core/AppContext.h"
#include "core/WindowChain.h"
#include "platform/Ui.h"
#include "shell/ServiceTrial.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Drops the first three characters of the field name and puts cmdTest in their place: txtServer
// would give cmdTestServer.
QString testButtonName(const ServiceField& field) {
    return QStringLiteral("cmdTest") + QString::fromLatin1(field.name).mid(3);
}
}  // namespace

frmOutsideServices::frmOutsideServices(QWidget* parent)
    : QDialog(parent),
      tabPages(new QTabWidget(this)),
      cmdSave(new QPushButton(QStringLiteral("Save"), this)),
      cmdCancel(new QPushButton(QStringLiteral("Cancel"), this)),
      lblTesting(new QLabel(this)),
      cmdCancelTest(new QPushButton(QStringLiteral("Cancel Test"), this)) {
    setObjectName(QStringLiteral("frmOutsideServices"));
    setWindowTitle(QStringLiteral("Outside Services"));
    tabPages->setObjectName(QStringLiteral("tabPages"));
    // Every page's name in sight: the window is as wide as its tabs.
    tabPages->setUsesScrollButtons(false);
    // Opened over the club window, whose colours are its own.
    setStyleSheet(QStringLiteral("QCheckBox { background-color: palette(window); }"));
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    lblTesting->setObjectName(QStringLiteral("lblTesting"));
    // However long the address tried, the line wraps within the window's width: the window
    // neither grows nor leaves its place while a test runs.
    lblTesting->setWordWrap(true);
    lblTesting->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    cmdCancelTest->setObjectName(QStringLiteral("cmdCancelTest"));
    cmdCancelTest->setToolTip(QStringLiteral("Stop trying the connection"));
    const bool clubCurrent = gCurrentClubKey != 0;
    for (const ServiceField& field : OutsideServiceFields()) {
        addField(field, clubCurrent);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblTesting, 1);
    buttons->addWidget(cmdCancelTest);
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabPages);
    layout->addLayout(buttons);
    cmdSave->setDefault(true);
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSaveClick(); });
    connect(cmdCancel, &QPushButton::clicked, this, &frmOutsideServices::reject);
    connect(cmdCancelTest, &QPushButton::clicked, this, &frmOutsideServices::reject);
    showTrying(QString());
    // Has to follow the loop that adds the fields, since it fills only controls already in the
    // maps.
    showValues(ReadOutsideServices());
    adjustSize();
    CentreForm(this);
}

// Finds the page by its tab title or adds it, so fields with the same title share a page and the
// tabs stand in the order their titles first occur.
QWidget* frmOutsideServices::pageFor(const QString& title) {
    for (int index = 0; index < tabPages->count(); ++index) {
        if (tabPages->tabText(index) == title) {
            return tabPages->widget(index);
        }
    }
    auto* page = new QWidget(tabPages);
    auto* form = new QFormLayout(page);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    tabPages->addTab(page, title);
    return page;
}

void frmOutsideServices::addField(const ServiceField& field, bool clubCurrent) {
    QWidget* page = pageFor(QString::fromLatin1(field.page));
    // The cast holds because pageFor gives every page it creates a QFormLayout.
    auto* form = static_cast<QFormLayout*>(page->layout());
    const QString name = QString::fromLatin1(field.name);
    const QString label = QString::fromLatin1(field.label);
    // Club fields stay visible without a current club but can't be edited, and typedValues then
    // leaves them out.
    const bool enabled = clubCurrent || !IsClubField(field);
    if (field.kind == ServiceFieldKind::Flag) {
        auto* check = new QCheckBox(label, page);
        check->setObjectName(name);
        check->setEnabled(enabled);
        m_flags.insert(name, check);
        // The empty label puts the check box in the column of the edit boxes.
        form->addRow(QString(), check);
        return;
    }
    auto* edit = new QLineEdit(page);
    edit->setObjectName(name);
    edit->setEnabled(enabled);
    edit->setMinimumWidth(field.kind == ServiceFieldKind::Seconds ? 60 : 320);
    if (field.kind == ServiceFieldKind::Seconds) {
        // Room for five digits plus 16 pixels for the frame and margins.
        edit->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    }
    if (field.kind == ServiceFieldKind::Password) {
        edit->setEchoMode(QLineEdit::Password);
    }
    // Names must be unique: a second field of the same name would replace this entry, and the
    // first box would no longer be filled or read.
    m_boxes.insert(name, edit);
    if (!field.testable) {
        form->addRow(label, edit);
        return;
    }
    auto* row = new QHBoxLayout;
    row->addWidget(edit, 1);
    auto* test = new QPushButton(QStringLiteral("Test"), page);
    test->setObjectName(testButtonName(field));
    test->setEnabled(enabled);
    test->setToolTip(QStringLiteral("Try the connection to this address"));
    row->addWidget(test);
    m_tests.insert(name, test);
    form->addRow(label, row);
    // The handler keeps a reference to the field, not a copy, so the field table must outlive this
    // window.
    connect(test, &QPushButton::clicked, this, [this, &field] { cmdTestClick(field); });
}

void frmOutsideServices::showValues(const ServiceValues& values) {
    for (auto edit = m_boxes.cbegin(); edit != m_boxes.cend(); ++edit) {
        edit.value()->setText(values.value(edit.key()));
    }
    for (auto check = m_flags.cbegin(); check != m_flags.cend(); ++check) {
        // Only the exact text "true" ticks the box; an absent value, "True" or "1" leaves it
        // clear.
        check.value()->setChecked(values.value(check.key()) == QLatin1String("true"));
    }
}

ServiceValues frmOutsideServices::typedValues() const {
    ServiceValues values;
    for (auto edit = m_boxes.cbegin(); edit != m_boxes.cend(); ++edit) {
        // Disabled controls are left out rather than sent as empty text. The check takes in
        // tabPages as well as the control itself, so while showTrying has the pages disabled the
        // result would be empty.
        if (edit.value()->isEnabledTo(this)) {
            values.insert(edit.key(), edit.value()->text());
        }
    }
    for (auto check = m_flags.cbegin(); check != m_flags.cend(); ++check) {
        if (check.value()->isEnabledTo(this)) {
            values.insert(check.key(),
                          QString::fromLatin1(check.value()->isChecked() ? "true" : "false"));
        }
    }
    return values;
}

void frmOutsideServices::showField(const QString& fieldName) {
    // An unknown name gives a null pointer from both maps, and the window is then left as it is.
    QWidget* control = m_boxes.value(fieldName);
    if (!control) {
        control = m_flags.value(fieldName);
    }
    if (!control) {
        return;
    }
    tabPages->setCurrentWidget(control->parentWidget());
    control->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->selectAll();
    }
}

// Cancel, Cancel Test and Esc all arrive here. During a trial the first call only asks it to stop
// and the window stays open; it takes another call after the trial to close it.
void frmOutsideServices::reject() {
    if (m_trying) {
        m_trialCancelled = true;
        return;
    }
    QDialog::reject();
}

// The pages and the window's own buttons rest while a trial waits; the line says what is tried
// and its Cancel Test ends the trial (as Esc does).
void frmOutsideServices::showTrying(const QString& text) {
    // Empty text means no trial is running, so one call both clears the line and enables the
    // controls again.
    const bool trying = !text.isEmpty();
    lblTesting->setText(text);
    lblTesting->setVisible(trying);
    cmdCancelTest->setVisible(trying);
    tabPages->setEnabled(!trying);
    cmdSave->setEnabled(!trying);
    cmdCancel->setEnabled(!trying);
    if (trying) {
        cmdCancelTest->setFocus();
    }
}

void frmOutsideServices::cmdTestClick(const ServiceField& field) {
    if (m_trying) {
        return;
    }
    // Read before showTrying disables the pages, or typedValues would find no enabled control and
    // the trial would get no values.
    const ServiceValues values = typedValues();
    m_trying = true;
    m_trialCancelled = false;
    const QString address = values.value(QString::fromLatin1(field.name)).trimmed();
    // Both places are filled in one pass, so a percent sequence in the address, such as %20, stays
    // as typed. The trimming affects this line only; the trial gets the text untrimmed.
    showTrying(
        QStringLiteral("Testing %1 (%2) \u2026").arg(QString::fromLatin1(field.label), address));
    // The callback reads the member each time it is asked, so a cancellation made after the start
    // is seen.
    const ServiceTrialOutcome outcome =
        TryOutsideService(field, values, [this] { return m_trialCancelled; });
    showTrying(QString());
    // Cleared before the message box, so the window can be used and closed normally once the
    // result has been read.
    m_trying = false;
    MsgBox(outcome.text, outcome.connected ? MsgStyle::Information : MsgStyle::Exclamation,
           windowTitle());
}

void frmOutsideServices::cmdSaveClick() {
    if (m_trying) {
        return;
    }
    // An empty result means the save succeeded, and only then does the dialog close.
    const std::optional<ServiceSaveProblem> problem = SaveOutsideServices(typedValues());
    if (problem) {
        MsgBox(problem->message, MsgStyle::Exclamation, windowTitle());
        showField(problem->field);
        return;
    }
    accept();
}

void ShowOutsideServices(QWidget* owner) {
    // The window lives on the stack and is gone when the modal run ends; whether the user saved or
    // cancelled isn't passed on to the caller.
    frmOutsideServices window(owner);
    RunModal(window);
}
