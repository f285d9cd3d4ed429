#include "web/EventHandRecords.h"

#include "core/EventStore.h"
#include "web/HandAnalysis.h"
#include "web/PbnReader.h"

#include <QFileInfo>

QString EventHandRecordsFile(qint64 eventKey) {
    const QString path = GetEventValue(eventKey, QStringLiteral("Hand_records_file"));
    return !path.isEmpty() && QFileInfo(path).isFile() ? path : QString();
}

HandRecordBoards ReadEventHandRecords(qint64 eventKey) {
    const QString path = EventHandRecordsFile(eventKey);
    if (path.isEmpty()) {
        return {};
    }
    const int eventBoards = GetNoOfBoards(eventKey, 0);
    int boards = eventBoards > 0 ? eventBoards : 999;
    DealList deals = ReadPbnFileDeals(path, boards, false);
    ApplyAnalyses(deals, LoadAnalyses(path));
    HandRecordBoards found;
    for (const DealRecord& deal : deals) {
        const QStringList hands = deal.deal.split(QLatin1Char(' '));
        if (hands.size() != 4 || found.count(deal.boardNo) != 0) {
            continue;
        }
        BoardHands& board = found[deal.boardNo];
        std::copy(hands.begin(), hands.end(), std::begin(board.hands));
        if (HasAllDoubleDummyFigures(deal.ddTricks)) {
            board.ddTricks = deal.ddTricks;
        }
    }
    return found;
}
