/*
 * Runs the printouts that go straight to a printer: blank travellers, the correction log and the
 * QR cards. Each command asks for the printer, opens a PrintJob, reports an error if it did not
 * start, and passes the job's surface to the drawing code. The job is a local object, so its
 * destructor ends the painting when the command returns.
 */
#include "printing/PrinterCommands.h"

#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/ErrorLog.h"
#include "core/EventStore.h"
#include "core/PrinterChoice.h"
#include "platform/Messages.h"
#include "printing/BlankTravellers.h"
#include "printing/CorrectionLogPrint.h"
#include "printing/PrintFrame.h"
#include "printing/QrCards.h"

#include <QCoreApplication>

void PreTravelPrint(int boards, QWidget* owner) {
    if (GetPrinter(owner) < 0 || boards < 1)
        return;
    // The club's details are fetched before the job is opened, so the job has only the drawing
    // left to do.
    const QString clubLine = GetClubValue(gCurrentClubKey, QStringLiteral("Club_name"));
    const QString contactLine = GetClubValue(gCurrentClubKey, QStringLiteral("Contact_name")) +
                                QLatin1Char(' ') +
                                GetClubValue(gCurrentClubKey, QStringLiteral("Phone_no"));
    PrintJob job;
    if (!job.Started()) {
        ReportError(QStringLiteral("PreTravelPrint"),
                    AppError{QStringLiteral("The printer could not be opened."), 482});
        return;
    }
    PrintBlankTravellers(boards, clubLine, contactLine, job.Surface());
}

void PrintCorrectionLog(QWidget* owner) {
    if (!IsPrinterInstalled()) {
        MsgBox(QStringLiteral("There are no printers installed on this system"));
        return;
    }
    QCoreApplication::processEvents();
    if (GetPrinter(owner) < 1) {
        return;
    }
    // The log is printed across the page. The orientation must be set before the job begins
    // painting.
    SetPrinterPage(true);
    PrintJob job;
    if (!job.Started()) {
        ReportError(QStringLiteral("PrintCorrectionLog"),
                    AppError{QStringLiteral("The printer could not be opened."), 482});
        return;
    }
    // The heading is built from the stored event, not with EventHeadingLine, so it does not depend
    // on the results values being loaded.
    const EventRecord event = GetEvent(gCurrentEventKey);
    const std::vector<CorrectionEntry> entries = ReadCorrections(gCurrentEventKey);
    // The summary gets the size of the same list that is drawn, so both rest on one reading of the
    // log.
    DrawCorrectionLog(entries,
                      event.Description + QStringLiteral(", ") + FormatPrintDate(event.Event_Date),
                      CorrectionLogSummary(gCurrentEventKey, entries.size()), job.Surface());
}

void PrintQrCards(const QString& title, const std::vector<QrCard>& cards, QWidget* owner) {
    if (!IsPrinterInstalled()) {
        MsgBox(QStringLiteral("There are no printers installed on this system"));
        return;
    }
    if (GetPrinter(owner) < 0) {
        return;
    }
    SetPrinterPage(false);
    PrintJob job;
    if (!job.Started()) {
        ReportError(QStringLiteral("PrintQrCards"),
                    AppError{QStringLiteral("The printer could not be opened."), 482});
        return;
    }
    DrawQrCards(title, cards, job.Surface());
}
