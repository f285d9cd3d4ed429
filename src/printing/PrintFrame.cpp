/*
 * Gives the printouts their common ground: a printer that is ready for use, a job that paints on
 * it, and helpers that place text, rules, dates and headings. Page settings go through
 * ReadyPrinter and have to be made before a PrintJob is created, since its constructor begins
 * painting. The text helpers work by setting the surface's CurrentX and CurrentY and then printing
 * there. The event heading is built from the shared results values, which must hold the event by
 * then.
 */
#include "printing/PrintFrame.h"

#include "core/CurrentPrinter.h"
#include "core/Rounding.h"
#include "results/ResultsContext.h"

#include <QDate>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

bool IsPrinterInstalled() {
    return true;
}

QPrinter& ReadyPrinter() {
    QPrinter& printer = CurrentPrinter();
    // Only a native printer with no installed printer behind it is turned into a PDF writer; an
    // output format already changed is kept.
    if (printer.outputFormat() == QPrinter::NativeFormat &&
        QPrinterInfo::availablePrinterNames().isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
    }
    return printer;
}

QSizeF PrinterPageTwips() {
    const QRectF page = ReadyPrinter().pageLayout().paintRect(QPageLayout::Point);
    // A point is 20 twips, so 72 points, one inch, become 1440.
    return page.size() * 20;
}

void SetPrinterPage(bool landscape) {
    QPrinter& printer = ReadyPrinter();
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

PrintJob::PrintJob(int zoomPercent) : m_painter(std::make_unique<QPainter>()) {
    QPrinter& printer = ReadyPrinter();
    // The surface exists only if painting could begin, and that is what Started reports. Surface
    // dereferences it, so callers must check Started first.
    if (m_painter->begin(&printer))
        m_surface = std::make_unique<PrinterSurface>(printer, *m_painter, zoomPercent);
}

PrintJob::~PrintJob() {
    End();
}

void PrintJob::End() {
    // The destructor calls End again after an explicit End, so a painter already finished is left
    // alone.
    if (m_painter->isActive())
        m_painter->end();
}

int Twips(double value) {
    return int(RoundHalfEven(value));
}

void SetLineWidth(PrintSurface& target, int width) {
    // At 3 twips a pixel a width of 1 becomes 2 pixels, at 2 twips a pixel 3 pixels: 6 twips both
    // times.
    target.DrawWidth = target.IsPrinter() ? Twips(width * 6 / target.TwipsPerPixelX()) : width;
}

void PrintRightAligned(PrintSurface& target, double rightX, double y, const QString& text) {
    target.CurrentX = rightX - target.TextWidth(text);
    target.CurrentY = y;
    target.Print(text);
}

void PrintAt(PrintSurface& target, double leftX, double y, const QString& text) {
    target.CurrentX = leftX;
    target.CurrentY = y;
    target.Print(text);
}

int GetPrintWidth(const PrintSurface& target) {
    return Twips(target.ScaleWidth());
}

QString GetDealerName(int boardNo) {
    static const char* const kDealers[] = {"North", "East", "South", "West"};
    // The second remainder keeps the index within 0 to 3 for boards below 1 too: board 5 gives 0,
    // North, and board 0 gives 3, West.
    return QString::fromLatin1(kDealers[((boardNo - 1) % 4 + 4) % 4]);
}

QString FormatPrintDate(const QString& isoDate) {
    return QLocale().toString(QDate::fromString(isoDate.left(10), Qt::ISODate),
                              QStringLiteral("d MMM yyyy"));
}

QString EventHeadingLine() {
    return gEventDescription + QStringLiteral(", ") + FormatPrintDate(gEventDate);
}

void PrintEventHeading(PrintSurface& target, double x, double y, int fontSize, bool bold) {
    target.SetFontName(QStringLiteral("Arial"));
    target.SetBold(bold);
    target.SetFontSize(fontSize);
    target.CurrentX = x;
    target.CurrentY = y;
    target.Print(EventHeadingLine());
}
