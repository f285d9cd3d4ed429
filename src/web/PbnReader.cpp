#include "web/PbnReader.h"

#include "core/ErrorLog.h"
#include "core/TextFileLines.h"

DealList ReadPbnDeals(const QStringList& lines, int& boardCount, bool westFirst, QString& error,
                      QStringList& unreadBlocks) {
    DealList deals;
    int pos = 0;
    int lastBoard = 0;
    while (pos < lines.size() && (deals.empty() || lastBoard < boardCount) &&
           int(deals.size()) < boardCount) {
        const QStringList block = ReadDealLines(lines, pos);
        QString blockError;
        const DealRecord deal = GetDeal(block, westFirst, blockError);
        if (!blockError.isEmpty()) {
            unreadBlocks << blockError;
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

PbnFileDeals ReadPbnFile(const QString& path, int& boardCount, bool westFirst) {
    // Read as every outside text file is, so that a file of any size or one endless line is
    // refused by its size before it is held whole.
    const TextFileLines text = ReadTextFileLines(path);
    PbnFileDeals read;
    if (!text.opened) {
        read.error = QStringLiteral("the file cannot be opened");
    } else if (!text.refusal.isEmpty()) {
        read.error = text.refusal;
    } else {
        read.deals = ReadPbnDeals(text.lines, boardCount, westFirst, read.error, read.unreadBlocks);
    }
    if (!read.error.isEmpty()) {
        read.deals.clear();
    }
    return read;
}

DealList ReadPbnFileDeals(const QString& path, int& boardCount, bool westFirst) {
    const PbnFileDeals read = ReadPbnFile(path, boardCount, westFirst);
    for (const QString& block : read.unreadBlocks) {
        ReportError(block, AppError{QStringLiteral("A line of the deal cannot be read."), 0});
    }
    if (!read.error.isEmpty()) {
        ReportError(QStringLiteral("ReadPbnFileDeals error - \r\n\r\n"),
                    AppError{path + QStringLiteral(": ") + read.error, 0});
    }
    return read.deals;
}
