// The event list's work with transfer files: Export, Import, and the backup that a delete writes
// first so that a scorer who deleted the wrong event can import it again.
#include "events/frmScorer.h"

#include "core/Database.h"
#include "core/EventStore.h"
#include "core/EventTree.h"
#include "core/ListGridHelpers.h"
#include "core/TransferActions.h"
#include "core/TransferFile.h"
#include "events/EventTransfer.h"
#include "events/frmImport.h"
#include "platform/ListGrid.h"
#include "platform/Messages.h"

#include <QDate>

namespace {
// The one column that stands for a row's mark: counting the marked rows, collecting their keys and
// putting the cursor back all use it, so they have to agree on it.
constexpr int kMarkCol = 5;
}  // namespace

QString frmScorer::transferFileOfRow(int row) const
{
    // The row's key means a section for row kind "2" and an event for any other kind, so the kind
    // decides which record the date is read from.
    const qint64 key = fgEvents->rowData(row);
    const QString date = rowKind(row) == QLatin1String("2") ? GetSectionValue(key, QStringLiteral("Section_Date"))
                                                             : GetEventValue(key, QStringLiteral("Event_Date"));
    // Only the first ten characters, the yyyy-MM-dd part, are read as the date. Text that is no
    // ISO date gives an invalid QDate, which is passed on as it is.
    return EventTransferFilePath(QDate::fromString(date.left(10), Qt::ISODate), fgEvents->textMatrix(row, 2));
}

std::vector<qint64> frmScorer::markedEventKeys(int firstRow, int lastRow)
{
    // Multi-section rows only name the file: their member rows carry the events.
    std::vector<qint64> keys;
    for (int row = firstRow; row <= lastRow; ++row) {
        // Rows without a mark or without a positive key are skipped as well, so the result can be
        // empty. The keys come out in grid order, top row first.
        if (IsGridRowMarked(*fgEvents, row, kMarkCol) && rowKind(row) == QLatin1String("1") &&
            fgEvents->rowData(row) > 0) {
            keys.push_back(fgEvents->rowData(row));
        }
    }
    return keys;
}

// With count 3, "Pairs" in column 2, "4 May" in column 1 and a gap of two blanks, the text is: 3
// events starting with "Pairs  4 May". A count of 1 gives the quoted name alone.
QString frmScorer::markedRowsText(int count, int firstRow, const QString& gap) const
{
    const QString named = QLatin1Char('"') + fgEvents->textMatrix(firstRow, 2).trimmed() + gap +
                          fgEvents->textMatrix(firstRow, 1) + QLatin1Char('"');
    return count == 1 ? named : QString::number(count) + QStringLiteral(" events starting with ") + named;
}

void frmScorer::ExportEvents()
{
    // A multi-section's rows are marked and written together: all of them must be in the list.
    ReadWholeList();
    int first = 0;
    int last = 0;
    int count = CountMarkedGridRows(*fgEvents, kMarkCol, first, last);
    // A first marked row without a positive key is treated like no selection at all.
    if (count == 0 || fgEvents->rowData(first) <= 0) {
        MsgBox(QStringLiteral("Select/highlight events you want to export"));
    } else {
        // This can widen the marked range, so the description, the path and the keys must all be
        // taken after it.
        count = MultiSpread(first, last);
        const QString description = markedRowsText(count, first, QStringLiteral("  "));
        const QString question = (count == 1 ? QStringLiteral("Do you want to export event ")
                                             : QStringLiteral("Do you want to export ")) +
                                 description + QLatin1Char('?');
        if (MsgBox(question, MsgStyle::YesNo) == MsgResult::Yes) {
            const QString path = transferFileOfRow(first);
            // The writer holds first, last and path by reference and collects the keys when it
            // runs, so it is valid only until this call returns.
            ExportTransferFile(
                this, QStringLiteral("EmailEvents"), path,
                [&](AppError* error) { return WriteEventTransferFile(markedEventKeys(first, last), path, error); },
                QStringLiteral("Results for ") + description, QStringLiteral(" Event "), EventMailNote);
        }
    }
    // Reached on every way through: nothing selected, question declined or export attempted.
    fgEvents->setCol(kMarkCol);
    fgEvents->setFocus();
}

void frmScorer::BackupAndDeleteEventRows(int firstRow, int lastRow)
{
    // The name has to be worked out before the deletion, because it is read from the grid row and
    // from the record behind it.
    const QString path = transferFileOfRow(firstRow);
    DeleteWithTransferBackup(
        path, QStringLiteral("events"),
        [&](AppError* error) { return WriteEventTransferFile(markedEventKeys(firstRow, lastRow), path, error); },
        [&] { return DeleteEventRows(firstRow, lastRow); });
}

void frmScorer::ImportEventFile()
{
    if (!OpenChosenTransferFile(EventTransferFileRules())) {
        return;
    }
    {
        // The inner block destroys the import window before CloseWorkDatabase runs, so the window
        // cannot outlive that call.
        frmImport window(this);
        ShowForm(this, &window, QStringLiteral("Me"), 1);
    }
    CloseWorkDatabase();
    // The list is read again however the import window was left, since its outcome is not looked
    // at here.
    LoadEvents();
}
