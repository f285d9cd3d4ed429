// Club handicaps: which of a player's percentages count, the handicap from their mean, the
// parameter boxes, and the whole calculation from the window to the names register.
#include "AdminFixture.h"
#include "OutsideReaders.h"

#include "admin/AdminGrid.h"
#include "admin/ClubHandicaps.h"
#include "admin/frmP2PAdmin.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Database.h"
#include "support/ReadOnlyAccess.h"
#include "support/UrlCatcher.h"

#include <QDir>
#include <QLineEdit>
#include <cmath>
#include <numeric>

namespace {
// The handicap by its definition: (50 - the mean of the kept scores) x factor, to two decimals.
double Expected(const std::vector<float>& bestFirst, int dropBest, int dropWorst, double factor) {
    // The vector must come in best first, because the best scores are cut from its front and the
    // worst from its end. At least one score has to remain, since the mean divides by last -
    // first.
    const auto first = bestFirst.begin() + dropBest;
    const auto last = bestFirst.end() - dropWorst;
    // The 0.0 makes std::accumulate add in double. With an int 0 the running sum would be cut to a
    // whole number after each score.
    const double mean = std::accumulate(first, last, 0.0) / double(last - first);
    // Multiplying by 100, rounding and dividing again gives two decimals. For 48, 46 and 44 with
    // nothing dropped and factor 0.75 the mean is 46, and (50 - 46) x 0.75 is 3.00.
    return std::round((50 - mean) * factor * 100) / 100;
}

std::vector<float> Scores(int n) {
    std::vector<float> scores;
    for (int i = 0; i < n; ++i) {
        // The scores run 70, 69.5, 68, 65.5, 62 with widening gaps, so the mean depends on which
        // ones are dropped. From the thirteenth on they are below zero, which does not matter here
        // because only the arithmetic is tested.
        scores.push_back(70.0f - float(i * i) * 0.5f);  // best first, every score different
    }
    return scores;
}

// At 15 scores the two ends differ: two of the best go but one of the worst. With five, 70 and 62
// go, the other three average 67.67, and (50 - 67.67) x 0.75 gives -13.25.
TEST(ClubHandicap, TenPercentDropsTheWorkedNumbersOfBestAndWorstScores) {
    // scores -> best dropped, worst dropped
    const std::vector<std::tuple<int, int, int>> cases = {
        {4, 0, 0}, {5, 1, 1}, {6, 1, 1}, {9, 1, 1}, {10, 1, 1}, {15, 2, 1}, {20, 2, 2}, {25, 3, 3}};
    for (const auto& [n, best, worst] : cases) {
        // The tolerance is just over half a hundredth, so it absorbs float noise while a result
        // one whole hundredth away from the expected one still fails.
        EXPECT_NEAR(CalculateHandicap(Scores(n), "ALL", 1, 10, 0.75f),
                    Expected(Scores(n), best, worst, 0.75), 0.0051)
            << n << " scores";
    }
}

TEST(ClubHandicap, MeanAndBestScoresAndMinimumEvents) {
    // After the scores come the most best scores to use, the minimum of events, the percentage
    // excluded and the scaling factor. Here the mean is 46, so 4 x 0.75 gives 3.
    EXPECT_FLOAT_EQ(CalculateHandicap({48, 46, 44}, "ALL", 1, 10, 0.75f), 3.0f);
    EXPECT_FLOAT_EQ(CalculateHandicap({55, 50, 45}, "ALL", 1, 10, 0.75f), 0.0f);
    EXPECT_FLOAT_EQ(CalculateHandicap({60, 56}, "ALL", 1, 0, 1), -8.0f) << "above 50 is negative";
    EXPECT_FLOAT_EQ(CalculateHandicap({60, 40}, "3", 1, 10, 1), 0.0f) << "3 best of 2 uses both";
    // The best two average 55, which gives -5. Had 2.5 been rounded up to three scores, the mean
    // of 46.67 would have given about 3.33.
    EXPECT_FLOAT_EQ(CalculateHandicap({60, 50, 30}, "2.5", 1, 10, 1), -5.0f) << "2.5 is the best 2";
    // Two scores against a minimum of three give the marker kNoHandicap and not a number worked
    // out from too few events.
    EXPECT_EQ(CalculateHandicap({60, 50}, "ALL", 3, 10, 1), kNoHandicap);
}

// The validator returns a message when it refuses a text and nothing when it accepts it. It may
// also rewrite the text: spaces go, "all" becomes capitals, and an empty box gets ALL, 0 or 1. A
// refused text stays as typed, so the user sees what was wrong.
TEST(ClubHandicap, ParameterBoxesAcceptTheirRangesAndFillEmptyBoxes) {
    struct Case {
        HandicapBox box;
        QString text;
        bool accepted;
        QString after;
    };
    // The values sit on both sides of the limits: 20 events pass and 21 do not, 4.99 passes as a
    // factor while 5 and 0 do not. Excluded % takes whole numbers only, so 25.5 fails for two
    // reasons.
    const std::vector<Case> cases = {
        {HandicapBox::MaxBestScores, " all ", true, "ALL"},
        {HandicapBox::MaxBestScores, "", true, "ALL"},
        {HandicapBox::MaxBestScores, "999", true, "999"},
        {HandicapBox::MaxBestScores, "most", false, "most"},
        {HandicapBox::MaxBestScores, "0.5", false, "0.5"},
        {HandicapBox::PercExcluded, "25", true, "25"},
        {HandicapBox::PercExcluded, "25.5", false, "25.5"},
        {HandicapBox::PercExcluded, "-1", false, "-1"},
        {HandicapBox::PercExcluded, " ", true, "0"},
        {HandicapBox::MinEvents, "20", true, "20"},
        {HandicapBox::MinEvents, "21", false, "21"},
        {HandicapBox::ScalingFactor, "4.99", true, "4.99"},
        {HandicapBox::ScalingFactor, "5", false, "5"},
        {HandicapBox::ScalingFactor, "0", false, "0"},
        {HandicapBox::ScalingFactor, "", true, "1"},
    };
    for (const Case& c : cases) {
        // A copy is passed because the validator changes its argument, and the case has to keep
        // the typed text for the failure message.
        QString text = c.text;
        EXPECT_EQ(!ValidateHandicapBox(c.box, text).has_value(), c.accepted)
            << c.text.toStdString();
        EXPECT_EQ(text, c.after) << c.text.toStdString();
    }
    QString text = "30";
    // The comparison also fails if the validator accepts the text, because an empty optional does
    // not equal a string.
    EXPECT_EQ(ValidateHandicapBox(HandicapBox::PercExcluded, text),
              "Excluded % must be between 0 and 25");
}

// Each test starts from the same three evenings and two registered players. A test then opens the
// window, loads and selects the events, queues the answers to the coming messages and presses
// Calculate.
class HandicapsTest : public AdminFixture {
protected:
    void SetUp() override {
        AdminFixture::SetUp();
        // The clock is fixed before the events are made because their dates are counted back from
        // it. Events 1, 3 and 5 days old fall on 14, 12 and 10 June, and the first and last of
        // these dates appear in the file names.
        SetClockForTesting(QDateTime(QDate(2026, 6, 15), QTime(12, 0)));
        // The angle brackets are there for the web page, which has to show them escaped.
        setClub({{QStringLiteral("Club_name"), QStringLiteral("Hill Top <BC>")}});
        // Ann plays three events (44, 46, 48 -> mean 46), Bob one, the guests are unregistered.
        const std::vector<std::pair<int, float>> evenings = {{1, 44}, {3, 46}, {5, 48}};
        for (const auto& [days, percent] : evenings) {
            const qint64 event = listedEvent(QStringLiteral("Evening %1").arg(days), days);
            events.push_back(event);
            // Bob partners Ann on one evening and Cat Fox on the other two. Cat therefore reaches
            // a minimum of two events as Ann does, but she is not registered, and the expected
            // handicap file holds Ann alone.
            pair(event, 1, "Ann", "Lee", days == 1 ? "Bob" : "Cat", days == 1 ? "Ray" : "Fox",
                 percent);
            pair(event, 2, "Un", "Known", "Al", "So", 100 - percent);
        }
        registerPlayer("Ann", "Lee", "1");
        registerPlayer("Bob", "Ray", "2");
    }
    void TearDown() override {
        // The fixed time is taken back here so that it does not outlast the fixture and reach
        // later tests.
        SetClockForTesting(std::nullopt);
        AdminFixture::TearDown();
    }
    void pair(qint64 event, int no, const QString& f1, const QString& s1, const QString& f2,
              const QString& s2, float pct) {
        // A failed ASSERT leaves only this helper. The test is marked as failed, but SetUp carries
        // on with the next pair.
        ASSERT_TRUE(DbInsert("tblPlayers",
                             {{"Event_Key", event},
                              {"Pair_Number", no},
                              {"First1", f1},
                              {"Sur1", s1},
                              {"First2", f2},
                              {"Sur2", s2},
                              {"Total_percent", pct}},
                             ScoreDb));
    }
    // A name that is not found gives -100, which is also what a newly registered player holds in
    // the table. Ask only for names known to be registered when the difference matters.
    float handicapOf(const QString& first) const {
        return DbScalar("select Handicap from tblNames where Firstname = ?", ScoreDb, {first})
            .value_or(-100)
            .toFloat();
    }
    // Selects every listed event by a press on the first row and a release on the last.
    static void selectAll(frmP2PAdmin& window) {
        // Row 0 holds the headings, so the events run from 1 to rows() - 1. The handicap list
        // starts with its rows unselected, and a drag from one unselected row to another selects
        // the range. With a single event the same call would be a click that toggles it.
        window.fgP2PEvents->setRow(1);
        window.fgP2PEvents->setRowSel(window.fgP2PEvents->rows() - 1);
        // No real mouse is involved, so the row under the release has to be given before
        // MouseUpP2P reads it.
        window.fgP2PEvents->setMouseRowForTesting(window.fgP2PEvents->rows() - 1);
        window.MouseUpP2P();
    }
    QString folder() const { return gClubFolder + "/Handicaps/"; }
    std::vector<qint64> events;
    UrlCatcher pages;
};

TEST_F(HandicapsTest, CalculateWritesThreeFilesOpensThePageAndYesUpdatesTheRegister) {
    frmP2PAdmin window(nullptr, frmP2PAdmin::Mode::Handicaps, 365);
    window.loadEvents();
    selectAll(window);
    // Two events let Ann's three count and leave Bob's one short of the minimum. The other boxes
    // keep their opening values, which the first line of the handicap file shows as ALL, 10 and
    // 0.75.
    window.txtMinEvents->setText("2");
    const QString range = "2026-06-10_2026-06-14";
    // The answers are queued before the click because cmdCalculate_Click asks everything within
    // one call. They follow the order of the job: missing names, files made, the question, the
    // backup, the update.
    ui.answerMessage(
          MsgResult::Ok,
          "The following names are missing from the Names database:\r\n\r\nUn Known\r\nAl So")
        .answerMessage(MsgResult::Ok, "The following files have been created in " + folder() +
                                          " -\r\n\r\nHandicap file : Handicaps" + range +
                                          ".txt\r\n\r\nCalculation details file : CalcDetails" +
                                          range + ".csv\r\n\r\nWebpage : WebHandicaps" + range +
                                          ".htm")
        .answerMessage(MsgResult::Yes, "Do you wish to update Names database with these handicaps?")
        .answerMessage(MsgResult::Ok, "backed up")
        .answerMessage(MsgResult::Ok, "updated");
    window.cmdCalculate_Click();
    EXPECT_TRUE(ui.allAnswersUsed()) << ui.messages().join("\n---\n").toStdString();
    EXPECT_FALSE(ui.messages().join("").contains("will be included in the handicap file"));
    // The file has a line of settings, a line of headings and then the players, with CRLF endings.
    // Ann's 44, 46 and 48 average 46, and (50 - 46) x 0.75 gives 3.00.
    EXPECT_EQ(readFile(folder() + "Handicaps" + range + ".txt"),
              "Date interval= " + range.toLatin1() +
                  "  Max Best Scores= ALL  Min Events= 2  Exclude %= 10  Scaling Factor= 0.75\r\n"
                  "Velloscribe - FirstName,Surname,Handicap\r\nAnn,Lee,3.00\r\n");
    // Splitting at the line feed leaves the carriage return on the line, hence the \r. The number
    // of events carries a leading space, and the scores follow best first.
    EXPECT_EQ(readFile(folder() + "CalcDetails" + range + ".csv").split('\n').value(2),
              "Ann,Lee,3.00, 3,48.00,46.00,44.00\r");
    QString report;
    // Warnings from tidy are let through; only errors in the page fail the test.
    EXPECT_LT(TidyExit(folder() + "WebHandicaps" + range + ".htm", report), 2)
        << report.toStdString();
    EXPECT_TRUE(
        readFile(folder() + "WebHandicaps" + range + ".htm").contains("Hill Top &lt;BC&gt;"));
    ASSERT_EQ(pages.urls.size(), 1);
    EXPECT_EQ(pages.urls[0].fileName(), "WebHandicaps" + range + ".htm");
    EXPECT_FLOAT_EQ(handicapOf("Ann"), 3.0f);
    EXPECT_FLOAT_EQ(handicapOf("Bob"), -100.0f) << "one event is below the minimum";
}

// The handicap file is read back by the program: a name with a comma, a quote or letters that
// Windows-1252 lacks reaches its player whole. The details are a spreadsheet's, in that page.
TEST_F(HandicapsTest, NamesWithACommaAQuoteOrForeignLettersComeBackWholeFromTheHandicapFile) {
    // Both tables are renamed alike, as the calculation has to find the player of tblPlayers in
    // tblNames.
    for (const char* sql :
         {"update tblPlayers set First1 = 'Łukasz \"Nan\"', Sur1 = 'Żółć, Jr' "
          "where Sur1 = 'Lee'",
          "update tblNames set Firstname = 'Łukasz \"Nan\"', Surname = 'Żółć, Jr' "
          "where Surname = 'Lee'"}) {
        ASSERT_TRUE(ExecuteCommand(QString::fromUtf8(sql), ScoreDb));
    }
    // This has to follow the updates, which would otherwise rename this Lee as well. An import
    // that matched on first names alone would give this player the handicap too.
    registerPlayer("Łukasz \"Nan\"", "Lee", "3");  // the same first name, another surname
    frmP2PAdmin window(nullptr, frmP2PAdmin::Mode::Handicaps, 365);
    window.loadEvents();
    selectAll(window);
    window.txtMinEvents->setText("2");
    const QString range = "2026-06-10_2026-06-14";
    ui.answerMessage(MsgResult::Ok, "missing from the Names database")
        .answerMessage(MsgResult::Ok, "The file CalcDetails" + range +
                                          ".csv cannot hold every letter of these names")
        .answerMessage(MsgResult::Ok, "have been created in")
        .answerMessage(MsgResult::Yes, "Do you wish to update Names database with these handicaps?")
        .answerMessage(MsgResult::Ok, "backed up")
        .answerMessage(MsgResult::Ok, "1 handicaps have been updated");
    window.cmdCalculate_Click();
    EXPECT_TRUE(ui.allAnswersUsed()) << ui.messages().join("\n---\n").toStdString();
    const QList<QStringList> handicaps = CsvFileRecords(folder() + "Handicaps" + range + ".txt");
    // Settings, headings and one player make three records. The ASSERT guards the index used next.
    ASSERT_EQ(handicaps.size(), 3);
    EXPECT_EQ(handicaps[2], (QStringList{QString::fromUtf8("Łukasz \"Nan\""),
                                         QString::fromUtf8("Żółć, Jr"), "3.00"}));
    const QList<QStringList> details = CsvFileRecords(folder() + "CalcDetails" + range + ".csv");
    ASSERT_EQ(details.size(), 3);
    // Windows-1252 has ó but not Ł, Ż, ł or ć, so those become plain letters and ó stays. This is
    // the loss the second queued message warns of.
    EXPECT_EQ(details[2], (QStringList{"Lukasz \"Nan\"", QString::fromUtf8("Zólc, Jr"), "3.00",
                                       " 3", "48.00", "46.00", "44.00"}));
    // Read back by the import: the handicap reaches the right player and no other.
    EXPECT_FLOAT_EQ(DbScalar(QString::fromUtf8("select Handicap from tblNames where Surname = "
                                               "'Żółć, Jr'"),
                             ScoreDb)
                        ->toFloat(),
                    3.0f);
    EXPECT_FLOAT_EQ(
        DbScalar("select Handicap from tblNames where Surname = 'Lee'", ScoreDb)->toFloat(),
        -100.0f);
}

TEST_F(HandicapsTest, ABadBoxStopsTheCalculationWithItsMessage) {
    frmP2PAdmin window(nullptr, frmP2PAdmin::Mode::Handicaps, 365);
    window.loadEvents();
    selectAll(window);
    // The upper limit is exclusive, so 5 is itself refused.
    window.txtScalingFactor->setText("5");
    ui.answerMessage(MsgResult::Ok, "Scaling factor must be greater than 0 and less than 5");
    window.cmdCalculate_Click();
    EXPECT_TRUE(ui.allAnswersUsed());
    // The boxes are checked before any output: not even the folder is made, and no message about
    // missing names is queued above.
    EXPECT_FALSE(QDir(folder()).exists());
}

TEST_F(HandicapsTest, AFolderThatCannotBeWrittenIsReportedAndNoFileIsNamedAsMade) {
    // The folder has to exist before write access to it can be taken away.
    QDir().mkpath(folder());
    ReadOnlyAccess readOnly(gClubFolder, {folder()});
    // If access could not be restricted, the files would be written as usual and the checks below
    // would test nothing.
    ASSERT_TRUE(readOnly.isActive());
    frmP2PAdmin window(nullptr, frmP2PAdmin::Mode::Handicaps, 365);
    window.loadEvents();
    selectAll(window);
    // The run ends with the failure message, so neither the question about updating the register
    // nor a backup is queued.
    ui.answerMessage(MsgResult::Ok, "missing from the Names database")
        .answerMessage(MsgResult::Ok, "could not be written in " + folder());
    window.cmdCalculate_Click();
    EXPECT_TRUE(ui.allAnswersUsed()) << ui.messages().join("\n---\n").toStdString();
    EXPECT_FALSE(ui.messages().join("").contains("have been created"));
    EXPECT_TRUE(pages.urls.isEmpty());
}
}  // namespace
