#include "web/PbnReader.h"

#include "core/ErrorLog.h"
#include "core/Files.h"

#include <QFile>
#include <QRegularExpression>

namespace {

constexpr int kMaxBlockLines = 100;
constexpr int kFullDealLength = 69;

struct Tag {
    QString name;
    QString value;
};

Tag readTag(const QString& line) {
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
        const int offset = QStringLiteral("NSHDC").indexOf(fields.value(1).left(1)) + 1;
        bool ok = false;
        const int count = fields.value(2).toInt(&ok);
        const int position = base + offset;
        if (!ok || count < 0 || count > 15 || offset == 0 || position < 1) {
            return false;
        }
        tricks[position - 1] = QString::number(count, 16).at(0);
    }
    return true;
}

}  // namespace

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

QStringList ReadDealLines(const QStringList& lines, int& pos) {
    QStringList block;
    while (pos < lines.size() && block.size() < kMaxBlockLines) {
        const QString line = lines[pos].trimmed();
        ++pos;
        if (line.isEmpty() && !block.isEmpty()) {
            break;
        }
        block.append(line);
    }
    return block;
}

DealRecord GetDeal(const QStringList& block, bool westFirst, QString& error) {
    DealRecord deal;
    for (qsizetype i = 0; i < block.size(); ++i) {
        const QString& line = block[i];
        if (isComment(line)) {
            continue;
        }
        const Tag tag = readTag(line);
        if (tag.name == QLatin1String("Board")) {
            bool ok = false;
            const int number = tag.value.trimmed().toInt(&ok);
            deal.boardNo = ok && number >= -32768 && number <= 32767 ? number : 999;
        } else if (tag.name == QLatin1String("Deal")) {
            if (tag.value.trimmed().size() == kFullDealLength) {
                deal.deal = ConvertDealHands(tag.value.trimmed(), westFirst);
            }
        } else if (tag.name == QLatin1String("DoubleDummyTricks")) {
            deal.ddTricks = tag.value;
        } else if (tag.name == QLatin1String("OptimumResultTable") && deal.ddTricks.isEmpty()) {
            if (!readOptimumTable(block, i, deal.ddTricks)) {
                error = QStringLiteral("GetDeal failed, i=") + QString::number(i + 1) +
                        QStringLiteral(" GetDeal error - \r\n\r\n");
                return DealRecord();
            }
        } else if (tag.name == QLatin1String("OptimumScore")) {
            deal.optimumScore = tag.value.trimmed().replace(QLatin1Char(' '), QLatin1Char('%'));
        } else if (tag.name == QLatin1String("Dealer")) {
            deal.dealer = tag.value;
        } else if (tag.name == QLatin1String("Vulnerable")) {
            deal.vulnerable = tag.value;
        }
    }
    return deal;
}

DealList ReadPbnDeals(const QStringList& lines, int& boardCount, bool westFirst, QString& error) {
    DealList deals;
    int pos = 0;
    int lastBoard = 0;
    while (pos < lines.size() && (deals.empty() || lastBoard < boardCount) &&
           int(deals.size()) < boardCount) {
        const QStringList block = ReadDealLines(lines, pos);
        QString blockError;
        const DealRecord deal = GetDeal(block, westFirst, blockError);
        if (!blockError.isEmpty()) {
            ReportError(blockError,
                        AppError{QStringLiteral("A line of the deal cannot be read."), 0});
        }
        // A block without a Board tag (the file's % header, say) is no deal.
        if (deal.boardNo == 0) {
            continue;
        }
        deals.push_back(deal);
        lastBoard = deal.boardNo;
    }
    if (deals.empty()) {
        error = QStringLiteral("The file holds no deal.");
        return deals;
    }
    if (boardCount == 999) {
        boardCount = int(deals.size());
    }
    return deals;
}

DealList ReadPbnFileDeals(const QString& path, int& boardCount, bool westFirst) {
    QFile file(path);
    QString error;
    DealList deals;
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
    } else {
        static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
        const QStringList lines = DecodeOutsideText(file.readAll()).split(lineEnd);
        deals = ReadPbnDeals(lines, boardCount, westFirst, error);
    }
    if (!error.isEmpty()) {
        ReportError(QStringLiteral("ReadPbnFileDeals error - \r\n\r\n"),
                    AppError{path + QStringLiteral(": ") + error, 0});
        return {};
    }
    return deals;
}
