// Table cards: the card on each table that lists, round by round, the pairs sitting North/South
// and East/West and the boards they play, with optional notes on shared boards and on where
// the pairs go next; four cards to a portrait page or three to a landscape one, and the
// movement's description on the back of the sheets.
#pragma once

#include "movements/MovementPrintHooks.h"

#include <QSizeF>
#include <QString>

class PrintSurface;

// The page's cards: how many stand down the page, their height and half the portrait width.
struct TableCardPage {
    bool landscape = false;
    int cardsDown = 2;
    int cardHeight = 0;
    int halfWidth = 0;
};

int GetTableCardHeight(int rounds);
// Decides the page from the printable areas of A4 portrait and landscape, in twips.
TableCardPage SetTableCardPage(int cardHeight, const QSizeF& portrait, const QSizeF& landscape);
int GetSharingTable(const MovementArray& m, int round, int table);
QString TableCardSizeLine(const TableCardsRequest& request);

struct TableCardChoices {
    bool instructions = false;
    bool sharing = false;
    int singleTable = 0;  // 0: every table
};
// Draws the cards; the number of pages drawn.
int DrawTableCards(const TableCardsRequest& request, const TableCardChoices& choices,
                   const TableCardPage& page, PrintSurface& target);
// The description in every slot of pages pages.
void DrawCardBacks(const QString& description, int pages, const TableCardPage& page,
                   PrintSurface& target);
