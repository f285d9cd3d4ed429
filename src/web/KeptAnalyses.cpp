/*
 * Joins deals and kept analyses through the solver's request line. Storing and looking up both
 * build that key from SolveRequestOf, so a change to it makes analyses already kept impossible to
 * find.
 */
#include "web/KeptAnalyses.h"

SolveRequest SolveRequestOf(const DealRecord& deal) {
    return {deal.pbnDeal, SolverDealer(deal.dealer, deal.boardNo),
            SolverVulnerability(deal.vulnerable, deal.boardNo)};
}

QStringList ApplyAnalyses(DealList& deals, const StoredAnalyses& analyses) {
    QStringList differing;
    for (DealRecord& deal : deals) {
        if (deal.pbnDeal.isEmpty()) {
            continue;
        }
        const auto found = analyses.constFind(SolverRequestLine(SolveRequestOf(deal)));
        if (found == analyses.constEnd()) {
            continue;
        }
        if (!HasAllDoubleDummyFigures(deal.ddTricks)) {
            deal.ddTricks = found->tricks;
        } else if (deal.ddTricks.toLower() != found->tricks) {
            differing << QStringLiteral("Board %1").arg(deal.boardNo);
        }
        if (deal.optimumScore.isEmpty()) {
            // Score and contracts are filled together, so both come from one analysis. Blanks
            // become percent signs, the form GetDeal stores.
            deal.optimumScore =
                OptimumScoreText(found->parScore).replace(QLatin1Char(' '), QLatin1Char('%'));
            deal.parContract = ParContractText(found->parContracts);
        }
    }
    return differing;
}
