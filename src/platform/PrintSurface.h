// The drawing surface every printout draws on, measured in twips (1440 to the inch) from the
// top-left corner of the page: one kind paints through QPainter (the preview's picture, a
// printer or a PDF file), another only records what was drawn where, for tests. Text is
// measured the same way on every surface, so the preview and the paper lay out alike.
#pragma once

#include <QFont>
#include <QString>
#include <vector>

class QPainter;
class QPrinter;
class QPixmap;

class PrintSurface {
public:
    virtual ~PrintSurface() = default;

    // The page the printout is laid out on (the printer's printable area), in twips.
    double ScaleWidth() const { return m_pageWidth; }
    double ScaleHeight() const { return m_pageHeight; }
    void SetPageSize(double width, double height);

    double CurrentX = 0;
    double CurrentY = 0;
    int DrawWidth = 1;  // in pixels of the surface
    int DrawStyle = 0;  // 0 solid, 1 dashed

    void SetFontName(const QString& name);
    void SetFontSize(double points);
    void SetBold(bool bold);
    QString FontName() const { return m_fontName; }
    double FontSize() const { return m_fontSize; }
    bool Bold() const { return m_bold; }

    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text = QStringLiteral("X")) const;

    // Draws the text at the current position, then moves to the start of the next line.
    void Print(const QString& text);
    // Draws the text at the current position and stays on the line, after the text.
    void PrintOn(const QString& text);
    // A line in the current width and style; the position ends at (x2, y2).
    void Line(double x1, double y1, double x2, double y2);
    // A black rectangle, filled: the modules of a printed code.
    void FillBox(double x, double y, double width, double height);

    virtual bool IsPrinter() const { return false; }
    // Twips per pixel across the surface.
    virtual double TwipsPerPixelX() const = 0;
    virtual void NewPage() {}
    virtual void EndDoc() {}
    virtual void Cls() {}

protected:
    QFont CurrentFont() const;
    virtual void DrawText(double x, double y, const QString& text, const QFont& font) = 0;
    virtual void DrawLine(double x1, double y1, double x2, double y2) = 0;
    virtual void DrawBox(double x, double y, double width, double height) = 0;

private:
    double m_pageWidth = 0;
    double m_pageHeight = 0;
    QString m_fontName = QStringLiteral("Arial");
    double m_fontSize = 10;
    bool m_bold = false;
};

// Paints through a QPainter already begun on its device; zoom (percent) scales what is drawn.
class PainterSurface : public PrintSurface {
public:
    PainterSurface(QPainter& painter, double dotsPerInch, int zoomPercent = 100);
    double TwipsPerPixelX() const override { return 1440.0 / m_dpi; }

protected:
    void DrawText(double x, double y, const QString& text, const QFont& font) override;
    void DrawLine(double x1, double y1, double x2, double y2) override;
    void DrawBox(double x, double y, double width, double height) override;
    QPainter& m_painter;

private:
    double m_dpi;
};

// A print job on a printer (or a PDF file): pages and the end of the document.
class PrinterSurface : public PainterSurface {
public:
    PrinterSurface(QPrinter& printer, QPainter& painter, int zoomPercent = 100);
    bool IsPrinter() const override { return true; }
    void NewPage() override;
    void EndDoc() override;

private:
    QPrinter& m_printer;
};

// The preview's picture: keeps its drawing, and Cls makes it white again.
class PictureSurface : public PainterSurface {
public:
    PictureSurface(QPixmap& picture, QPainter& painter);
    void Cls() override;

private:
    QPixmap& m_picture;
};

// Measures text and draws nothing: for layouts decided before a print job starts.
class MeasuringSurface : public PrintSurface {
public:
    double TwipsPerPixelX() const override { return 1; }

protected:
    void DrawText(double, double, const QString&, const QFont&) override {}
    void DrawLine(double, double, double, double) override {}
    void DrawBox(double, double, double, double) override {}
};

// Notes every text and line with its page, for tests of where things were drawn.
class RecordingSurface : public PrintSurface {
public:
    struct Item {
        int page = 1;
        bool isText = false;
        bool isBox = false;  // a filled box from (x, y) to (x2, y2)
        QString text;
        double x = 0, y = 0, x2 = 0, y2 = 0;
        QString font;
        double size = 0;
        bool bold = false;
        int width = 0;
        int style = 0;
    };
    explicit RecordingSurface(bool printer = false, double twipsPerPixel = 15);

    bool IsPrinter() const override { return m_printer; }
    double TwipsPerPixelX() const override { return m_twipsPerPixel; }
    void NewPage() override;
    void EndDoc() override { ++endDocs; }
    void Cls() override;

    std::vector<Item> items;
    int pages = 1;
    int endDocs = 0;

    // The first text item equal to text, blanks around either aside, or nullptr.
    const Item* Find(const QString& text) const;
    std::vector<const Item*> FindAll(const QString& text) const;
    std::vector<const Item*> TextsOnPage(int page) const;

protected:
    void DrawText(double x, double y, const QString& text, const QFont& font) override;
    void DrawLine(double x1, double y1, double x2, double y2) override;
    void DrawBox(double x, double y, double width, double height) override;

private:
    bool m_printer;
    double m_twipsPerPixel;
};
