/*
 * Builds each suit symbol as a vector path scaled from its centre and half its height, then fills
 * it in one of two colours. drawSuit joins the two steps: it asks suitColour for the brush and
 * suitPath for the outline. The path is built anew on each call, and no state is kept between
 * calls.
 */
#include "SuitShapes.h"

#include <QPainter>

namespace {
const QColor kRed(200, 24, 40);
const QColor kBlack(25, 25, 30);
}  // namespace

QPainterPath suitPath(Suit suit, QPointF centre, double size) {
    const double s = size / 2.0;
    QPainterPath path;
    // The two lobes of a heart or spade overlap; under the default odd-even rule their common part
    // would count as outside and leave a hole.
    path.setFillRule(Qt::WindingFill);
    switch (suit) {
        case Suit::Diamond:
            path.moveTo(centre.x(), centre.y() - s);
            path.lineTo(centre.x() + s * 0.72, centre.y());
            path.lineTo(centre.x(), centre.y() + s);
            path.lineTo(centre.x() - s * 0.72, centre.y());
            path.closeSubpath();
            break;
        case Suit::Heart: {
            // For size 100, s is 50 and r is 26: the lobes reach about 47 above the centre and the
            // tip 50 below it, with a width of nearly 100.
            const double r = s * 0.52;
            path.addEllipse(QPointF(centre.x() - r * 0.92, centre.y() - s * 0.42), r, r);
            path.addEllipse(QPointF(centre.x() + r * 0.92, centre.y() - s * 0.42), r, r);
            QPainterPath point;
            point.moveTo(centre.x() - r * 1.88, centre.y() - s * 0.25);
            point.lineTo(centre.x() + r * 1.88, centre.y() - s * 0.25);
            point.lineTo(centre.x(), centre.y() + s);
            point.closeSubpath();
            path = path.united(point);
            break;
        }
        case Suit::Spade: {
            const double r = s * 0.48;
            path.addEllipse(QPointF(centre.x() - r * 0.95, centre.y() + s * 0.18), r, r);
            path.addEllipse(QPointF(centre.x() + r * 0.95, centre.y() + s * 0.18), r, r);
            QPainterPath point;
            point.moveTo(centre.x() - r * 1.9, centre.y() + s * 0.05);
            point.lineTo(centre.x() + r * 1.9, centre.y() + s * 0.05);
            point.lineTo(centre.x(), centre.y() - s);
            point.closeSubpath();
            path = path.united(point);
            QPainterPath stem;
            // The stem's tip starts inside the overlap of the lobes, so the union has one
            // connected outline.
            stem.moveTo(centre.x(), centre.y() + s * 0.2);
            stem.lineTo(centre.x() + s * 0.3, centre.y() + s);
            stem.lineTo(centre.x() - s * 0.3, centre.y() + s);
            stem.closeSubpath();
            path = path.united(stem);
            break;
        }
        case Suit::Club: {
            const double r = s * 0.4;
            path.addEllipse(QPointF(centre.x(), centre.y() - s * 0.52), r, r);
            path.addEllipse(QPointF(centre.x() - s * 0.48, centre.y() + s * 0.1), r, r);
            path.addEllipse(QPointF(centre.x() + s * 0.48, centre.y() + s * 0.1), r, r);
            QPainterPath stem;
            stem.moveTo(centre.x(), centre.y() - s * 0.1);
            stem.lineTo(centre.x() + s * 0.3, centre.y() + s);
            stem.lineTo(centre.x() - s * 0.3, centre.y() + s);
            stem.closeSubpath();
            path = path.united(stem);
            break;
        }
    }
    return path;
}

QColor suitColour(Suit suit) {
    // A suit added to the enum would come out black here and needs its own case in suitPath, which
    // otherwise returns an empty path.
    return suit == Suit::Heart || suit == Suit::Diamond ? kRed : kBlack;
}

void drawSuit(QPainter& p, Suit suit, QPointF centre, double size) {
    // An outline would make the symbol larger than its size. The painter's pen and brush are not
    // restored afterwards.
    p.setPen(Qt::NoPen);
    p.setBrush(suitColour(suit));
    p.drawPath(suitPath(suit, centre, size));
}
