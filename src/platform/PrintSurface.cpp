/*
 * Turns text, lines and boxes placed in twips into drawing calls that each kind of surface carries
 * out its own way. The base part holds the font and the current position, measures text and moves
 * the position on; the surfaces below either paint through a QPainter scaled from twips to device
 * dots or add an item to a list. Font, DrawWidth and DrawStyle are read at the moment of drawing,
 * so they must be set before the call they are meant for.
 */
#include "platform/PrintSurface.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPrinter>
#include <cmath>

void PrintSurface::SetPageSize(double width, double height) {
    m_pageWidth = width;
    m_pageHeight = height;
}

void PrintSurface::SetFontName(const QString& name) {
    m_fontName = name;
}
void PrintSurface::SetFontSize(double points) {
    m_fontSize = points;
}
void PrintSurface::SetBold(bool bold) {
    m_bold = bold;
}

// The font is sized in twips as pixels, so that its measures are twips on every device.
QFont PrintSurface::CurrentFont() const {
    QFont font(m_fontName);
    // A point is 20 twips, so 10 points give a pixel size of 200. The floor of 1 is there because
    // Qt refuses a pixel size of zero or less.
    font.setPixelSize(std::max(1, int(std::lround(m_fontSize * 20))));
    font.setBold(m_bold);
    // Hinting would round glyph widths to the device's pixels, and text measured here would no
    // longer match what is painted at another scale.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

double PrintSurface::TextWidth(const QString& text) const {
    return QFontMetricsF(CurrentFont()).horizontalAdvance(text);
}

double PrintSurface::TextHeight(const QString&) const {
    return QFontMetricsF(CurrentFont()).height();
}

// The position returns to the left edge, 0, not to where the text began. Empty text draws nothing
// but still moves down one line.
void PrintSurface::Print(const QString& text) {
    if (!text.isEmpty())
        DrawText(CurrentX, CurrentY, text, CurrentFont());
    CurrentX = 0;
    CurrentY += TextHeight();
}

void PrintSurface::PrintOn(const QString& text) {
    if (!text.isEmpty())
        DrawText(CurrentX, CurrentY, text, CurrentFont());
    CurrentX += TextWidth(text);
}

void PrintSurface::Line(double x1, double y1, double x2, double y2) {
    DrawLine(x1, y1, x2, y2);
    CurrentX = x2;
    CurrentY = y2;
}

void PrintSurface::FillBox(double x, double y, double width, double height) {
    DrawBox(x, y, width, height);
}

PainterSurface::PainterSurface(QPainter& painter, double dotsPerInch, int zoomPercent)
    : m_painter(painter), m_dpi(dotsPerInch) {
    // At 96 dots per inch and 100 percent this is 96 / 1440, so 15 twips make one pixel; at 200
    // percent, 7.5 do. The scale is multiplied into the painter's present transform, so a second
    // surface on the same painter would shrink its drawing again.
    const double scale = dotsPerInch / 1440.0 * zoomPercent / 100.0;
    m_painter.scale(scale, scale);
    m_painter.setRenderHint(QPainter::Antialiasing, false);
}

void PainterSurface::DrawText(double x, double y, const QString& text, const QFont& font) {
    m_painter.setFont(font);
    m_painter.setPen(Qt::black);
    // QPainter places text by its baseline while y is the top of the line, hence the added ascent.
    m_painter.drawText(QPointF(x, y + QFontMetricsF(font).ascent()), text);
}

void PainterSurface::DrawLine(double x1, double y1, double x2, double y2) {
    QPen pen(Qt::black);
    // The pen is scaled like everything else, so its width is given in twips: a DrawWidth of 2 at
    // 96 dots per inch is 30 twips, which is 2 pixels again at 100 percent.
    pen.setWidthF(std::max(1, DrawWidth) * TwipsPerPixelX());
    pen.setStyle(DrawStyle == 1 ? Qt::DashLine : Qt::SolidLine);
    m_painter.setPen(pen);
    m_painter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void PainterSurface::DrawBox(double x, double y, double width, double height) {
    m_painter.fillRect(QRectF(x, y, width, height), Qt::black);
}

PrinterSurface::PrinterSurface(QPrinter& printer, QPainter& painter, int zoomPercent)
    : PainterSurface(painter, printer.resolution(), zoomPercent), m_printer(printer) {
    const QRectF page = printer.pageLayout().paintRect(QPageLayout::Point);
    // From points to twips; the zoom does not change the page size that layouts see.
    SetPageSize(page.width() * 20, page.height() * 20);
}

void PrinterSurface::NewPage() {
    m_printer.newPage();
    CurrentX = 0;
    CurrentY = 0;
}

void PrinterSurface::EndDoc() {
    m_painter.end();
}

PictureSurface::PictureSurface(QPixmap& picture, QPainter& painter)
    : PainterSurface(painter, 96), m_picture(picture) {}

void PictureSurface::Cls() {
    // The fill is measured in the picture's pixels, so the twips scale is lifted for it and must
    // be restored, or later drawing would come out far too large.
    m_painter.save();
    m_painter.resetTransform();
    m_painter.fillRect(QRect(QPoint(0, 0), m_picture.size()), Qt::white);
    m_painter.restore();
    CurrentX = 0;
    CurrentY = 0;
}

RecordingSurface::RecordingSurface(bool printer, double twipsPerPixel)
    : m_printer(printer), m_twipsPerPixel(twipsPerPixel) {
    SetPageSize(11906 - 2 * 340, 16838 - 2 * 340);  // A4 with a printer's usual margins
}

void RecordingSurface::NewPage() {
    ++pages;
    CurrentX = 0;
    CurrentY = 0;
}

// Clearing the items leaves pointers from Find, FindAll and TextsOnPage dangling; endDocs keeps
// its count.
void RecordingSurface::Cls() {
    items.clear();
    pages = 1;
    CurrentX = 0;
    CurrentY = 0;
}

void RecordingSurface::DrawText(double x, double y, const QString& text, const QFont&) {
    Item item;
    item.page = pages;
    item.isText = true;
    item.text = text;
    item.x = x;
    item.y = y;
    // The size is noted in points from the settings, since the font passed in carries it in twips.
    item.font = FontName();
    item.size = FontSize();
    item.bold = Bold();
    items.push_back(item);
}

void RecordingSurface::DrawLine(double x1, double y1, double x2, double y2) {
    Item item;
    item.page = pages;
    item.x = x1;
    item.y = y1;
    item.x2 = x2;
    item.y2 = y2;
    item.width = DrawWidth;
    item.style = DrawStyle;
    items.push_back(item);
}

void RecordingSurface::DrawBox(double x, double y, double width, double height) {
    Item item;
    item.page = pages;
    item.isBox = true;
    item.x = x;
    item.y = y;
    // The far corner is stored, not the extent: x 100 with width 50 gives x2 150.
    item.x2 = x + width;
    item.y2 = y + height;
    items.push_back(item);
}

const RecordingSurface::Item* RecordingSurface::Find(const QString& text) const {
    for (const Item& item : items) {
        if (item.isText && item.text.trimmed() == text.trimmed())
            return &item;
    }
    return nullptr;
}

std::vector<const RecordingSurface::Item*> RecordingSurface::FindAll(const QString& text) const {
    std::vector<const Item*> found;
    for (const Item& item : items) {
        if (item.isText && item.text.trimmed() == text.trimmed())
            found.push_back(&item);
    }
    return found;
}

std::vector<const RecordingSurface::Item*> RecordingSurface::TextsOnPage(int page) const {
    std::vector<const Item*> found;
    for (const Item& item : items) {
        if (item.isText && item.page == page)
            found.push_back(&item);
    }
    return found;
}
