// A correction after the session was finished: typed in the traveller window the next morning,
// it is in the correction log with when, which line, before and after and where it came from,
// read and printed from the event window; Send Again then makes and sends every file again,
// equal to the files made afresh from the corrected event, and says what the correction changed
// in the ranking, checked against matchpoints worked out here from the travellers.
#include "../printing/PdfOutput.h"
#include "../results/GameRules.h"
#include "../scoring/TravellerTyping.h"
#include "FinishSessionFixture.h"

#include "core/Clock.h"
#include "core/ResultCorrections.h"
#include "platform/Grid.h"
#include "results/CalculateResults.h"
#include "results/FinishSession.h"
#include "results/RankingNames.h"
#include "results/ResultsHooks.h"
#include "results/SentSession.h"
#include "results/frmCorrections.h"
#include "scoring/TravellerGrid.h"
#include "scoring/frmTraveller.h"
#include "support/WaitFor.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>

namespace {

// The club's award by place and field size, for a two-winner pairs event of an English-style
// body at the club's scale: the field's tables (its scored pairs halved) choose the band, the
// band the first place's award, and each place below gets the next; pairs tied share the awards
// of the places they hold, never less than 6 each.
int clubAward(int tables, int ahead, int tied) {
    struct Band {
        int low;
        int high;
    };
    constexpr std::array kBands{Band{28, 30}, Band{25, 27}, Band{22, 24}, Band{19, 21},
                                Band{16, 18}, Band{13, 15}, Band{10, 12}, Band{7, 9},
                                Band{4, 6},   Band{3, 3}};
    constexpr std::array kAwards{100, 90, 80, 70, 60, 50, 40, 30, 20, 10};
    const auto band = std::find_if(kBands.begin(), kBands.end(), [tables](const Band& b) {
        return b.low <= tables && tables <= b.high;
    });
    const std::size_t first = std::size_t(band - kBands.begin()) + std::size_t(ahead);
    if (band == kBands.end() || first >= kAwards.size()) {
        return 0;
    }
    if (tied == 1) {
        return kAwards[first];
    }
    int sum = 0;
    for (std::size_t place = first; place < first + std::size_t(tied) && place < kAwards.size();
         ++place) {
        sum += kAwards[place];
    }
    return std::max(6, int(std::nearbyint(double(sum) / tied)));  // a half to the even number
}

// A pair's standing by the definition of matchpoints: on each board a line scores 2 for each
// line of its direction it beats and 1 for each it ties, the pair's percentage is its total over
// the most it could score, and its place counts the pairs of its direction ahead of it, "=" when
// another pair of that direction has the same total; its masterpoints by the club's award.
struct Standing {
    QString place;
    QString percent;
    int masterPoints = 0;
};
using Standings = std::map<QString, Standing>;  // by "N-S 3", "E-W 5"

Standings standingsFromTheTravellers(qint64 event) {
    std::map<int, std::vector<std::tuple<int, int, int>>> boards;  // pairs and net score
    DbReadRows(QStringLiteral("select Board_no, Pair_NS, Pair_EW, NS_score - EW_score from "
                              "tblTravellers where Event_Key = ?"),
               ScoreDb, {event}, [&](const DbRow& r) {
                   boards[int(r.integer(0))].emplace_back(int(r.integer(1)), int(r.integer(2)),
                                                          int(r.integer(3)));
               });
    std::map<QString, std::pair<int, int>> totals;  // scored, most
    for (const auto& [board, lines] : boards) {
        const int top = 2 * (int(lines.size()) - 1);
        for (const auto& [ns, ew, net] : lines) {
            int scored = -1;  // the line ties with itself
            for (const auto& other : lines) {
                scored += net > std::get<2>(other) ? 2 : net == std::get<2>(other) ? 1 : 0;
            }
            auto& north = totals[QStringLiteral("N-S %1").arg(ns)];
            north.first += scored;
            north.second += top;
            auto& east = totals[QStringLiteral("E-W %1").arg(ew)];
            east.first += top - scored;
            east.second += top;
        }
    }
    const int tables = int(totals.size()) / 2;
    Standings standings;
    for (const auto& [entry, total] : totals) {
        int ahead = 0;
        int tied = 0;
        for (const auto& [other, otherTotal] : totals) {
            if (other.left(3) == entry.left(3)) {
                ahead += otherTotal.first > total.first ? 1 : 0;
                tied += otherTotal.first == total.first ? 1 : 0;
            }
        }
        standings[entry] = {OrdinalPlace(ahead + 1, tied > 1),
                            QString::number(100.0 * total.first / total.second, 'f', 2),
                            clubAward(tables, ahead, tied)};
    }
    return standings;
}

std::map<QString, int> storedMasterpoints(qint64 event) {
    std::map<QString, int> points;
    DbReadRows(QStringLiteral("select Pair_Direction, Pair_Number, Master_points from tblPlayers "
                              "where Event_Key = ?"),
               ScoreDb, {event}, [&](const DbRow& r) {
                   const QString side = r.text(0) == QLatin1String("N/S") ? QStringLiteral("N-S")
                                                                          : QStringLiteral("E-W");
                   points[side + QLatin1Char(' ') + r.text(1)] = int(r.integer(2));
               });
    return points;
}

// The awards the standings give, to set beside those stored.
std::map<QString, int> awardsOf(const Standings& standings) {
    std::map<QString, int> points;
    for (const auto& [entry, standing] : standings) {
        points[entry] = standing.masterPoints;
    }
    return points;
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class SendAgainTest : public FinishSessionFixture {
protected:
    void TearDown() override {
        SetClockForTesting(std::nullopt);
        FinishSessionFixture::TearDown();
    }
    // Board 1's first line typed as a grand slam in no trumps made by North, from the event
    // window's Enter Scores; the pairs of that line.
    std::pair<int, int> typeGrandSlamOnBoardOne() {
        eventWindow->findChild<QPushButton*>(QStringLiteral("cmdEnterScores"))->click();
        frmTraveller* traveller = visibleWindow<frmTraveller>();
        EXPECT_NE(traveller, nullptr);
        if (!traveller) {
            return {0, 0};
        }
        traveller->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(traveller));
        EXPECT_TRUE(WaitForGridEditors(traveller));
        Grid& grid = *traveller->fgTraveller;
        EXPECT_EQ(TravellerBoardShown(grid), 1);
        const std::pair<int, int> pairs{grid.textMatrix(1, kTrNS).toInt(),
                                        grid.textMatrix(1, kTrEW).toInt()};
        traveller->mnuShowContract->trigger();
        TypeTravellerLine(grid, 1, QStringLiteral("7n"), QStringLiteral("n"), QStringLiteral("13"));
        traveller->cmdExit->click();
        EXPECT_TRUE(eventWindow->isVisible());
        return pairs;
    }
    frmCorrections* openLog() {
        eventWindow->findChild<QAction*>(QStringLiteral("mnuCorrections"))->trigger();
        return visibleWindow<frmCorrections>();
    }
    static QString cell(const frmCorrections& log, int row, int col) {
        const QTableWidgetItem* item = log.fgLog->item(row, col);
        return item ? item->text() : QString();
    }
};

TEST_F(SendAgainTest, ATypedCorrectionIsLoggedAndSendingAgainSendsTheCorrectedEventsFiles) {
    SetClockForTesting(QDateTime(QDate(2025, 3, 7), QTime(22, 15)));
    LoopbackHttpsServer& service = startService();
    const qint64 event = evening();
    frmFinishSession* finished = finish(event);
    ASSERT_NE(finished, nullptr);
    expectDoneBut(*finished, -1);
    // This evening was a heat of a simultaneous pairs: the scorer sends it too.
    QString mailed;
    useStandInMailer(mailed);
    AppSettings::setValue("NationalFiles", "EcatsMailAddress", "heats@simpairs.example");
    finished->RetryButton(kSimPairs)->click();
    ASSERT_TRUE(finished->Outcome(kSimPairs)->IsDone()) << text(*finished, kSimPairs).toStdString();
    ASSERT_FALSE(mailedArguments(mailed).isEmpty());
    ASSERT_TRUE(QFile::remove(mailed));
    EXPECT_TRUE(ReadCorrections(event).empty()) << "the scoring's own writes are no correction";
    const Standings before = standingsFromTheTravellers(event);
    EXPECT_EQ(storedMasterpoints(event), awardsOf(before));
    const QString firstSent = QUrlQuery(QString::fromLatin1(requestsTo(kClubSitePath)[0].body))
                                  .queryItemValue("data", QUrl::FullyDecoded);
    const QString firstOwnSite = QUrlQuery(QString::fromLatin1(requestsTo(kOwnSitePath)[0].body))
                                     .queryItemValue("data", QUrl::FullyDecoded);
    const auto oldLine = DbScalar(
        "select NS_score || '/' || EW_score from tblTravellers where "
        "Event_Key = ? and Board_no = 1 order by rowid limit 1",
        ScoreDb, {event});
    finished->cmdExit->click();

    // The next morning the scorer types the line the table scored wrongly.
    SetClockForTesting(QDateTime(QDate(2025, 3, 8), QTime(9, 5)));
    const auto [ns, ew] = typeGrandSlamOnBoardOne();
    const int grandSlam = LawsScore(7, QStringLiteral("NT"), 0, 13, false);  // board 1: none vul
    const std::vector<CorrectionEntry> entries = ReadCorrections(event);
    ASSERT_EQ(entries.size(), 1u);
    const CorrectionEntry& typed = entries[0];
    EXPECT_EQ(typed.origin, CorrectionOrigin::Typed);
    EXPECT_EQ(typed.changedAt, "2025-03-08T09:05:00");
    EXPECT_EQ(std::make_tuple(typed.board, typed.pairNS, typed.pairEW), std::make_tuple(1, ns, ew));
    EXPECT_TRUE(typed.before.stored && typed.after.stored);
    EXPECT_EQ(QStringLiteral("%1/%2").arg(typed.before.nsScore).arg(typed.before.ewScore),
              oldLine->toString());
    EXPECT_EQ(std::tie(typed.after.contract, typed.after.declarer, typed.after.tricks),
              std::make_tuple(QString("7NT"), QString("N"), 13));
    EXPECT_EQ(typed.after.nsScore, grandSlam);

    // The log from the event window, with the line, both results and where it came from.
    frmCorrections* log = openLog();
    ASSERT_NE(log, nullptr);
    EXPECT_TRUE(
        log->lblSummary->text().startsWith("1 change to the results since the "
                                           "session was finished on 7 Mar 2025 22:15"))
        << log->lblSummary->text().toStdString();
    ASSERT_EQ(log->fgLog->rowCount(), 1);
    EXPECT_GT(typed.table, 0);
    const QStringList row = {cell(*log, 0, 0), cell(*log, 0, 1), cell(*log, 0, 2), cell(*log, 0, 4),
                             cell(*log, 0, 5)};
    EXPECT_EQ(
        row,
        QStringList({"8 Mar 2025 09:05", "1",
                     QStringLiteral("Table %1: N-S %2 v E-W %3").arg(typed.table).arg(ns).arg(ew),
                     QStringLiteral("7NT by N, 13 tricks, N-S +%1").arg(grandSlam), "typed"}));
    const QString pdf = tempPath("corrections.pdf");
    AnswerPrintDialogWithPdf(ui, pdf);
    log->cmdPrint->click();
    const QString printed = PdfText(pdf).simplified();
    for (const QString& words :
         {QStringLiteral("Correction log"), QStringLiteral("Club Pairs (Monday)"),
          QStringLiteral("When Board Line Before After From"), QStringLiteral("8 Mar 2025 09:05"),
          QStringLiteral("7NT by N, 13 tricks, N-S +%1").arg(grandSlam), QStringLiteral("typed")}) {
        EXPECT_TRUE(printed.contains(words)) << words.toStdString() << "\n"
                                             << printed.toStdString();
    }
    log->cmdExit->click();

    // Send Again takes every step the finishing took, the heat's files too, and sends each
    // site its file once more; the step skipped when finishing is not taken.
    eventWindow->findChild<QAction*>(QStringLiteral("mnuSendAgain"))->trigger();
    frmFinishSession* again = ranToTheEnd();
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(again->StepCount(), kRanking);
    for (int step = 0; step < again->StepCount(); ++step) {
        EXPECT_TRUE(again->Outcome(step)->IsDone()) << step;
    }
    EXPECT_TRUE(again->lblSummary->text().contains("the files are sent again"));
    const QList<LoopbackHttpsServer::Request> posts = requestsTo(kClubSitePath);
    ASSERT_EQ(posts.size(), 2);
    EXPECT_EQ(service.parsedRequests().size(), 4);
    const QString sentAgain =
        QUrlQuery(QString::fromLatin1(posts[1].body)).queryItemValue("data", QUrl::FullyDecoded);
    EXPECT_NE(sentAgain, firstSent);
    const QList<LoopbackHttpsServer::Request> ownSite = requestsTo(kOwnSitePath);
    ASSERT_EQ(ownSite.size(), 2);
    const QString ownSiteAgain =
        QUrlQuery(QString::fromLatin1(ownSite[1].body)).queryItemValue("data", QUrl::FullyDecoded);
    EXPECT_NE(ownSiteAgain, firstOwnSite);
    EXPECT_TRUE(mailedArguments(mailed).contains("Simpairs files for session S-17"));
    // What each step sent or saved, read before the same files are made afresh over them: the
    // ranking's PDF by its text, which holds no time of making.
    const auto content = [](const QString& file) {
        return file.endsWith(QLatin1String(".pdf")) ? PdfText(file).toUtf8() : fileBytes(file);
    };
    std::vector<std::pair<QString, QByteArray>> filesAgain;  // by step
    const std::vector<FinishStep> steps = SendAgainSteps(event);
    ASSERT_EQ(int(steps.size()), again->StepCount());
    for (int step = 0; step < again->StepCount(); ++step) {
        if (const QString file = again->Outcome(step)->file; !file.isEmpty()) {
            filesAgain.emplace_back(steps[std::size_t(step)].id, content(file));
            EXPECT_FALSE(filesAgain.back().second.isEmpty()) << file.toStdString();
        }
    }

    // The same files made afresh from the corrected event, straight through the functions the
    // Make and Upload commands use (the uploads send them once more).
    QString missing;
    ASSERT_TRUE(CalculateAndCloseResults(event, 0, missing));
    const ResultsHooks& hooks = GetResultsHooks();
    const std::map<QString, std::function<StepOutcome()>> afresh = {
        {"national", hooks.makeNationalFileStep},
        {"webpage", [&hooks] { return hooks.makeWebPage(true); }},
        {"sitefile", hooks.makeClubSiteFile},
        {"ownsite", hooks.sendOwnSite},
        {"simpairs", hooks.sendSimPairs},
        {"ranking", hooks.saveRankingFile}};
    QStringList compared;
    for (const auto& [id, sent] : filesAgain) {
        SCOPED_TRACE(id.toStdString());
        ASSERT_TRUE(afresh.count(id));
        const StepOutcome made = afresh.at(id)();
        ASSERT_TRUE(made.IsDone()) << made.words.toStdString();
        EXPECT_EQ(sent, content(made.file));
        compared << id;
    }
    EXPECT_EQ(compared,
              QStringList({"national", "webpage", "sitefile", "ownsite", "simpairs", "ranking"}));
    EXPECT_EQ(sentAgain, fileText(clubSiteFile()));
    EXPECT_EQ(ownSiteAgain, QUrlQuery(QString::fromLatin1(requestsTo(kOwnSitePath)[2].body))
                                .queryItemValue("data", QUrl::FullyDecoded));

    // The words name each pair whose place, percentage or masterpoints the correction changed.
    const Standings after = standingsFromTheTravellers(event);
    EXPECT_EQ(storedMasterpoints(event), awardsOf(after));
    const QStringList lines = again->txtChanges->toPlainText().split('\n');
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.front(), "What the corrections changed:");
    int changed = 0;
    int awardsChanged = 0;
    for (const auto& [entry, was] : before) {
        SCOPED_TRACE(entry.toStdString());
        const Standing& now = after.at(entry);
        const bool moved = was.place != now.place;
        const bool rescored = was.percent != now.percent;
        const bool awarded = was.masterPoints != now.masterPoints;
        awardsChanged += awarded ? 1 : 0;
        const auto line = std::find_if(lines.begin(), lines.end(), [&](const QString& l) {
            return l.startsWith(entry + QStringLiteral(" (")) ||
                   l.startsWith(entry + QStringLiteral(":"));
        });
        ASSERT_EQ(line != lines.end(), moved || rescored || awarded);
        if (line == lines.end()) {
            continue;
        }
        ++changed;
        EXPECT_EQ(line->contains(QStringLiteral(": ") + was.place + QStringLiteral(" \u2192 ") +
                                 now.place),
                  moved)
            << line->toStdString();
        EXPECT_EQ(line->contains(was.percent + QStringLiteral("% \u2192 ") + now.percent + "%"),
                  rescored)
            << line->toStdString();
        EXPECT_EQ(line->contains(FormatMasterPoints(was.masterPoints) + QStringLiteral(" \u2192 ") +
                                 FormatMasterPoints(now.masterPoints) + " masterpoints"),
                  awarded)
            << line->toStdString();
    }
    EXPECT_GT(changed, 1);
    EXPECT_GT(awardsChanged, 0) << "the correction moves an award";
    EXPECT_EQ(lines.size(), changed + 1);
    // Up to a dozen lines show whole, with no scroll bar; only a longer summary scrolls.
    QApplication::processEvents();
    EXPECT_EQ(again->txtChanges->verticalScrollBar()->maximum() > 0, lines.size() > 12)
        << lines.size() << " lines";
}

TEST_F(SendAgainTest, BeforeTheSessionIsFinishedNothingIsLoggedNorSentAgain) {
    const qint64 event = evening();
    ASSERT_NE(openEventThroughTheMainWindow(event), nullptr);
    typeGrandSlamOnBoardOne();
    EXPECT_TRUE(ReadCorrections(event).empty());

    ui.answerMessage(MsgResult::Ok,
                     "This session has not been finished, so nothing has been "
                     "sent yet: use Finish Session.");
    eventWindow->findChild<QAction*>(QStringLiteral("mnuSendAgain"))->trigger();
    EXPECT_TRUE(ui.allAnswersUsed());
    EXPECT_EQ(visibleWindow<frmFinishSession>(), nullptr);
    EXPECT_TRUE(eventWindow->isVisible());

    frmCorrections* log = openLog();
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->lblSummary->text(),
              "This session has not been finished: changes to its results are kept here once "
              "Finish Session has run.");
    EXPECT_EQ(log->fgLog->rowCount(), 0);
    EXPECT_FALSE(log->cmdPrint->isEnabled());
}

}  // namespace
