// The pairs window on club night: opening it on a 50-table event, and searching a 5,000-name
// register for each letter the scorer types.
#include "BenchDatabase.h"
#include "BenchMain.h"

#include "players/frmPlayers.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// A club with a 5,000-name register and a 50-table Mitchell whose 100 pairs are stored.
struct ClubNight {
    BenchScoreDatabase database;
    qint64 event = 0;

    // Members are constructed before this body runs, so the database object exists before the
    // first insert. The club's key is put in the global first, since the rows that follow carry
    // it.
    ClubNight()
    {
        gCurrentClubKey = *DbInsert(QStringLiteral("tblClub"), {{QStringLiteral("Club_name"), QStringLiteral("Bench")}},
                                    ScoreDb);
        UpdateClub({{QStringLiteral("Nick_sur"), 0}}, gCurrentClubKey);
        DbTransaction names(ScoreDb);
        for (int i = 0; i < 5000; ++i) {
            // Padding to four digits gives Sur0000 to Sur4999, all of one length, so alphabetical
            // order is also numeric order.
            const QString sur = QStringLiteral("Sur%1").arg(i, 4, 10, QLatin1Char('0'));
            DbInsert(QStringLiteral("tblNames"),
                     {{QStringLiteral("Club_key"), gCurrentClubKey}, {QStringLiteral("Firstname"), QStringLiteral("First")},
                      {QStringLiteral("Surname"), sur}, {QStringLiteral("Nickname"), sur}},
                     ScoreDb);
        }
        event = *DbInsert(QStringLiteral("tblEvent"),
                          {{QStringLiteral("Club_key"), gCurrentClubKey}, {QStringLiteral("Event_qual"), QStringLiteral("Pairs")},
                           {QStringLiteral("Winners"), QStringLiteral("Two")}, {QStringLiteral("No_of_tables"), 50},
                           {QStringLiteral("Description"), QStringLiteral("Bench")}, {QStringLiteral("Event_Date"), QStringLiteral("2026-03-02")}},
                          ScoreDb);
        // Each table number serves one N/S and one E/W pair, told apart by direction. Every pair
        // has the nickname Sur0001, which is in the register.
        for (int t = 1; t <= 50; ++t) {
            for (const char* dir : {"N/S", "E/W"}) {
                DbInsert(QStringLiteral("tblPlayers"),
                         {{QStringLiteral("Event_Key"), event}, {QStringLiteral("Pair_Number"), t},
                          {QStringLiteral("Pair_Direction"), QLatin1String(dir)},
                          {QStringLiteral("Direction"), dir[0] == 'N' ? QStringLiteral("N") : QStringLiteral("E")},
                          {QStringLiteral("Table_no"), t}, {QStringLiteral("Nick1"), QStringLiteral("Sur0001")}},
                         ScoreDb);
            }
        }
        // The transaction was opened for the names but also covers the event and its pairs, so it
        // is committed only here.
        names.commit();
        gCurrentEventKey = event;
    }
};

void BM_OpenPlayersWindow50Tables(benchmark::State& state)
{
    ClubNight night;
    QWidget parent;
    for (auto _ : state) {
        auto* form = new frmPlayers(&parent);
        form->show();
        // Handles the events that showing the window has queued, so that this work falls inside
        // the timed part.
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(form);
        // Closing the window is not timed. It is still deleted in each iteration, or the parent
        // would gather one more window every time.
        state.PauseTiming();
        delete form;
        state.ResumeTiming();
    }
}

// Each typed letter searches from the top; a text that matches no name scans the whole list.
void BM_SearchNamesPerLetter5000(benchmark::State& state)
{
    ClubNight night;
    QWidget parent;
    // Declared after its parent, so it is destroyed first and takes itself off the parent's list
    // of children. In the other order the parent would delete an object on the stack.
    frmPlayers form(&parent);
    // The texts reach ever deeper into the register: S fits the first name, Sur4 begins at number
    // 4000, Sur4999 is the last name and Zed fits none.
    const QStringList typed{QStringLiteral("S"), QStringLiteral("Su"), QStringLiteral("Sur4"),
                            QStringLiteral("Sur49"), QStringLiteral("Sur4999"), QStringLiteral("Zed")};
    qsizetype i = 0;
    for (auto _ : state) {
        // The index wraps after six texts, so the reported time is an average over short and long
        // searches.
        form.SearchNamesList(typed[i++ % typed.size()]);
    }
}

}  // namespace

BENCHMARK(BM_OpenPlayersWindow50Tables)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchNamesPerLetter5000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return RunWindowBenchmarks(argc, argv);
}
