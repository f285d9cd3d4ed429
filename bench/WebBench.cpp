// The web outputs of a 15-table 27-board Mitchell with every score entered: the results page
// with score cards, travellers and hand diagrams, the club web-site service's results file, and
// the read of a 36-deal PBN file. Each iteration reads its input and builds the file in memory.
#include "BenchDatabase.h"
#include "BenchMain.h"
#include "FifteenTableEvening.h"

#include "results/CalculateResults.h"
#include "results/ResultsContext.h"
#include "core/Files.h"
#include "web/ClubSiteResultsFile.h"
#include "web/PageText.h"
#include "web/PbnReader.h"
#include "web/ResultsWebPage.h"

#include <QFile>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {
using namespace FifteenTableEvening;

// A PBN file of `deals` deals, each with its double-dummy tricks.
QString WriteDealFile(const BenchScoreDatabase& database, int deals)
{
    QString text = "% PBN 2.1\r\n\r\n";
    for (int b = 1; b <= deals; ++b) {
        // Each board gets the same four hands and tricks; only the number put in for %1 differs,
        // so the work of reading grows with the count of deals and not with their content.
        text += QString("[Board \"%1\"]\r\n[Dealer \"N\"]\r\n[Vulnerable \"None\"]\r\n"
                        "[Deal \"N:AKQJ.T98.765.432 T987.AKQ.432.765 6543.765.AKQ.JT9 2.J432.JT98.AKQ8\"]\r\n"
                        "[DoubleDummyTricks \"9a87645678a98768889a\"]\r\n\r\n")
                    .arg(b);
    }
    // The name is fixed, so a second call on the same database replaces the first file.
    const QString path = database.filePath("deals.pbn");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text.toLatin1());
    // The local QFile closes as the function returns, which flushes the text before a caller opens
    // the path.
    return path;
}

void ScoreTheEvent(qint64 event)
{
    // The loaders of the page and of the club file are called without an event key, so the current
    // event is set here, ahead of them.
    gCurrentEventKey = event;
    gCurrentSectionKey = 0;
    CalculateResults(event, 0, true);
}

void BM_ResultsPageWithCardsTravellersAndDiagrams(benchmark::State& state)
{
    BenchScoreDatabase database;
    // SeedMitchell is given no database, so the BenchScoreDatabase above has to exist first.
    ScoreTheEvent(SeedMitchell());
    int boards = kBoards;
    // Read once ahead of the loop, which keeps the PBN parsing out of the page's time.
    const DealList deals = ReadPbnFileDeals(WriteDealFile(database, kBoards), boards, false);
    for (auto _ : state) {
        QString told;
        WebPageInput page = LoadWebPageInput(true, false, false, told);
        page.deals = deals;
        page.showHandDiagrams = true;
        const QByteArray bytes = EncodeHtmlWindows1252(WriteResultsWebPage(page));
        benchmark::DoNotOptimize(bytes);
        // One card a pair: 15 tables seat 30 pairs. The entity is the spade sign.
        if (page.cards.size() != std::size_t(2 * kTables) || !bytes.contains("&#9824;")) {
            state.SkipWithError("the page lacks its cards or diagrams");
            // SkipWithError does not leave the loop by itself.
            break;
        }
    }
}

void BM_ClubSiteResultsFile(benchmark::State& state)
{
    BenchScoreDatabase database;
    ScoreTheEvent(SeedMitchell());
    for (auto _ : state) {
        const QByteArray bytes =
            EncodeWindows1252(WriteClubSiteFile(LoadClubSiteInput(), false)).bytes;
        benchmark::DoNotOptimize(bytes);
        // Board 27 is the last of the set, so the literal must change if the seeded event's board
        // count does.
        if (!bytes.contains("#Board;27;1")) {
            state.SkipWithError("the file lacks its travellers");
            break;
        }
    }
}

void BM_ReadPbnFileOf36Deals(benchmark::State& state)
{
    BenchScoreDatabase database;
    const QString path = WriteDealFile(database, 36);
    for (auto _ : state) {
        // Set afresh for each pass, so nothing a read may leave in it reaches the next.
        int boards = 999;
        const DealList deals = ReadPbnFileDeals(path, boards, false);
        benchmark::DoNotOptimize(deals);
        if (deals.size() != 36) {
            state.SkipWithError("the deals were not read");
            break;
        }
    }
}

}  // namespace

// These registrations run during static initialisation, before main starts the benchmarks.
BENCHMARK(BM_ResultsPageWithCardsTravellersAndDiagrams)->Apply(MinMedianMaxMs<7>);
BENCHMARK(BM_ClubSiteResultsFile)->Apply(MinMedianMaxMs<7>);
BENCHMARK(BM_ReadPbnFileOf36Deals)->Apply(MinMedianMaxMs<7>);

int main(int argc, char** argv)
{
    return RunWindowBenchmarks(argc, argv);
}
