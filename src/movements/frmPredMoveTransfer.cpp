// The library window's work with movement transfer files: Export, Import, and the backup that a
// delete writes first so that a club movement deleted by mistake can be imported again.
#include "movements/frmPredMove.h"

#include "core/ListGridHelpers.h"
#include "core/TextHelpers.h"
#include "core/TransferActions.h"
#include "core/TransferFile.h"
#include "movements/MovementTransfer.h"
#include "movements/frmImportMov.h"
#include "platform/Db.h"
#include "platform/ListGrid.h"
#include "platform/Messages.h"

#include <QRadioButton>

namespace {
// Wraps a movement's name in quotes for the questions put to the user. Quotes inside the text are
// left as they are.
QString Quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}
}  // namespace

// Collects the keys held as row data by the marked rows in the range, in grid order. A key of 0 or
// less stands for no movement, as in the blanked row that removeMarkedRows can leave behind, and
// is passed over.
std::vector<qint64> frmPredMove::markedKeys(int firstRow, int lastRow) {
    std::vector<qint64> keys;
    for (int row = firstRow; row <= lastRow; ++row) {
        if (IsGridRowMarked(*fgPredMove, row, kMarkCol) && fgPredMove->rowData(row) > 0) {
            keys.push_back(fgPredMove->rowData(row));
        }
    }
    return keys;
}

// Builds the one-line label that ExportMovements shows and derives the file name from. With 7 in
// column 0, 6 in column 2, the description Mitchell and Teams not chosen, it gives "7 Tables  6
// Rounds   Mitchell"; only the outer blanks are trimmed.
QString frmPredMove::exportRowText(int row) const {
    const QString kind =
        optTeams->isChecked() ? QStringLiteral(" Teams  ") : QStringLiteral(" Tables  ");
    return (fgPredMove->textMatrix(row, 0) + kind + fgPredMove->textMatrix(row, 2) +
            QStringLiteral(" Rounds   ") + fgPredMove->textMatrix(row, kDescriptionCol))
        .trimmed();
}

void frmPredMove::removeMarkedRows(int firstRow, int lastRow) {
    // Bottom up, so that the rows still to visit keep their places; the list keeps one data row.
    for (int row = lastRow; row >= firstRow; --row) {
        if (!IsGridRowMarked(*fgPredMove, row, kMarkCol)) {
            continue;
        }
        // More than two rows means that a data row will remain under the heading, so this one can
        // go. Otherwise it is blanked, and its key set to 0 so that it no longer counts as a
        // movement.
        if (fgPredMove->rows() > 2) {
            fgPredMove->removeGridRow(row);
            continue;
        }
        for (int col = 0; col < kMarkCol; ++col) {
            fgPredMove->setTextMatrix(row, col, QString());
        }
        fgPredMove->setRowData(row, 0);
        ClearGridMarks(*fgPredMove, kMarkCol, 0);
    }
}

void frmPredMove::DeleteMovements() {
    if (optSupplied->isChecked()) {
        return;  // only the club's own movements can be deleted
    }
    int first = 0;
    int last = 0;
    // first and last only bound the marks. Unmarked rows may lie between them, so the later loops
    // test each row again.
    const int count = CountMarkedGridRows(*fgPredMove, kMarkCol, first, last);
    // The blanked row of an emptied list has key 0, so even when marked it gets the same message
    // as no selection.
    if (count == 0 || fgPredMove->rowData(first) <= 0) {
        MsgBox(QStringLiteral("Select/highlight movements you want to delete"));
        return;
    }
    const QString named =
        Quoted(fgPredMove->textMatrix(first, kDescriptionCol).trimmed()) + QLatin1Char('?');
    const QString question =
        first == last ? QStringLiteral("Do you want to delete movement ") + named
                      : QStringLiteral("Do you want to delete ") + QString::number(count) +
                            QStringLiteral(" movements starting with ") + named;
    if (MsgBox(question, MsgStyle::YesNo) != MsgResult::Yes) {
        return;
    }
    QString namePart;
    // The backup is named after the first marked movement whose description leaves something once
    // filtered; if none does, the name part stays empty.
    for (int row = first; row <= last && namePart.isEmpty(); ++row) {
        if (IsGridRowMarked(*fgPredMove, row, kMarkCol)) {
            namePart = KeepAlphanumeric(fgPredMove->textMatrix(row, kDescriptionCol));
        }
    }
    // The keys are read before any row is removed, because the rows carry them. The backup and the
    // deletion then work from the same list.
    const std::vector<qint64> keys = markedKeys(first, last);
    const QString path = MovementTransferFilePath(namePart);
    // Set only inside the delete step, so the message below appears when DeleteLibraryMovements
    // itself failed, and not when that step was never run.
    bool notDeleted = false;
    const bool deleted = DeleteWithTransferBackup(
        path, QStringLiteral("movements"),
        [&](AppError* error) { return WriteMovementTransferFile(keys, path, error); },
        [&] {
            notDeleted = !DeleteLibraryMovements(keys);
            // The grid follows the database: rows go only after the library deletion has
            // succeeded, so a failure leaves the list and its marks as they were.
            if (!notDeleted) {
                removeMarkedRows(first, last);
            }
            return !notDeleted;
        });
    if (notDeleted) {
        MsgBox(QStringLiteral("The movements could not be deleted; nothing has been deleted."),
               MsgStyle::Exclamation);
    }
    if (deleted) {
        fgPredMove->setCol(kMarkCol);
        fgPredMove->setFocus();
    }
}

// Exports the marked movements after a question. Unlike DeleteMovements it does not look at
// optSupplied, so supplied movements can be exported too.
void frmPredMove::ExportMovements() {
    int first = 0;
    int last = 0;
    const int count = CountMarkedGridRows(*fgPredMove, kMarkCol, first, last);
    if (count == 0 || fgPredMove->rowData(first) <= 0) {
        MsgBox(QStringLiteral("Select/highlight movements you want to export"));
    } else {
        const QString rowText = exportRowText(first);
        const QString subject = count == 1 ? Quoted(rowText)
                                           : QString::number(count) +
                                                 QStringLiteral(" movements starting with ") +
                                                 Quoted(rowText);
        const QString question =
            count == 1
                ? QStringLiteral("Do you want to export movement \r\n") + subject + QLatin1Char('?')
                : QStringLiteral("Do you want to export ") + subject + QLatin1Char('?');
        if (MsgBox(question, MsgStyle::YesNo) == MsgResult::Yes) {
            const QString path = MovementTransferFilePath(KeepAlphanumeric(rowText).toLower());
            // The writer reads the keys from the grid when it is called and holds first, last and
            // path by reference, so it has to run before this method returns.
            ExportTransferFile(
                this, QStringLiteral("EmailMovements"), path,
                [&](AppError* error) {
                    return WriteMovementTransferFile(markedKeys(first, last), path, error);
                },
                subject, QStringLiteral(" Movement "), MovementMailNote);
        }
    }
    // Reached on each path, also after a No or with nothing marked, so the keyboard goes back to
    // the list.
    fgPredMove->setCol(kMarkCol);
    fgPredMove->setFocus();
}

void frmPredMove::ImportMovements() {
    // Read once, so that the question, the hint after a No and the import window all work with the
    // same kind of movement.
    const bool teams = optTeams->isChecked();
    if (MsgBox(teams ? QStringLiteral("Import Teams movement?")
                     : QStringLiteral("Import Pairs movement?"),
               MsgStyle::YesNo) != MsgResult::Yes) {
        if (!teams) {
            MsgBox(QStringLiteral("If you wish to import a teams movement, click on Teams first."));
        }
        return;
    }
    if (!OpenChosenTransferFile(MovementTransferFileRules())) {
        return;
    }
    {
        // The inner block destroys the import window before WorkDb is closed and the list is
        // loaded again. The reload follows however the window was left, since no result is looked
        // at here.
        frmImportMov window(this, teams);
        ShowForm(this, &window, QStringLiteral("Me"), 1);
    }
    Db::close(WorkDb);
    LoadPredMove();
}
