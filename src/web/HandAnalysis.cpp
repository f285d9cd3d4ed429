/*
 * Completes a hand-record file's deals with solver results and words what the scorer should hear
 * about them. Each deal becomes a solver request whose text line is its key among the kept
 * analyses; only keys neither kept nor already queued go to the solver, in one call. New results
 * join the kept ones and are saved, then the whole set is applied to the deals. The message is
 * built from the boards given up and those whose tables differ.
 */
#include "web/HandAnalysis.h"

#include "core/ErrorLog.h"
#include "platform/Messages.h"
#include "web/WebWindowHooks.h"

#include <QMap>
#include <algorithm>

QString AnalysisMessage(const std::vector<std::pair<int, QString>>& givenUp,
                        const QStringList& differing) {
    QStringList parts;
    if (!givenUp.empty()) {
        // The map sorts by reason text, so the separate list is what keeps the order of the lines.
        // For example (3, A), (5, B), (7, A) gives "Boards 3, 7: A" and then "Board 5: B".
        QMap<QString, QStringList> boardsByReason;
        QStringList reasons;  // in the order first met
        for (const auto& [board, why] : givenUp) {
            if (!boardsByReason.contains(why)) {
                reasons << why;
            }
            boardsByReason[why] << QString::number(board);
        }
        QStringList lines;
        for (const QString& why : reasons) {
            const QStringList& boards = boardsByReason[why];
            lines << (boards.size() == 1 ? QStringLiteral("Board ") : QStringLiteral("Boards ")) +
                         boards.join(QStringLiteral(", ")) + QStringLiteral(": ") + why;
        }
        parts << QStringLiteral(
                     "The double-dummy analysis was given up for these boards, which show no "
                     "makeable contracts or par of their own:\r\n\r\n") +
                     lines.join(QStringLiteral("\r\n"));
    }
    if (!differing.isEmpty()) {
        parts << QStringLiteral(
                     "The hand-record file's double-dummy table differs from the solver's for ") +
                     differing.join(QStringLiteral(", ")) +
                     QStringLiteral(
                         ". The file's table is shown; check that the file belongs to "
                         "these deals.");
    }
    return parts.join(QStringLiteral("\r\n\r\n"));
}

QString AnalyseHandRecordDeals(const QString& path, DealList& deals) {
    StoredAnalyses analyses = LoadAnalyses(path);
    std::vector<SolveRequest> requests;
    std::vector<int> boards;
    QStringList labels;
    for (const DealRecord& deal : deals) {
        if (deal.pbnDeal.isEmpty()) {
            continue;
        }
        const SolveRequest request = SolveRequestOf(deal);
        const QString key = SolverRequestLine(request);
        // Two boards with the same request line are solved once; ApplyAnalyses later finds the one
        // result for both by its key.
        if (analyses.contains(key) ||
            std::any_of(requests.begin(), requests.end(),
                        [&key](const SolveRequest& r) { return SolverRequestLine(r) == key; })) {
            continue;
        }
        // Requests, boards and labels grow together, so one index means the same deal in each. The
        // loop over the outcomes relies on this and on the outcomes coming in the order of the
        // requests.
        requests.push_back(request);
        boards.push_back(deal.boardNo);
        labels << QStringLiteral("Board %1").arg(deal.boardNo);
    }
    std::vector<std::pair<int, QString>> givenUp;
    if (!requests.empty()) {
        const std::vector<SolveOutcome> outcomes = GetWebWindowHooks().solveDeals(requests, labels);
        bool added = false;
        // An outcome with neither an analysis nor a reason adds nothing here; its deal has no kept
        // analysis and is asked for again next time.
        for (size_t i = 0; i < outcomes.size(); ++i) {
            if (outcomes[i].analysis) {
                analyses.insert(SolverRequestLine(requests[i]), *outcomes[i].analysis);
                added = true;
            } else if (!outcomes[i].givenUp.isEmpty()) {
                givenUp.emplace_back(boards[i], outcomes[i].givenUp);
            }
        }
        QString error;
        if (added && !SaveAnalyses(path, analyses, error)) {
            // The analysis still shows now; it is solved again next time.
            WriteLog(QStringLiteral(" AnalyseHandRecords could not keep the analyses beside ") +
                     path + QStringLiteral(": ") + error);
        }
    }
    // This runs even when nothing was solved, because analyses kept from earlier still have to
    // fill the deals.
    return AnalysisMessage(givenUp, ApplyAnalyses(deals, analyses));
}

void AnalyseHandRecords(const QString& path, DealList& deals) {
    const QString message = AnalyseHandRecordDeals(path, deals);
    if (!message.isEmpty()) {
        MsgBox(message, MsgStyle::Exclamation, QStringLiteral("Hand Records"));
    }
}
