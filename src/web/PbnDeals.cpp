/*
 * Turns the lines of a PBN file into deal records and words what is wrong with them. ReadDealLines
 * takes one block at a time off the lines, moving the caller's position; GetDeal reads the block's
 * tags into a record, and DealProblem decides whether its cards are kept or refused.
 * DealFileProblems then compares the finished list with the event's boards. Tricks texts hold
 * twenty hexadecimal figures, five each for N, S, E and W in the strains NT S H D C, and readers
 * of these records depend on that order.
 */
#include "web/PbnDeals.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <array>

namespace {

constexpr int kMaxBlockLines = 100;
constexpr int kFigures = 20;
const QString kSeats = QStringLiteral("NESW");
// A card's place in this text is its rank number, from 0 for the ace to 12 for the two;
// DealProblem counts cards by it.
const QString kRanks = QStringLiteral("AKQJT98765432");

QString seatName(int seat) {
    static const QStringList names = {QStringLiteral("North"), QStringLiteral("East"),
                                      QStringLiteral("South"), QStringLiteral("West")};
    return names[seat];
}

QString cardName(int suit, int rank) {
    static const QString symbols = QStringLiteral("\u2660\u2665\u2666\u2663");
    return QString(symbols.at(suit)) + kRanks.at(rank);
}

// Each problem once, in the order found, with its verb for one or for several.
QString listed(const QStringList& items, const QString& one, const QString& several) {
    if (items.isEmpty()) {
        return QString();
    }
    return items.join(QStringLiteral(", ")) + (items.size() == 1 ? one : several);
}

struct Tag {
    QString name;
    QString value;
};

Tag readTag(const QString& line) {
    // [Board "7"] splits into [Board, 7 and the closing bracket. A line without quotes gives an
    // empty value, because value() does not fail on a missing piece.
    const QStringList pieces = line.split(QLatin1Char('"'));
    Tag tag;
    tag.name = QString(pieces.value(0)).replace(QLatin1Char('['), QLatin1Char(' ')).trimmed();
    tag.value = pieces.value(1);
    return tag;
}

bool isComment(const QString& line) {
    return line.isEmpty() || line.startsWith(QLatin1Char('%')) || line.startsWith(QLatin1Char('{'));
}

// Fills the tricks text from the rows after an OptimumResultTable tag; i is left on the last
// row used. False when a row's tricks are no number or the row lands on no position.
bool readOptimumTable(const QStringList& block, qsizetype& i, QString& tricks) {
    static const QRegularExpression spaces(QStringLiteral(" +"));
    tricks = QString(20, QLatin1Char('-'));
    // The next row is looked at before i moves on, so the line that ends the table is left for the
    // caller. The table ends after twenty rows, at a blank row or with the block.
    for (int used = 0; used < 20 && i + 1 < block.size(); ++used) {
        const QString row = block[i + 1].trimmed();
        if (row.isEmpty()) {
            break;
        }
        ++i;
        const QStringList fields = row.split(spaces);
        const QString seat = fields.value(0);
        const int base = seat == QLatin1String("N")   ? 0
                         : seat == QLatin1String("S") ? 5
                         : seat == QLatin1String("E") ? 10
                         : seat == QLatin1String("W") ? 15
                                                      : 0;
        // indexOf gives -1 for an unknown strain, which makes the offset 0 and fails the check
        // below. Only the first letter counts, so "NT" and "N" are the same.
        const int offset = QStringLiteral("NSHDC").indexOf(fields.value(1).left(1)) + 1;
        bool ok = false;
        const int count = fields.value(2).toInt(&ok);
        const int position = base + offset;
        if (!ok || count < 0 || count > 15 || offset == 0 || position < 1) {
            return false;
        }
        // The row "E S 9" has base 10 and offset 2, so its position is 12 and index 11 gets "9";
        // ten tricks are stored as "a". Places no row fills keep their dash.
        tricks[position - 1] = QString::number(count, 16).at(0);
    }
    return true;
}

}  // namespace

// Hands are listed clockwise from the seat named first. "S:h1 h2 h3 h4" gives "h3 h4 h1 h2" with
// North first and "h2 h3 h4 h1" with West first. Nothing is checked here, so text from a file has
// to pass DealProblem beforehand.
QString ConvertDealHands(const QString& value, bool westFirst) {
    static const QString seats = QStringLiteral("NESW");
    const int first = seats.indexOf(value.left(1));
    QStringList byNorth(4);
    if (first >= 0) {
        const QStringList hands = value.mid(2).split(QLatin1Char(' '));
        for (int k = 0; k < 4; ++k) {
            byNorth[(first + k) % 4] = hands.value(k);
        }
    }
    if (westFirst) {
        return QStringList{byNorth[3], byNorth[0], byNorth[1], byNorth[2]}.join(QLatin1Char(' '));
    }
    return byNorth.join(QLatin1Char(' '));
}

// Returns an empty text for a whole deal. A wrong start or number of hands ends the check at once,
// since no card could be given to a seat; after that all reasons are gathered, so the scorer hears
// of them together.
QString DealProblem(const QString& value) {
    const QString deal = value.trimmed();
    const int first =
        deal.size() >= 2 && deal.at(1) == QLatin1Char(':') ? int(kSeats.indexOf(deal.at(0))) : -1;
    if (first < 0) {
        return QStringLiteral("it does not begin with its first seat (N:, E:, S: or W:)");
    }
    const QStringList hands = deal.mid(2).split(QLatin1Char(' '));
    if (hands.size() != 4) {
        return QStringLiteral("it holds %1 hands, not four").arg(hands.size());
    }
    QStringList reasons;
    QStringList notCards;
    QStringList counts;
    // One counter for each card, at suit * 13 + rank: the heart queen is 1 * 13 + 2 = 15, and 15 /
    // 13 and 15 % 13 give suit 1 and rank 2 back for its name.
    std::array<int, 52> dealt{};
    for (int k = 0; k < 4; ++k) {
        const QString seat = seatName((first + k) % 4);
        const QStringList suits = hands[k].split(QLatin1Char('.'));
        if (suits.size() != 4) {
            reasons << seat + QStringLiteral("'s hand does not hold four suits");
            // The cards of such a hand are not counted, so it is not reported a second time for
            // holding too few.
            continue;
        }
        int cards = 0;
        for (int suit = 0; suit < 4; ++suit) {
            for (const QChar c : suits[suit]) {
                const qsizetype rank = kRanks.indexOf(c);
                if (rank < 0) {
                    const QString shown = QLatin1Char('"') + c + QLatin1Char('"');
                    if (!notCards.contains(shown)) {
                        notCards << shown;
                    }
                    continue;
                }
                ++cards;
                ++dealt[size_t(suit * 13 + rank)];
            }
        }
        if (cards != 13) {
            counts << seat + QStringLiteral(" holds %1 cards").arg(cards);
        }
    }
    // Missing cards need no test of their own: four hands of 13 cards with none dealt twice must
    // hold all 52.
    QStringList twice;
    for (size_t i = 0; i < dealt.size(); ++i) {
        if (dealt[i] > 1) {
            twice << cardName(int(i / 13), int(i % 13));
        }
    }
    reasons << listed(notCards, QStringLiteral(" is not a card"), QStringLiteral(" are not cards"))
            << counts.join(QStringLiteral(", "))
            << listed(twice, QStringLiteral(" is dealt twice"), QStringLiteral(" are dealt twice"));
    // Checks that found nothing have added empty texts, which would otherwise leave stray
    // semicolons in the joined reasons.
    reasons.removeAll(QString());
    return reasons.join(QStringLiteral("; "));
}

// Counts hexadecimal figures from 0 to 13; a dash, e or f does not count. It looks at the first
// twenty characters only, which is why HasAllDoubleDummyFigures compares the length as well.
int DoubleDummyFiguresRead(const QString& tricks) {
    int read = 0;
    for (qsizetype k = 0; k < kFigures && k < tricks.size(); ++k) {
        bool ok = false;
        const int figure = QString(tricks.at(k)).toInt(&ok, 16);
        read += ok && figure <= 13 ? 1 : 0;
    }
    return read;
}

bool HasAllDoubleDummyFigures(const QString& tricks) {
    return tricks.size() == kFigures && DoubleDummyFiguresRead(tricks) == kFigures;
}

// The pointer leads into the list itself and is good only while the list lives unchanged. Of
// several records for one board the first is returned.
const DealRecord* DealForBoard(const DealList& deals, int board) {
    for (const DealRecord& d : deals) {
        if (d.boardNo == board) {
            return &d;
        }
    }
    return nullptr;
}

namespace {

QString tableProblem(const QString& tricks) {
    // Having no table at all is no problem to report; only one that is there but not whole is.
    if (tricks.isEmpty() || HasAllDoubleDummyFigures(tricks)) {
        return QString();
    }
    if (tricks.size() > kFigures) {
        return QStringLiteral(
                   "double-dummy table left out, its tag holds %1 characters where 20 figures "
                   "belong")
            .arg(tricks.size());
    }
    return QStringLiteral("double-dummy table left out, it holds %1 of its 20 figures")
        .arg(DoubleDummyFiguresRead(tricks));
}

}  // namespace

QString DealFileProblems(const QString& path, const DealList& deals, int boardCount) {
    if (deals.empty()) {
        return QString();  // a file that gave no deal at all has had its own message
    }
    std::vector<std::pair<int, QString>> lines;  // board, problem: told in board order
    // The loop must go by reference, because the test for duplicates compares addresses. With two
    // records for board 5, DealForBoard returns the first, so only the second is reported.
    for (const DealRecord& d : deals) {
        QString problem;
        // Each record gets one line at most, the first test that applies. A board count of 0 turns
        // off this test and the search for missing boards below.
        if (boardCount > 0 && (d.boardNo < 1 || d.boardNo > boardCount)) {
            problem = QStringLiteral("not a board of this event, which has boards 1 to %1")
                          .arg(boardCount);
        } else if (DealForBoard(deals, d.boardNo) != &d) {
            problem = QStringLiteral("in the file twice, the first is shown");
        } else if (!d.refused.isEmpty()) {
            problem = QStringLiteral("deal refused, ") + d.refused;
        } else {
            problem = tableProblem(d.ddTricks);
        }
        if (!problem.isEmpty()) {
            lines.emplace_back(d.boardNo, problem);
        }
    }
    for (int b = 1; b <= boardCount; ++b) {
        // A board whose deal was refused still has its record, so it is not reported as missing
        // too.
        if (!DealForBoard(deals, b)) {
            lines.emplace_back(b, QStringLiteral("not in the file"));
        }
    }
    if (lines.empty()) {
        return QString();
    }
    // The sort is stable, so several lines for one board stay in the order they were found.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList text;
    for (const auto& [board, problem] : lines) {
        text << QStringLiteral("Board %1: ").arg(board) + problem;
    }
    return QStringLiteral("Some boards of ") + QFileInfo(path).fileName() +
           QStringLiteral(" cannot be shown in full:\r\n\r\n") + text.join(QStringLiteral("\r\n"));
}

QStringList ReadDealLines(const QStringList& lines, int& pos) {
    QStringList block;
    // A block that reaches the limit ends there, and the next call goes on with the line after it.
    while (pos < lines.size() && block.size() < kMaxBlockLines) {
        const QString line = lines[pos].trimmed();
        ++pos;
        // A blank line ends a block only once the block holds something. One met at the start is
        // kept as its first line, and GetDeal passes over it.
        if (line.isEmpty() && !block.isEmpty()) {
            break;
        }
        block.append(line);
    }
    return block;
}

DealRecord GetDeal(const QStringList& block, bool westFirst, QString& error) {
    DealRecord deal;
    bool hasDealTag = false;
    for (qsizetype i = 0; i < block.size(); ++i) {
        const QString& line = block[i];
        if (isComment(line)) {
            continue;
        }
        const Tag tag = readTag(line);
        if (tag.name == QLatin1String("Board")) {
            bool ok = false;
            const int number = tag.value.trimmed().toInt(&ok);
            // An unreadable number, or one outside the 16-bit range, becomes 999: "12a" and
            // "40000" both do. WriteGibFile leaves out boards with that number.
            deal.boardNo = ok && number >= -32768 && number <= 32767 ? number : 999;
        } else if (tag.name == QLatin1String("Deal")) {
            // A block's last Deal tag decides: a refused one leaves no deal of an earlier tag
            // behind, so that a deal the scorer is told was refused is never shown or sent.
            hasDealTag = true;
            deal.refused = DealProblem(tag.value);
            deal.deal.clear();
            deal.pbnDeal.clear();
            if (deal.refused.isEmpty()) {
                deal.deal = ConvertDealHands(tag.value.trimmed(), westFirst);
                // The solver's text starts with North whatever seat the file or the page begins
                // with, so the same cards give the same text for finding a kept analysis.
                deal.pbnDeal = QStringLiteral("N:") + ConvertDealHands(tag.value.trimmed(), false);
            }
        } else if (tag.name == QLatin1String("DoubleDummyTricks")) {
            // This tag outranks an OptimumResultTable: it overwrites a table already read, and a
            // table that comes after it is not read unless this value is empty.
            deal.ddTricks = tag.value;
        } else if (tag.name == QLatin1String("OptimumResultTable") && deal.ddTricks.isEmpty()) {
            if (!readOptimumTable(block, i, deal.ddTricks)) {
                // i has moved to the row that failed, so i + 1 is its place in the block counted
                // from one. The whole record is given up, including tags already read.
                error = QStringLiteral("GetDeal failed, i=") + QString::number(i + 1) +
                        QStringLiteral(" GetDeal error - \r\n\r\n");
                return DealRecord();
            }
        } else if (tag.name == QLatin1String("OptimumScore")) {
            // Blanks are stored as percent signs, so the score is one word in the hand file;
            // ParLine turns them back.
            deal.optimumScore = tag.value.trimmed().replace(QLatin1Char(' '), QLatin1Char('%'));
        } else if (tag.name == QLatin1String("ParContract")) {
            deal.parContract = tag.value.trimmed();
        } else if (tag.name == QLatin1String("Dealer")) {
            deal.dealer = tag.value;
        } else if (tag.name == QLatin1String("Vulnerable")) {
            deal.vulnerable = tag.value;
        }
    }
    if (!hasDealTag) {
        // Without this reason the record would have no hands and nothing to tell the scorer why.
        deal.refused = QStringLiteral("it has no Deal tag");
    }
    return deal;
}
