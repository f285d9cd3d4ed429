// Draws the main window's front pictures and the event list's check mark at build time, so that
// the program ships only pictures of its own making. Usage: MakeFrontPictures <output folder>.
#include "SuitShapes.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>

namespace {
// Paints five 420 by 250 pictures and one 16 by 16 tick in memory and saves them into one folder.
// Each picture function makes its own QImage, covers it with a background, paints from back to
// front and returns it; main encodes the results one after another. Suit symbols come from
// drawSuit, which leaves the painter without a pen and with the suit's colour as brush, so pen and
// brush are set again before each further shape.
constexpr int kWidth = 420;
constexpr int kHeight = 250;
void fillBaize(QPainter& p)
{
    // The radius of 294 exceeds the 244 or so pixels from centre to corner, so even the corners
    // stop short of the darkest green.
    QRadialGradient baize(QPointF(kWidth / 2.0, kHeight / 2.0), kWidth * 0.7);
    baize.setColorAt(0, QColor(46, 139, 87));
    baize.setColorAt(1, QColor(16, 82, 48));
    p.fillRect(0, 0, kWidth, kHeight, baize);
}

// A playing card face showing a suit, rotated about its bottom centre.
void drawCard(QPainter& p, QPointF bottom, double angle, Suit suit, double scale = 1.0)
{
    // Saving keeps the pen, brush and transform of the caller, who can then place card after card
    // in unturned coordinates.
    p.save();
    p.translate(bottom);
    p.rotate(angle);
    // The pivot is the origin and up is negative y. At scale 1 the card spans y from -110 to -18,
    // so its lower edge stays 18 units from the pivot.
    const QRectF card(-32 * scale, -110 * scale, 64 * scale, 92 * scale);
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.setBrush(QColor(252, 252, 248));
    p.drawRoundedRect(card, 6 * scale, 6 * scale);
    drawSuit(p, suit, card.topLeft() + QPointF(13 * scale, 15 * scale), 14 * scale);
    drawSuit(p, suit, card.center(), 34 * scale);
    p.restore();
}

QImage suitsPicture()
{
    // A new QImage holds undefined pixels, so the background must cover the full area before
    // anything else is drawn.
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    fillBaize(p);
    const Suit suits[] = {Suit::Spade, Suit::Heart, Suit::Diamond, Suit::Club};
    for (int i = 0; i < 4; ++i) {
        // The centres fall at x = 72, 164, 256 and 348, which leaves 72 on either side.
        const QPointF centre(72 + i * 92, kHeight / 2.0);
        p.setBrush(QColor(252, 252, 248));
        p.setPen(QPen(QColor(210, 200, 160), 3));
        p.drawEllipse(centre, 40, 40);
        drawSuit(p, suits[i], centre, 46);
    }
    return image;
}

QImage fanPicture()
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0, QColor(236, 246, 236));
    sky.setColorAt(1, QColor(176, 214, 180));
    p.fillRect(0, 0, kWidth, kHeight, sky);
    const Suit order[] = {Suit::Spade, Suit::Heart, Suit::Club, Suit::Diamond};
    for (int i = 0; i < 13; ++i) {
        // The angles run from -48 to 48 degrees, with card 6 upright, around one shared pivot.
        // Later cards lie over earlier ones, and the order of suits alternates black and red so
        // that neighbours differ.
        drawCard(p, QPointF(kWidth / 2.0, kHeight - 40), -48 + i * 8, order[i % 4], 1.1);
    }
    return image;
}

QImage tablePicture()
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(0, 0, kWidth, kHeight, QColor(222, 206, 170));
    const QRectF table(kWidth / 2.0 - 95, kHeight / 2.0 - 95, 190, 190);
    p.setPen(QPen(QColor(90, 58, 28), 6));
    QRadialGradient cloth(table.center(), 120);
    cloth.setColorAt(0, QColor(46, 139, 87));
    cloth.setColorAt(1, QColor(22, 96, 56));
    p.setBrush(cloth);
    p.drawRect(table);
    const Suit suits[] = {Suit::Spade, Suit::Heart, Suit::Diamond, Suit::Club};
    for (int seat = 0; seat < 4; ++seat) {
        p.save();
        p.translate(table.center());
        // Translating before rotating makes the table's centre the pivot, so a hand laid out along
        // the lower side is turned to each side in turn.
        p.rotate(seat * 90);
        for (int c = 0; c < 5; ++c) {
            // A card is about 27 wide here and the step is 12, so the five overlap. Seat 1 shows
            // Heart, Diamond, Club, Spade, Heart.
            drawCard(p, QPointF(-24 + c * 12, 90), 0, suits[(seat + c) % 4], 0.42);
        }
        p.restore();
    }
    // The trick in the middle.
    for (int seat = 0; seat < 4; ++seat) {
        p.save();
        p.translate(table.center());
        p.rotate(seat * 90 + 8);
        // Before turning, these cards lie about 4 to 38 units below the centre, clear of the
        // hands, which begin near 44.
        drawCard(p, QPointF(0, 44), 0, suits[seat], 0.36);
        p.restore();
    }
    return image;
}

QImage biddingPicture()
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient wood(0, 0, kWidth, kHeight);
    wood.setColorAt(0, QColor(120, 78, 44));
    wood.setColorAt(1, QColor(84, 52, 28));
    p.fillRect(0, 0, kWidth, kHeight, wood);
    const Suit suits[] = {Suit::Club, Suit::Diamond, Suit::Heart, Suit::Spade};
    for (int level = 0; level < 4; ++level) {
        for (int s = 0; s < 4; ++s) {
            // Columns start at x = 28, 122, 216 and 310; the last ends at 392, so both side
            // margins are 28.
            const QRectF card(28 + s * 94, 18 + level * 56, 82, 48);
            p.setPen(QPen(QColor(60, 60, 60), 1));
            p.setBrush(QColor(250, 250, 245));
            p.drawRoundedRect(card, 5, 5);
            // The level counts from 0, so the inclusive bound gives one to four dots; the fourth
            // sits 39 below the top of a card 48 high.
            for (int pip = 0; pip <= level; ++pip) {
                p.setBrush(QColor(30, 30, 30));
                p.setPen(Qt::NoPen);
                p.drawEllipse(QPointF(card.left() + 12, card.top() + 9 + pip * 10), 3.2, 3.2);
            }
            drawSuit(p, suits[s], card.center() + QPointF(10, 0), 30);
        }
    }
    return image;
}

QImage compassPicture()
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    fillBaize(p);
    const QPointF centre(kWidth / 2.0, kHeight / 2.0);
    p.setPen(QPen(QColor(240, 230, 190), 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 108, 108);
    p.drawEllipse(centre, 70, 70);
    const Suit suits[] = {Suit::Spade, Suit::Heart, Suit::Diamond, Suit::Club};
    for (int i = 0; i < 4; ++i) {
        p.save();
        p.translate(centre);
        p.rotate(i * 90);
        QPainterPath needle;
        needle.moveTo(0, -100);
        needle.lineTo(14, 0);
        needle.lineTo(0, 14);
        needle.lineTo(-14, 0);
        needle.closeSubpath();
        p.setPen(Qt::NoPen);
        // Even turns are the vertical needles and odd ones the horizontal, so opposite needles
        // share a colour.
        p.setBrush(i % 2 == 0 ? QColor(250, 248, 235) : QColor(214, 190, 120));
        p.drawPath(needle);
        p.restore();
        // With the transform restored, the symbols stay upright. The angle runs clockwise from the
        // top, hence sine for x and minus cosine for y: i = 0 gives 45 degrees, about (272, 63).
        // Discs of radius 17 at distance 88 fit between the circles of 70 and 108.
        const double angle = (i * 90 + 45) * M_PI / 180.0;
        const QPointF at(centre.x() + std::sin(angle) * 88, centre.y() - std::cos(angle) * 88);
        p.setBrush(QColor(252, 252, 248));
        p.setPen(Qt::NoPen);
        p.drawEllipse(at, 17, 17);
        drawSuit(p, suits[i], at, 20);
    }
    return image;
}

// The event list's mark of an event whose results are up to date: a green tick on white.
QImage checkMark()
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 140, 40), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath tick;
    tick.moveTo(2.5, 8.5);
    tick.lineTo(6.5, 12.5);
    tick.lineTo(13.5, 3.5);
    // No brush has been set, so the open path is only stroked and not filled as a triangle.
    p.drawPath(tick);
    return image;
}
}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeFrontPictures <output folder>\n");
        return 2;
    }
    // This has to precede the QGuiApplication, whose constructor picks the platform plugin;
    // "offscreen" lets the build run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // An existing folder also counts as success, so the tool can be run again over its earlier
    // output.
    if (!QDir().mkpath(out.path())) {
        return 1;
    }
    // Qt writes no GIF, so the picture named .gif holds PNG data; the reader goes by content.
    const bool ok = suitsPicture().save(out.filePath(QStringLiteral("f_pic1.jpg")), "JPG", 92) &&
                    biddingPicture().save(out.filePath(QStringLiteral("f_pic2.gif")), "PNG") &&
                    fanPicture().save(out.filePath(QStringLiteral("f_pic3.jpg")), "JPG", 92) &&
                    tablePicture().save(out.filePath(QStringLiteral("f_pic4.jpg")), "JPG", 92) &&
                    compassPicture().save(out.filePath(QStringLiteral("f_pic5.jpg")), "JPG", 92) &&
                    checkMark().save(out.filePath(QStringLiteral("checkmrk1.jpg")), "JPG", 95);
    // The chain stops at the first failed save; pictures written before it stay on disk although
    // the exit code is 1.
    return ok ? 0 : 1;
}
