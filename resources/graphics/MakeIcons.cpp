// Draws the program's icon at build time, at each size of the desktop's icon theme, so that the
// menu entry shows a picture of our own making. Usage: MakeIcons <output folder> <size>...;
// each size N is written to <output folder>/NxN/apps/velloscribe.png.
#include "SuitShapes.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <cstdio>

namespace {
// The icon is drawn on a 256-unit square and scaled to each size.
constexpr double kUnits = 256;
// Below this size two cards turn to mush: one larger card stays readable.
constexpr int kSmallestFan = 32;

void drawTile(QPainter& p) {
    const QRectF tile(12, 12, kUnits - 24, kUnits - 24);
    QRadialGradient baize(tile.center() - QPointF(0, 30), kUnits * 0.75);
    baize.setColorAt(0, QColor(52, 150, 94));
    baize.setColorAt(1, QColor(14, 78, 44));
    p.setPen(QPen(QColor(10, 58, 32), 6));
    p.setBrush(baize);
    p.drawRoundedRect(tile, 44, 44);
}

// A card standing on `bottom`, turned by `angle` degrees, with its suit large in the middle.
void drawCard(QPainter& p, QPointF bottom, double angle, QSizeF size, Suit suit) {
    p.save();
    p.translate(bottom);
    p.rotate(angle);
    const QRectF card(-size.width() / 2, -size.height(), size.width(), size.height());
    p.setPen(QPen(QColor(110, 110, 110), 4));
    p.setBrush(QColor(252, 252, 248));
    p.drawRoundedRect(card, size.width() * 0.12, size.width() * 0.12);
    drawSuit(p, suit, card.center(), size.width() * 0.7);
    p.restore();
}

QImage icon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / kUnits, size / kUnits);
    drawTile(p);
    if (size < kSmallestFan) {
        drawCard(p, QPointF(128, 214), 0, QSizeF(120, 172), Suit::Heart);
    } else {
        drawCard(p, QPointF(112, 222), -16, QSizeF(100, 144), Suit::Spade);
        drawCard(p, QPointF(150, 222), 12, QSizeF(100, 144), Suit::Heart);
    }
    return image;
}
}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: MakeIcons <output folder> <size>...\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (int i = 2; i < argc; ++i) {
        const int size = QByteArray(argv[i]).toInt();
        const QString folder = out.filePath(QStringLiteral("%1x%1/apps").arg(size));
        if (size <= 0 || !QDir().mkpath(folder) ||
            !icon(size).save(QDir(folder).filePath(QStringLiteral("velloscribe.png")), "PNG")) {
            std::fprintf(stderr, "MakeIcons: could not write the %s pixel icon\n", argv[i]);
            return 1;
        }
    }
    return 0;
}
