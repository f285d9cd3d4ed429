// The event window's hand-record file: shown with whether it is still there, chosen with the
// file dialog and cleared. Whichever window chose it last, this row shows what the event keeps.
#include "events/frmEvent.h"

#include "core/AppContext.h"
#include "events/EventHandRecordsFile.h"
#include "events/HandRecordsFileChoice.h"
#include "platform/Messages.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <initializer_list>

// Builds and refreshes the row that names the event's hand-record file. Browse and Clear write the
// choice through StoreEventHandRecordsFile and then call ShowHandRecordsFile, which reads the
// stored choice back, so the row shows what was kept and not what was picked. The same refresh
// runs each time the window is shown. BuildHandRecordsRow has to run first, because the refresh
// uses its widgets without checking them.
void frmEvent::BuildHandRecordsRow(int row) {
    lblHandRecordsFile = new QLabel(QStringLiteral("Hand-Record File"), this);
    lblHandRecordsFile->setObjectName(QStringLiteral("lblHandRecordsFile"));
    txtHandRecordsFile = new QLineEdit(this);
    txtHandRecordsFile->setObjectName(QStringLiteral("txtHandRecordsFile"));
    txtHandRecordsFile->setReadOnly(true);
    txtHandRecordsFile->setPlaceholderText(QStringLiteral("None"));
    lblHandRecordsFile->setBuddy(txtHandRecordsFile);
    cmdBrowseHandRecords = new QPushButton(QStringLiteral("Browse..."), this);
    cmdBrowseHandRecords->setObjectName(QStringLiteral("cmdBrowseHandRecords"));
    cmdBrowseHandRecords->setToolTip(
        QStringLiteral("Choose the PBN file of this event's deals, for the web page's hand "
                       "diagrams and the checks of suspicious scores"));
    cmdClearHandRecords = new QPushButton(QStringLiteral("Clear"), this);
    cmdClearHandRecords->setObjectName(QStringLiteral("cmdClearHandRecords"));
    cmdClearHandRecords->setToolTip(QStringLiteral("The event has no hand-record file"));
    auto* file = new QHBoxLayout;
    file->addWidget(txtHandRecordsFile, 1);
    file->addWidget(cmdBrowseHandRecords);
    file->addWidget(cmdClearHandRecords);
    // The window keeps its arrangement while the event's state shows and hides the row.
    for (QWidget* w : std::initializer_list<QWidget*>{lblHandRecordsFile, txtHandRecordsFile,
                                                      cmdBrowseHandRecords, cmdClearHandRecords}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
    m_settingsGrid->addWidget(lblHandRecordsFile, row, 0);
    m_settingsGrid->addLayout(file, row, 1, 1, 3);
    connect(cmdBrowseHandRecords, &QPushButton::clicked, this,
            &frmEvent::cmdBrowseHandRecordsClick);
    connect(cmdClearHandRecords, &QPushButton::clicked, this, &frmEvent::cmdClearHandRecordsClick);
}

// Only an event scored from travellers has deals to show or check.
void frmEvent::ShowHandRecordsFile() {
    // Needs a saved event, since the path belongs to its row, and then Pairs or TeamsT without
    // results-only. A new event therefore shows no row until it has been stored.
    const bool shown = isSaved() && !chkResultsOnly->isChecked() &&
                       (optPairs->isChecked() || optTeamsT->isChecked());
    for (QWidget* w : std::initializer_list<QWidget*>{lblHandRecordsFile, txtHandRecordsFile,
                                                      cmdBrowseHandRecords}) {
        w->setVisible(shown);
    }
    // With the row hidden, key 0 is asked for instead of the current event, so a file kept by an
    // event of another kind is not reported here.
    const HandRecordsFile file = EventHandRecordsFile(shown ? gCurrentEventKey : 0);
    // Depends on the path and not on the file's state, so a file that has gone missing can still
    // be cleared.
    cmdClearHandRecords->setVisible(shown && !file.path.isEmpty());
    const QFileInfo info(file.path);
    const QString name = info.fileName();
    // For a path ending in may.pbn the field reads "may.pbn" when there is no problem, "may.pbn
    // (cannot be read)" when there is one but the file exists, and "may.pbn (not found)"
    // otherwise. With no path and no problem the text is empty and the placeholder "None" appears.
    txtHandRecordsFile->setText(file.problem.isEmpty() ? name
                                : info.exists()        ? name + QStringLiteral(" (cannot be read)")
                                                       : name + QStringLiteral(" (not found)"));
    txtHandRecordsFile->setToolTip(file.path.isEmpty()      ? QString()
                                   : file.problem.isEmpty() ? QDir::toNativeSeparators(file.path)
                                                            : file.problem);
    QPalette palette = txtHandRecordsFile->palette();
    // The normal colour comes from the window's palette, not the field's own, which may still be
    // red from an earlier refresh.
    palette.setColor(QPalette::Text, file.problem.isEmpty() ? this->palette().color(QPalette::Text)
                                                            : QColor(Qt::red));
    txtHandRecordsFile->setPalette(palette);
}

void frmEvent::cmdBrowseHandRecordsClick() {
    if (!isSaved()) {
        return;
    }
    const QString path = AskHandRecordsFile();
    // An empty answer leaves the stored file as it was; removing it is the job of Clear.
    if (path.isEmpty()) {
        return;
    }
    // The whole path is measured, folders included, before anything is stored. A path exactly at
    // the limit is accepted.
    if (path.size() > kLongestHandRecordsPath) {
        MsgBox(QStringLiteral("File name too long (>255)"));
        return;
    }
    StoreEventHandRecordsFile(gCurrentEventKey, path);
    ShowHandRecordsFile();
}

// Having no file is stored as an empty path. The row is redrawn even when the event is not saved.
void frmEvent::cmdClearHandRecordsClick() {
    if (isSaved()) {
        StoreEventHandRecordsFile(gCurrentEventKey, QString());
    }
    ShowHandRecordsFile();
}

void frmEvent::showEvent(QShowEvent* event) {
    WorkForm::showEvent(event);
    // The wireless options and the results window's commands choose the file too.
    ShowHandRecordsFile();
}
