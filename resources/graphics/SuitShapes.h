// The four suit symbols as shapes, shared by the build-time tools that draw the program's
// pictures and its icon.
#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>

class QPainter;

enum class Suit { Spade, Heart, Diamond, Club };

// A suit symbol of height `size` centred on `centre`.
QPainterPath suitPath(Suit suit, QPointF centre, double size);
// Red for hearts and diamonds, near-black for spades and clubs.
QColor suitColour(Suit suit);
// The symbol filled in its colour, without an outline.
void drawSuit(QPainter& p, Suit suit, QPointF centre, double size);
