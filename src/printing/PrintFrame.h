// What every printout shares: the printer the program prints on (a PDF file counts as an
// installed printer), a print job on it, and the small drawing helpers of the printouts.
#pragma once

#include "platform/PrintSurface.h"

#include <QString>
#include <memory>

class QPainter;
class QPrinter;

// True when the system has a printer; printing to a PDF file is always offered, so there is.
bool IsPrinterInstalled();
// The current printer, made ready to print: with no real printer it writes a PDF file.
QPrinter& ReadyPrinter();
// The printable area of the current printer's page, in twips.
QSizeF PrinterPageTwips();
// Portrait (or landscape) A4 on the current printer.
void SetPrinterPage(bool landscape);

// One print job on the current printer, everything drawn scaled by zoom (percent); Started is
// false when the printer cannot be opened.
class PrintJob {
public:
    explicit PrintJob(int zoomPercent = 100);
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;
    bool Started() const { return bool(m_surface); }
    PrintSurface& Surface() { return *m_surface; }
    void End();

private:
    std::unique_ptr<QPainter> m_painter;
    std::unique_ptr<PrinterSurface> m_surface;
};

// Positions computed in twips become whole twips, halves to even.
int Twips(double value);

// The line width in pixels of the surface; on a printer the width counts in sixths of a
// twip-pixel, so that a rule has the same thickness on any printer.
void SetLineWidth(PrintSurface& target, int width);
// Prints the text so that it ends at rightX.
void PrintRightAligned(PrintSurface& target, double rightX, double y, const QString& text);
// Prints the text from leftX at y.
void PrintAt(PrintSurface& target, double leftX, double y, const QString& text);
int GetPrintWidth(const PrintSurface& target);
QString GetDealerName(int boardNo);
// The description and date line heading the result printouts.
QString EventHeadingLine();
// Prints that line at (x, y) in Arial of the size given.
void PrintEventHeading(PrintSurface& target, double x, double y, int fontSize, bool bold);
// A date stored as ISO text, as "d mmm yyyy".
QString FormatPrintDate(const QString& isoDate);
