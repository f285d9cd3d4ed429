// The event list's work with transfer files: Export, Import, and the backup that a delete writes
// first so that a scorer who deleted the wrong event can import it again.
#include "events/frmScorer.h"

#include "core/AppContext.h"
#include "core/CDialog.h"
#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/EventStore.h"
#include "core/EventTree.h"
#include "core/ExportFile.h"
#include "core/Files.h"
#include "core/GridHelpers.h"
#include "core/TransferFile.h"
#include "events/EventTransfer.h"
#include "events/frmImport.h"
#include "platform/Grid.h"
#include "platform/Ui.h"

#include <QApplication>
#include <QDir>

namespace {
constexpr int kMarkCol = 5;

// The hourglass while rows are copied, given back however the copy ends.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};
}  // namespace

QString frmScorer::transferFileOfRow(int row) const
{
    const qint64 key = fgEvents->rowData(row);
    const QString date = rowKind(row) == QLatin1String("2") ? GetSectionValue(key, QStringLiteral("Section_Date"))
                                                             : GetEventValue(key, QStringLiteral("Event_Date"));
    return EventTransferFilePath(QDate::fromString(date.left(10), Qt::ISODate), fgEvents->textMatrix(row, 2));
}

std::vector<qint64> frmScorer::markedEventKeys(int firstRow, int lastRow)
{
    // Multi-section rows only name the file: their member rows carry the events.
    std::vector<qint64> keys;
    for (int row = firstRow; row <= lastRow; ++row) {
        if (IsGridRowMarked(*fgEvents, row, kMarkCol) && rowKind(row) == QLatin1String("1") &&
            fgEvents->rowData(row) > 0) {
            keys.push_back(fgEvents->rowData(row));
        }
    }
    return keys;
}

QString frmScorer::markedRowsText(int count, int firstRow, const QString& gap) const
{
    const QString named = QLatin1Char('"') + fgEvents->textMatrix(firstRow, 2).trimmed() + gap +
                          fgEvents->textMatrix(firstRow, 1) + QLatin1Char('"');
    return count == 1 ? named : QString::number(count) + QStringLiteral(" events starting with ") + named;
}

void frmScorer::ExportEvents()
{
    int first = 0;
    int last = 0;
    int count = CountMarkedGridRows(*fgEvents, kMarkCol, first, last);
    if (count == 0 || fgEvents->rowData(first) <= 0) {
        MsgBox(QStringLiteral("Select/highlight events you want to export"));
    } else {
        count = MultiSpread(first, last);
        const QString description = markedRowsText(count, first, QStringLiteral("  "));
        const QString question = (count == 1 ? QStringLiteral("Do you want to export event ")
                                             : QStringLiteral("Do you want to export ")) +
                                 description + QLatin1Char('?');
        if (MsgBox(question, MsgStyle::YesNo) == MsgResult::Yes) {
            const QString path = transferFileOfRow(first);
            AppError error;
            bool written = false;
            {
                WaitCursor wait;
                written = WriteEventTransferFile(markedEventKeys(first, last), path, &error);
            }
            if (!written) {
                ReportError(QStringLiteral("EmailEvents"), error);
            } else {
                gMailRecipient.clear();
                gMailSubject = QStringLiteral("Results for ") + description;
                gExportFilePath = path;
                gMailNoteText = EventMailNote(path);
                gExportKindName = QStringLiteral(" Event ");
                gExportFileExtension = QStringLiteral(".otx");
                ShowExportFile(this);
            }
        }
    }
    fgEvents->setCol(kMarkCol);
    fgEvents->setFocus();
}

void frmScorer::BackupAndDeleteEventRows(int firstRow, int lastRow)
{
    const QString path = transferFileOfRow(firstRow);
    AppError error;
    bool written = false;
    {
        WaitCursor wait;
        written = WriteEventTransferFile(markedEventKeys(firstRow, lastRow), path, &error);
    }
    if (!written) {
        MsgBox(QStringLiteral("The backup file of the events could not be written, so nothing has been deleted.") +
                   QStringLiteral("\r\n\r\n") + error.description,
               MsgStyle::Exclamation);
        return;
    }
    if (!DeleteEventRows(firstRow, lastRow)) {
        // The events are still there, so their backup is not needed.
        QFile::remove(path);
        return;
    }
    const QString shown = QDir::toNativeSeparators(path);
    if (DeleteToRecycleBin(path)) {
        MsgBox(QStringLiteral("The file ") + shown + QStringLiteral(" has been moved to the recycle bin."));
    } else {
        MsgBox(QStringLiteral("The file ") + shown +
                   QStringLiteral(" could not be moved to the recycle bin; it has been kept where it is."),
               MsgStyle::Exclamation);
    }
}

void frmScorer::ImportEventFile()
{
    CDialog dialog;
    dialog.DialogTitle = QStringLiteral("Select the database file to Import/Copy from");
    dialog.setFilter(QStringLiteral("Import files (*.otx)|*.otx|All files (*.*)|*.*"));
    dialog.Filename = QDir(gClubFolder).filePath(QStringLiteral("*.otx"));
    dialog.ShowOpen();
    if (dialog.Cancelled || dialog.Filename.isEmpty()) {
        return;
    }
    gWorkDatabasePath = dialog.Filename;
    const TransferFileCheck check = OpenTransferFile(WorkDb, gWorkDatabasePath, EventTransferFileRules());
    if (!check.isReadable()) {
        MsgBox(check.message);
        return;
    }
    {
        frmImport window(this);
        ShowForm(this, &window, QStringLiteral("Me"), 1);
    }
    CloseWorkDatabase();
    LoadEvents();
}
