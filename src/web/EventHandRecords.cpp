/*
 * Reads the hand records kept for an event and prepares them for use, either as a lookup by board
 * number or as a list of deals with the problems found. Both readers follow the same path: read
 * the PBN file, then add the double dummy analyses. The other two functions find or ask for the
 * file and word the message for when the diagrams are missing.
 */
#include "web/EventHandRecords.h"

#include "core/EventStore.h"
#include "events/EventHandRecordsFile.h"
#include "platform/Messages.h"
#include "web/HandAnalysis.h"
#include "web/WebWindowHooks.h"

#include <QDir>
#include <QFileInfo>

HandRecordBoards ReadEventHandRecords(qint64 eventKey) {
    const QString path = EventHandRecordsFile(eventKey).UsablePath();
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
        // Only a deal of exactly four hands is used, and the first one for a board wins; later
        // duplicates are passed over. The test comes before found[...], which would otherwise
        // create an empty entry.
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

HandRecordDeals ReadHandRecordDeals(const QString& path, int& boardCount, bool westFirst,
                                    bool showing) {
    // 999 stands for an unknown number of boards and becomes 0 for the check below. It is worked
    // out before boardCount is handed to the reader.
    const int eventBoards = boardCount == 999 ? 0 : boardCount;
    HandRecordDeals read;
    QStringList told;
    if (showing) {
        read.deals = ReadPbnFileDeals(path, boardCount, westFirst);
    } else {
        const PbnFileDeals file = ReadPbnFile(path, boardCount, westFirst);
        read.deals = file.deals;
        if (!file.error.isEmpty()) {
            told << QStringLiteral("%1 cannot be read: %2")
                        .arg(QDir::toNativeSeparators(path), file.error);
        }
        told << file.unreadBlocks;
    }
    const QString problems = DealFileProblems(path, read.deals, eventBoards);
    if (showing && !problems.isEmpty()) {
        MsgBox(problems, MsgStyle::Exclamation, QStringLiteral("Hand Records"));
    }
    told << problems;
    if (showing) {
        AnalyseHandRecords(path, read.deals);
    } else {
        told << AnalyseHandRecordDeals(path, read.deals);
    }
    // Steps that had nothing to say leave empty texts, which would show up as blank paragraphs
    // once joined.
    told.removeAll(QString());
    read.told = told.join(QStringLiteral("\r\n\r\n"));
    return read;
}

QString HandRecordsFileOrAsk(qint64 eventKey) {
    const QString kept = EventHandRecordsFile(eventKey).UsablePath();
    if (!kept.isEmpty()) {
        return kept;
    }
    const QString chosen = GetWebWindowHooks().askHandRecordsFile();
    // An empty answer is not stored, so the user is asked again next time.
    if (!chosen.isEmpty()) {
        StoreEventHandRecordsFile(eventKey, chosen);
    }
    return chosen;
}

QString HandDiagramsLeftOutText(const QString& why) {
    QString reason = why.trimmed();
    // Removes closing dots, since one is added below: "No file.." ends with a single dot.
    while (reason.endsWith(QLatin1Char('.'))) {
        reason.chop(1);
    }
    return QStringLiteral("The hand diagrams were left out: ") + reason + QStringLiteral(". ") +
           WhereToChooseHandRecordsText() + QStringLiteral(", then use Send Again.");
}
