/*
 * Runs the table card printout as a dialogue, from choosing the printer to the optional backs.
 * ChoosePage fixes the layout before the questions are asked, and that layout and the number of
 * pages drawn are used again for the backs. The printer is shared state: ChoosePage leaves it in
 * the chosen orientation, so the ways out after that call put it back to portrait with
 * SetPrinterPage(false).
 */
#include "printing/TableCardsCommand.h"

#include "core/ErrorLog.h"
#include "core/PrinterChoice.h"
#include "core/Rounding.h"
#include "movements/frmTableCards.h"
#include "platform/Messages.h"
#include "printing/PrintFrame.h"
#include "printing/TableCards.h"

#include <QFileInfo>
#include <QPrinter>

namespace {

bool Ask(const QString& question) {
    return MsgBox(question, MsgStyle::YesNo) == MsgResult::Yes;
}

// The table of a single card, or 0 after reporting a number outside the movement.
int AskSingleTable(int tables) {
    const std::optional<QString> typed =
        InputBox(QStringLiteral("Enter single table number"), QStringLiteral("Print Table Cards"),
                 QStringLiteral("1"));
    bool numeric = false;
    const double value = typed ? typed->trimmed().toDouble(&numeric) : 0;
    // Rounded before the range test, so 3.2 counts as table 3; text that is no number becomes 0
    // and is refused. The cast to int waits until the range is known.
    const qint64 table = numeric ? RoundHalfEven(value) : 0;
    if (table < 1 || table > tables) {
        ReportError(
            QStringLiteral("PrintTableCards"),
            AppError{QStringLiteral("There is no table \"%1\" in this movement (tables 1 to %2).")
                         .arg(typed.value_or(QString()))
                         .arg(tables),
                     9});
        return 0;
    }
    return int(table);
}

// Both orientations are set in turn because PrinterPageTwips reads the printer as it is set at
// that moment.
TableCardPage ChoosePage(int cardHeight) {
    SetPrinterPage(false);
    const QSizeF portrait = PrinterPageTwips();
    SetPrinterPage(true);
    const QSizeF landscape = PrinterPageTwips();
    const TableCardPage page = SetTableCardPage(cardHeight, portrait, landscape);
    SetPrinterPage(page.landscape);
    return page;
}

bool OpenJob(PrintJob& job) {
    if (job.Started())
        return true;
    ReportError(QStringLiteral("PrintTableCards"),
                AppError{QStringLiteral("The printer could not be opened."), 482});
    return false;
}

// A PDF file keeps the fronts: the backs go to a file of their own beside it.
QString BackSideFile(const QString& frontFile) {
    // completeBaseName cuts only the last suffix: club.may.pdf becomes club.may-back.pdf in the
    // same folder.
    const QFileInfo info(frontFile);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("-back.") +
           info.suffix();
}

}  // namespace

void PrintTableCards(const TableCardsRequest& request, QWidget* owner) {
    if (!IsPrinterInstalled()) {
        MsgBox(QStringLiteral("There are no printers installed on this system"));
        return;
    }
    if (GetPrinter(owner) < 0)
        return;
    const TableCardPage page = ChoosePage(GetTableCardHeight(request.movement.rows()));
    TableCardChoices choices;
    choices.instructions =
        Ask(QStringLiteral("Print movement instructions? (normally shown following \r\n"
                           "the list of pairings at this table)"));
    choices.sharing =
        Ask(QStringLiteral("When boards are shared between tables, do you want to print details\r\n"
                           " of this?"));
    const int choice = ChooseTableCards(owner);
    if (choice == 2)
        choices.singleTable = AskSingleTable(request.movement.cols());
    // A single table of 0 must stop here, since DrawTableCards would take 0 as a request for every
    // table.
    if (choice == 0 || (choice == 2 && choices.singleTable == 0)) {
        SetPrinterPage(false);
        return;
    }
    // Declared outside the block because the backs need the count after the job has gone. The
    // block destroys the front job before the message about re-inserting the paper and before a
    // second job is made.
    int pages = 0;
    {
        PrintJob job;
        if (!OpenJob(job))
            return SetPrinterPage(false);
        pages = DrawTableCards(request, choices, page, job.Surface());
    }
    if (!request.fullDescription.trimmed().isEmpty() &&
        Ask(QStringLiteral(
            "Print full movement description on \r\nthe back of the Table Cards?"))) {
        MsgBox(QStringLiteral(
            "When Table Cards have finished printing, \r\nre-insert paper to print on reverse and "
            "click OK."));
        QPrinter& printer = ReadyPrinter();
        const QString frontFile = printer.outputFileName();
        if (!frontFile.isEmpty())
            printer.setOutputFileName(BackSideFile(frontFile));
        {
            PrintJob job;
            if (OpenJob(job))
                DrawCardBacks(request.fullDescription, pages, page, job.Surface());
        }
        // Puts the name back after the backs job is destroyed, so that the next printout does not
        // go to the file of the backs.
        printer.setOutputFileName(frontFile);
    }
    SetPrinterPage(false);
}
