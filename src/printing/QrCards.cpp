/*
 * Encodes texts as QR codes and draws them as cards, four bands to a page. DrawQrCards deals out
 * the bands and starts new pages, drawCard lays out one card, and DrawQrCode paints the modules
 * that QrModules gets from libqrencode. The size of one module travels back from DrawQrCode to
 * drawCard, which uses it to place the text clear of the code.
 */
#include "printing/QrCards.h"

#include "printing/PrintFrame.h"

#include <qrencode.h>

#include <memory>

namespace {
constexpr int kCardsPerPage = 4;
constexpr double kCodeSide = 3300;  // twips: near six centimetres, read from across a table
constexpr double kMargin = 200;
// The blank the readers need around a code, in modules.
constexpr int kQuietModules = 4;
const QString kFont = QStringLiteral("Arial");

// One card in the band of the page from top, its height given.
void drawCard(const QString& title, const QrCard& card, double top, double height,
              PrintSurface& target) {
    const double width = target.ScaleWidth();
    target.DrawWidth = 1;
    target.DrawStyle = 1;  // where to cut
    target.Line(0, top + height, width, top + height);
    target.DrawStyle = 0;
    const double codeLeft = kMargin;
    // Centres the code in its band: in a band 4000 high it starts 350 below the top.
    const double codeTop = top + (height - kCodeSide) / 2;
    const double side = DrawQrCode(target, codeLeft, codeTop, kCodeSide, card.text);
    // The code's width leaves out its blank margins, so the text must clear four modules on each
    // side and two more. With 33 modules a side is 100 twips: the dark area runs from 600 to 3900
    // and the text starts at 4500.
    const double textLeft = codeLeft + kCodeSide + (2 * kQuietModules + 2) * side;
    target.SetFontName(kFont);
    target.SetFontSize(9);
    target.SetBold(false);
    PrintAt(target, textLeft, codeTop, title);
    target.SetFontSize(40);
    target.SetBold(true);
    PrintAt(target, textLeft, codeTop + 300, card.caption);
    // The height has to be read while the caption's large font is still set, or the first note
    // would overlap the caption.
    double y = codeTop + 300 + target.TextHeight();
    target.SetFontSize(16);
    target.SetBold(false);
    for (const QString& note : card.notes) {
        PrintAt(target, textLeft, y, note);
        y += target.TextHeight();
    }
    // For a phone that cannot scan: what the code says, to type.
    target.SetFontSize(9);
    PrintAt(target, textLeft, y + 100, card.text);
}
}  // namespace

std::vector<std::vector<bool>> QrModules(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // Version 0 lets the library take the smallest code that holds the text at error correction
    // level M. The pointer frees the code on each way out.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString8bit(bytes.constData(), 0, QR_ECLEVEL_M), QRcode_free);
    std::vector<std::vector<bool>> modules;
    if (!code) {
        return modules;
    }
    for (int row = 0; row < code->width; ++row) {
        std::vector<bool> line;
        for (int col = 0; col < code->width; ++col) {
            // Only the lowest bit of a module's byte tells dark from light; the other bits carry
            // the library's own marks.
            line.push_back((code->data[row * code->width + col] & 1) != 0);
        }
        modules.push_back(line);
    }
    return modules;
}

double DrawQrCode(PrintSurface& target, double left, double top, double width,
                  const QString& text) {
    const auto modules = QrModules(text);
    if (modules.empty()) {
        return 0;
    }
    const double side = width / double(modules.size());
    const double codeLeft = left + kQuietModules * side;
    for (size_t row = 0; row < modules.size(); ++row) {
        // Each run of dark modules as one box, so that no seam shows between them.
        for (size_t col = 0; col < modules[row].size();) {
            size_t end = col;
            while (end < modules[row].size() && modules[row][end]) {
                ++end;
            }
            if (end > col) {
                target.FillBox(codeLeft + col * side, top + row * side, (end - col) * side, side);
            }
            // The module at end is light or past the row, so it can be skipped. For dark, dark,
            // dark, light, dark the first box covers columns 0 to 2 and the search goes on at
            // column 4.
            col = end + 1;
        }
    }
    return side;
}

int DrawQrCards(const QString& title, const std::vector<QrCard>& cards, PrintSurface& target) {
    const double band = target.ScaleHeight() / kCardsPerPage;
    int pages = 0;
    for (size_t i = 0; i < cards.size(); ++i) {
        const int slot = int(i % kCardsPerPage);
        // Card 4, the fifth, gets slot 0 again and opens page 2. The first card opens no new page,
        // so no blank sheet comes out first, and an empty list gives 0 pages.
        if (slot == 0) {
            if (pages > 0) {
                target.NewPage();
            }
            ++pages;
        }
        drawCard(title, cards[i], slot * band, band, target);
    }
    return pages;
}
