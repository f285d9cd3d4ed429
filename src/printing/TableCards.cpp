/*
 * Draws the movement's table cards on a PrintSurface and works out beforehand how they fit the
 * page. GetTableCardHeight measures a card for the number of rounds, SetTableCardPage turns that
 * height into a portrait page of four or a landscape page of three, and DrawTableCards fills the
 * slots of that page in table order. The page count it returns is what DrawCardBacks needs to
 * print as many backs. Rounds and tables count from 1. The height calculation repeats the fonts
 * and line gaps of DrawTableCard, so a change to one belongs in the other too.
 */
#include "printing/TableCards.h"

#include "core/TextHelpers.h"
#include "printing/MovementInstructions.h"
#include "printing/PrintFrame.h"

#include <cmath>

namespace {

const QString kComic = QStringLiteral("Comic Sans MS");
const QString kTimes = QStringLiteral("Times New Roman");

struct Slot {
    double x, y;
    int column, row;
};

// Neighbouring cards touch. With halfWidth 5700 a card is 5100 wide, so the first runs from 300 to
// 5400, where the second begins; in portrait the first row ends at cardHeight, where the second
// row starts.
std::vector<Slot> FrontSlots(const TableCardPage& page) {
    const double hw = page.halfWidth, ch = page.cardHeight;
    if (page.landscape)
        return {{300, 100, 1, 1}, {hw - 300, 100, 2, 1}, {2 * hw - 900, 100, 3, 1}};
    return {{300, 100, 1, 1}, {hw - 300, 100, 2, 1}, {300, ch, 1, 2}, {hw - 300, ch, 2, 2}};
}

// The same grid as FrontSlots, moved right by 500 in landscape and 600 in portrait.
std::vector<Slot> BackSlots(const TableCardPage& page) {
    const double hw = page.halfWidth, ch = page.cardHeight;
    if (page.landscape)
        return {{800, 100, 1, 1}, {hw + 200, 100, 2, 1}, {2 * hw - 400, 100, 3, 1}};
    return {{900, 100, 1, 1}, {hw + 300, 100, 2, 1}, {900, ch, 1, 2}, {hw + 300, ch, 2, 2}};
}

void SetFont(PrintSurface& target, const QString& name, double size, bool bold) {
    target.SetFontName(name);
    target.SetFontSize(size);
    target.SetBold(bold);
}

// Left edges are drawn only in column 1 and top edges only in row 1, because elsewhere the
// neighbour's right or bottom line already stands there. The last two lines box in the table
// number at the top right.
void DrawCardFrame(PrintSurface& target, const Slot& slot, const TableCardPage& page) {
    const double x = slot.x, y = slot.y;
    const double w = page.halfWidth - 600;
    const double bottom = y + page.cardHeight - 100;
    target.DrawWidth = 1;
    target.DrawStyle = 0;
    if (slot.column == 1)
        target.Line(x, y, x, bottom);
    if (slot.row == 1)
        target.Line(x, y, x + w, y);
    target.Line(x, bottom, x + w, bottom);
    target.Line(x + w, y, x + w, bottom);
    target.Line(x + 3 * w / 5, y, x + 3 * w / 5, y + 1800);
    target.Line(x + 3 * w / 5, y + 1800, x + w, y + 1800);
}

void DrawRoundLine(PrintSurface& target, const TableCardsRequest& request,
                   const TableCardChoices& choices, double x, double y, double hw, int round,
                   int table) {
    const MovementCell& cell = request.movement.at(round, table);
    target.SetBold(false);
    PrintRightAligned(target, x + 350 + target.TextWidth(QStringLiteral("Round")) / 2, y,
                      QString::number(round));
    PrintRightAligned(target, x + hw / 5 + 350, y,
                      cell.Pair_NS ? QString::number(cell.Pair_NS) : QString());
    PrintRightAligned(target, x + 2 * hw / 5 - 40, y,
                      cell.Pair_EW ? QString::number(cell.Pair_EW) : QString());
    // Set 3 with 4 boards a round gives boards 9 to 12: (3 - 1) * 4 + 1 and 3 * 4. Set 0 leaves
    // both numbers blank.
    const int b = request.boardsPerRound;
    const int s = cell.Set_no;
    const QString first = s > 0 ? QString::number((s - 1) * b + 1) : QString();
    QString last = s > 0 ? QString::number(s * b) : QString();
    // With one board a round the first and last are the same, so only the first is shown.
    if (b == 1)
        last = QString(last.size(), QLatin1Char(' '));
    PrintRightAligned(target, x + 3 * hw / 5 - 400, y, first);
    PrintAt(target, x + (3 * hw - 900) / 5 - 200, y,
            b == 1 ? QStringLiteral(" ") : QStringLiteral("-"));
    PrintRightAligned(target, x + 3 * hw / 5, y, last);
    if (choices.sharing) {
        const int sharing = GetSharingTable(request.movement, round, table);
        if (sharing > 0)
            PrintRightAligned(target, x + 4 * hw / 5 - 300, y, QString::number(sharing));
    }
}

void DrawTableCard(PrintSurface& target, const TableCardsRequest& request,
                   const TableCardChoices& choices, const TableCardPage& page, const Slot& slot,
                   int table) {
    const double x = slot.x, y = slot.y;
    const double hw = page.halfWidth;
    const double w = hw - 600;
    DrawCardFrame(target, slot, page);

    SetFont(target, kTimes, 10, true);
    PrintAt(target, x + 100, y + 100, TableCardSizeLine(request));
    target.CurrentX = x + 100;
    target.Print(request.title);

    SetFont(target, kTimes, 82, true);
    const QString number = QString::number(table);
    PrintAt(target, x + 4 * w / 5 - target.TextWidth(number) / 2, y + 80, number);
    // Taken while the large font is still set, as TextHeight has to be that of the table number.
    const double headingY = y + 80 + target.TextHeight() + 200;

    SetFont(target, kComic, 10, true);
    PrintAt(target, x + 300, headingY, QStringLiteral("Round"));
    PrintAt(target, x + w / 5 + 200, headingY, QStringLiteral("N/S"));
    PrintAt(target, x + 2 * w / 5 - 100, headingY, QStringLiteral("E/W"));
    PrintAt(target, x + 3 * w / 5 - 200, headingY, QStringLiteral("Boards"));
    double lineY = headingY + target.TextHeight() + 100;
    bool anyShared = false;
    for (int r = 1; r <= request.movement.rows(); ++r) {
        if (r > 1)
            lineY += target.TextHeight() + 50;
        DrawRoundLine(target, request, choices, x, lineY, hw, r, table);
        // Noted during the rounds because the Sharing Table heading is wanted only when some round
        // shares its boards, which is known after the loop.
        anyShared = anyShared || GetSharingTable(request.movement, r, table) > 0;
    }
    target.SetBold(true);
    if (choices.sharing && anyShared) {
        PrintAt(target, x + 4 * hw / 5 - 650, headingY - 250, QStringLiteral("Sharing"));
        PrintAt(target, x + 4 * hw / 5 - 550, headingY, QStringLiteral("Table"));
    }
    if (choices.instructions) {
        const MovementInstructions lines = GetMovementInstructions(
            request.movement, table, request.winners, request.pairs, request.skipRound);
        // lineY is still the top of the last round's line, so its height is added before the notes
        // begin.
        target.CurrentY = lineY + target.TextHeight() + 100;
        for (const QString& line : {lines.line1, lines.line2}) {
            if (!line.isEmpty()) {
                target.CurrentX = x + 300;
                target.Print(line);
            }
        }
        if (request.skipRound > 0) {
            target.CurrentX = x + 300;
            target.Print(QStringLiteral("Double move before Round ") +
                         QString::number(request.skipRound));
        }
    }
    SetFont(target, kComic, 8, false);
    PrintAt(target, x + 300, y + page.cardHeight - 400,
            QStringLiteral("Printed by Velloscribe/Nimbalink wireless scoring system"));
}

void PrintCardBackText(PrintSurface& target, const QString& text, double x, double y) {
    target.CurrentX = x + 100;
    target.CurrentY = y + 100;
    // The added newline leaves an empty last piece, which the loop stops short of: two lines of
    // text become three pieces, and two are printed. Blank lines inside the text are skipped and
    // take no space.
    const QStringList pieces = (text + QLatin1Char('\n')).split(QLatin1Char('\n'));
    for (int i = 0; i + 1 < pieces.size(); ++i) {
        QString piece = pieces[i];
        if (piece.endsWith(QLatin1Char('\r')))
            piece.chop(1);
        if (piece.isEmpty())
            continue;
        target.CurrentX = x + 100;
        target.Print(piece);
    }
}

}  // namespace

// Leaves room for two instruction lines whether or not they are chosen later. If each text
// measured 280 high, 13 rounds would need 2200 + 280 + 100, then 13 * 330, then 100 + 560, and 250
// more: 7780.
int GetTableCardHeight(int rounds) {
    MeasuringSurface target;
    SetFont(target, kComic, 10, true);
    double h = Twips(2200 + target.TextHeight(QStringLiteral("Round")) + 100);
    target.SetBold(false);
    h = Twips(h + rounds * (50 + target.TextHeight(QStringLiteral("99"))));
    target.SetBold(true);
    h = Twips(h + 100 + 2 * target.TextHeight(QStringLiteral("N/S go to Table")));
    return int(h) + 250;
}

TableCardPage SetTableCardPage(int cardHeight, const QSizeF& portrait, const QSizeF& landscape) {
    TableCardPage page;
    page.halfWidth = Twips(portrait.width() / 2);
    // A page 16000 high takes two cards of 7780 but only one of 8200, which turns the page to
    // landscape. A height of 0 or less also gives landscape, without a division by zero.
    const int down = cardHeight > 0 ? Twips(portrait.height()) / cardHeight : 0;
    if (down < 2) {
        page.landscape = true;
        page.cardsDown = 1;
        page.cardHeight = Twips(landscape.height() - 200);
    } else {
        page.cardsDown = 2;
        page.cardHeight = Twips(portrait.height() / 2);
    }
    return page;
}

// Gives the lowest-numbered other table with the same set, or 0. If tables 2 and 5 both have set
// 3, table 2 gets 5 and table 5 gets 2.
int GetSharingTable(const MovementArray& m, int round, int table) {
    const int set = m.at(round, table).Set_no;
    for (int j = 1; j <= m.cols(); ++j) {
        if (j != table && m.at(round, j).Set_no == set)
            return j;
    }
    return 0;
}

QString TableCardSizeLine(const TableCardsRequest& request) {
    return QString::number(request.movement.cols()) +
           (request.pairs ? QStringLiteral(" Tables ") : QStringLiteral(" Teams ")) +
           QString::number(request.movement.rows()) + QStringLiteral(" Rounds ") +
           QString::number(request.boards) + QStringLiteral(" Boards");
}

int DrawTableCards(const TableCardsRequest& request, const TableCardChoices& choices,
                   const TableCardPage& page, PrintSurface& target) {
    const std::vector<Slot> places = FrontSlots(page);
    if (choices.singleTable > 0) {
        DrawTableCard(target, request, choices, page, places.front(), choices.singleTable);
        return 1;
    }
    int pages = 0;
    const int tables = request.movement.cols();
    for (int t = 1; t <= tables; ++t) {
        // Nine tables on a portrait page of four make three pages: tables 1, 5 and 9 land in slot
        // 0. The first page is already there, so NewPage comes only before later ones.
        const size_t slot = size_t(t - 1) % places.size();
        if (slot == 0) {
            if (pages > 0)
                target.NewPage();
            ++pages;
        }
        DrawTableCard(target, request, choices, page, places[slot], t);
    }
    return pages;
}

void DrawCardBacks(const QString& description, int pages, const TableCardPage& page,
                   PrintSurface& target) {
    SetFont(target, kTimes, 9, false);
    for (int p = 1; p <= pages; ++p) {
        if (p > 1)
            target.NewPage();
        // The slots hold the same text, so the order of the tables on the turned sheet does not
        // matter.
        for (const Slot& slot : BackSlots(page))
            PrintCardBackText(target, description, slot.x + 100, slot.y + 100);
    }
}
