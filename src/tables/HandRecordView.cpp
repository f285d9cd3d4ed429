/*
 * Finds one board in a hand-record file, either to show its deal as JSON or to check an opening
 * lead against it. Both uses go through dealOfBoard, which opens and reads the file at each call
 * and keeps nothing between calls. For the JSON, the analyses loaded for the file are applied to
 * the deal before tricks and par are read from it. A seat's place in the order N, E, S, W is also
 * its hand's place in the deal text, and the code relies on that throughout.
 */
#include "tables/HandRecordView.h"

#include "platform/BorderText.h"
#include "web/KeptAnalyses.h"

#include <QFile>
#include <QJsonArray>
#include <algorithm>
#include <map>

namespace {
// A hand-record file of some hundreds of boards is far smaller.
constexpr qint64 kLargestFile = 4 * 1024 * 1024;
// The file's own par text is outside text: shown on one short line.
constexpr int kLongestPar = 80;
const char* const kSeats[] = {"N", "E", "S", "W"};
// The figures of the double-dummy text come by declarer N, S, E, W, each by strain.
const char* const kDeclarers[] = {"N", "S", "E", "W"};
const char* const kStrains[] = {"NT", "S", "H", "D", "C"};

std::optional<DealRecord> dealOfBoard(const QString& path, int board, QString& why) {
    QFile file(path);
    // The size is tested before reading, so too large a file is refused whole instead of being
    // searched up to a cut.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestFile) {
        why = QStringLiteral("the hand records cannot be read");
        return std::nullopt;
    }
    const QStringList lines = SplitTextLines(DecodeOutsideText(file.read(kLargestFile)));
    int pos = 0;
    while (pos < lines.size()) {
        QString lineError;
        const DealRecord deal = GetDeal(ReadDealLines(lines, pos), false, lineError);
        // A deal with a line error is passed over, and a later deal with the same number can still
        // answer. A matching deal without error but with an empty pbnDeal ends the search with the
        // same reason as a board not found.
        if (deal.boardNo == board && lineError.isEmpty()) {
            if (deal.pbnDeal.isEmpty()) {
                break;
            }
            return deal;
        }
    }
    why = QStringLiteral("this board is not in the hand records");
    return std::nullopt;
}

// Needs at least 20 hexadecimal digits, five strains for each of four declarers, which is why the
// caller asks HasAllDoubleDummyFigures first. South's hearts stand at 1 * 5 + 2 = 7, and an "a"
// there means 10 tricks.
QJsonObject tricksTable(const QString& tricks) {
    QJsonObject table;
    for (int declarer = 0; declarer < 4; ++declarer) {
        QJsonObject row;
        for (int strain = 0; strain < 5; ++strain) {
            row[QLatin1String(kStrains[strain])] =
                QString(tricks.at(declarer * 5 + strain)).toInt(nullptr, 16);
        }
        table[QLatin1String(kDeclarers[declarer])] = row;
    }
    return table;
}
}  // namespace

std::optional<QJsonObject> BoardHandRecord(const QString& handRecordFile, int board, QString& why) {
    auto deal = dealOfBoard(handRecordFile, board, why);
    if (!deal) {
        return std::nullopt;
    }
    DealList deals{*deal};
    // ApplyAnalyses works on a list, so the single deal is wrapped in one and read back from its
    // front.
    ApplyAnalyses(deals, LoadAnalyses(handRecordFile));
    const DealRecord& completed = deals.front();
    const QStringList hands = completed.deal.split(QLatin1Char(' '));
    QJsonObject seats;
    for (int seat = 0; seat < 4; ++seat) {
        // A deal text with fewer than four hands gives empty text for the missing seats, as
        // value() does not fail past the end.
        seats[QLatin1String(kSeats[seat])] = hands.value(seat);
    }
    const SolveRequest request = SolveRequestOf(completed);
    QJsonObject record{{QStringLiteral("board"), board},
                       {QStringLiteral("dealer"), request.dealer},
                       {QStringLiteral("vulnerable"), request.vulnerable},
                       {QStringLiteral("hands"), seats}};
    if (HasAllDoubleDummyFigures(completed.ddTricks)) {
        record[QStringLiteral("tricks")] = tricksTable(completed.ddTricks);
    }
    if (!completed.optimumScore.isEmpty()) {
        // Each percent sign becomes a space: "NS%420" with the contract "4S" is shown as "NS 420:
        // 4S". Without a score the record has no par member, even if a contract is there.
        const QString par =
            QString(completed.optimumScore).replace(QLatin1Char('%'), QLatin1Char(' ')) +
            (completed.parContract.isEmpty() ? QString()
                                             : QStringLiteral(": ") + completed.parContract);
        record[QStringLiteral("par")] = VisibleControls(par.left(kLongestPar));
    }
    return record;
}

QString SeatName(const QString& seat) {
    static const std::map<QString, QString> names = {{QStringLiteral("N"), QStringLiteral("North")},
                                                     {QStringLiteral("E"), QStringLiteral("East")},
                                                     {QStringLiteral("S"), QStringLiteral("South")},
                                                     {QStringLiteral("W"), QStringLiteral("West")}};
    const auto found = names.find(seat);
    return found == names.end() ? QString() : found->second;
}

// The next seat clockwise leads, so declarer W, at 3, gives (3 + 1) % 4 = 0, which is N. The
// length is tested as well because indexOf also finds an empty text, at 0, and a run such as "NE".
QString LeaderOf(const QString& declarer) {
    const int seat = QStringLiteral("NESW").indexOf(declarer);
    return seat < 0 || declarer.size() != 1 ? QString()
                                            : QString(QLatin1String(kSeats[(seat + 1) % 4]));
}

std::optional<bool> LeaderHeld(const QString& handRecordFile, int board, const QString& declarer,
                               const QString& lead) {
    const int leader = QStringLiteral("NESW").indexOf(LeaderOf(declarer));
    // The suit is the last character and the rank all before it, so "10H" gives suit 1 and rank
    // "10", later turned into the "T" of the deal text.
    const int suit = QStringLiteral("SHDC").indexOf(lead.right(1));
    QString why;
    const auto deal =
        handRecordFile.isEmpty() ? std::nullopt : dealOfBoard(handRecordFile, board, why);
    if (!deal || leader < 0 || suit < 0 || lead.size() < 2) {
        return std::nullopt;
    }
    const QStringList suits =
        deal->deal.split(QLatin1Char(' ')).value(leader).split(QLatin1Char('.'));
    // A hand not written as four suits parted by dots proves nothing about the card, so the answer
    // is nullopt and not false.
    if (suits.size() != 4) {
        return std::nullopt;
    }
    const QString held = suits.at(suit).toUpper();
    QString rank = lead.chopped(1).toUpper();
    if (rank == QLatin1String("10")) {
        rank = QStringLiteral("T");
    }
    // A small card stands for any from 2 to 9: a suit held as "AKT" gives false, "AK7" gives true.
    if (rank == QLatin1String("X")) {
        return std::any_of(held.begin(), held.end(), [](QChar card) {
            return card >= QLatin1Char('2') && card <= QLatin1Char('9');
        });
    }
    return rank.size() == 1 && held.contains(rank.at(0));
}
