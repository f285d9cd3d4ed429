// Printing a ranking list of 60 pairs (30 North/South, 30 East/West) to a PDF file: one
// iteration opens the print job, draws the list with its page breaks and writes the file.
#include "BenchDatabase.h"
#include "BenchMain.h"

#include "core/CurrentPrinter.h"
#include "printing/PrintFrame.h"
#include "printing/RankingPrint.h"
#include "results/ResultsContext.h"

#include <benchmark/benchmark.h>
#include <QFileInfo>
#include <QPrinter>

namespace {

// Fills the result globals directly, so the list can be printed without an event being stored or
// scored.
void SeedRanking() {
    gCurrentClubKey = *DbInsert(
        "tblClub", {{"Club_name", "Bench"}, {"Club_folder", "bench"}, {"Fullname_pref", 1}},
        ScoreDb);
    gCurrentEventKey = 0;
    gEventDescription = QStringLiteral("Monday Pairs");
    gEventDate = QStringLiteral("2026-12-14");
    gEventWinners = QStringLiteral("Two");
    gCurEventIsPairs = true;
    gScoringMethod = 0;
    // Without this a second call would add another 60 pairs to the list.
    gPairResults.clear();
    for (const char* direction : {"N/S", "E/W"}) {
        for (int i = 1; i <= 30; ++i) {
            PairRecord p;
            p.Pair_Number = i;
            p.Pair_direction = QString::fromLatin1(direction);
            p.Names = {QStringLiteral("Alexandra"), QStringLiteral("Player%1").arg(i),  {},
                       QStringLiteral("Benedict"),  QStringLiteral("Partner%1").arg(i), {}};
            p.Boards_played = 27;
            // Match points fall from 393 to 190 and percentages from 69.4 to 52, in step with
            // Position, so each direction is already in ranking order.
            p.Total_MPs = float(400 - 7 * i);
            p.Total_percent = float(70 - i * 0.6);
            p.Position = i;
            gPairResults.push_back(p);
        }
    }
}

void BM_RankingListOfSixtyPairsToPdf(benchmark::State& state) {
    BenchScoreDatabase database;
    SeedRanking();
    const QString file = database.filePath(QStringLiteral("ranking.pdf"));
    // The printer is held by reference and set up once. The print jobs take no printer or file
    // name, so this must be done before the first one starts.
    QPrinter& printer = CurrentPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    SetPrinterPage(false);
    for (auto _ : state) {
        PrintJob job;
        if (!job.Started()) {
            state.SkipWithError("the PDF file could not be opened");
            break;
        }
        RankingPrint(1000, 1000, job.Surface(), true);
        // Ending the job after the drawing, inside the loop, keeps the finishing of the file in
        // the measured time.
        job.End();
    }
    // QFileInfo gives size 0 for a missing file as well as an empty one, so this also catches jobs
    // that started but left nothing on disk.
    if (QFileInfo(file).size() == 0)
        state.SkipWithError("no PDF written");
}

}  // namespace

BENCHMARK(BM_RankingListOfSixtyPairsToPdf)->Apply(MinMedianMaxMs<7>);

int main(int argc, char** argv) {
    return RunWindowBenchmarks(argc, argv);
}
