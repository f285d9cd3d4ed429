/*
 * Plays small, known sets of events for register names and checks the statistics worked out from
 * them, first as the figures of one player and then as the lines of the written spreadsheet. Names
 * and events go into the database through the fixture's helpers, team rows straight into their
 * table, and the results come back from GetPlayStats or by reading VLnames.csv from the club
 * folder. The clock is fixed before each test, so the creation date in the sheet is known. Events
 * must be stored, and their scoring or open mark set, before the statistics are asked for.
 */
#include "NamesFixture.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Database.h"
#include "names/StatsSpreadsheet.h"

#include <QDateEdit>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>

namespace {
class StatsSpreadsheetTest : public NamesFixture {
protected:
    // The base class is set up first, then the clock is held at 9 March 2026. The sheet's line
    // CREATED ON 09-03-2026 and the split into this year, last year and the year before rest on
    // that day.
    void SetUp() override
    {
        NamesFixture::SetUp();
        SetClockForTesting(QDateTime(QDate(2026, 3, 9), QTime(10, 0)));
    }
    // The file ends in a line break, so the split leaves an empty last piece, which is dropped. A
    // sheet without that closing break would lose its last real row here.
    QStringList csvLines() const
    {
        QStringList lines =
            QString::fromLatin1(readFile(gClubFolder + QStringLiteral("/VLnames.csv")))
                .split(QStringLiteral("\r\n"));
        lines.removeLast();
        return lines;
    }
    // Returns nothing because ASSERT_TRUE needs a void function. A failed update ends this helper
    // but not the test that called it.
    void setEventValue(qint64 key, const QString& column, const QVariant& value)
    {
        ASSERT_TRUE(UpdateEvent({{column, value}}, key));
    }
};
}  // namespace

// Five events are stored and four count, as the one marked Data_changed is left out. The Butler
// event counts as played and for its master points, but its 80 takes no part in the highest or
// average percentage.
TEST_F(StatsSpreadsheetTest, EventsOnTheSameDayCountApartAndOnlyMatchpointPairsMakePercentages)
{
    addName(QStringLiteral("Ann"), QStringLiteral("Lee"), QString(), 1, 2.5f, 0);
    // Two matchpoint events on one day with the same score: two events played.
    for (int i = 0; i < 2; ++i) {
        // The event spells the name as ann LEE while the figures are asked for Ann Lee, so the
        // match must ignore case.
        addPair(addEvent(QStringLiteral("2026-02-10")), 1, QStringLiteral("ann"),
                QStringLiteral("LEE"), QStringLiteral("X"), QStringLiteral("Y"), 55.5, 3);
    }
    const qint64 butler = addEvent(QStringLiteral("2025-12-01"));
    setEventValue(butler, QStringLiteral("Scoring"), 1);
    // Ann sits second in this pair, so both places of a pair have to be searched.
    addPair(butler, 1, QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Ann"),
            QStringLiteral("Lee"), 80, 2);
    // Years are told apart by the date, not by its text as shown (dd-mm-yyyy).
    addPair(addEvent(QStringLiteral("2024-01-20")), 2, QStringLiteral("Ann"), QStringLiteral("Lee"),
            QStringLiteral("X"), QStringLiteral("Y"), 61.25, 0);
    // This event would change nearly every figure if it were counted: the highest percentage to
    // 90, the last date to 1 March and the master points from 8 to 17.
    const qint64 open = addEvent(QStringLiteral("2026-03-01"));
    setEventValue(open, QStringLiteral("Data_changed"), 1);
    addPair(open, 1, QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("X"),
            QStringLiteral("Y"), 90, 9);

    const PlayStats s = GetPlayStats(QDate(2024, 1, 1), QDate(2026, 12, 31), QStringLiteral("Ann"),
                                     QStringLiteral("Lee"));
    EXPECT_EQ(s.totalPlayed, 4);
    EXPECT_EQ(s.playedThisYear, 2);
    EXPECT_EQ(s.playedLastYear, 1);
    EXPECT_EQ(s.playedYearBefore, 1);
    // 3 + 3 from the two events in February, 2 from the Butler event and 0 from 2024.
    EXPECT_EQ(s.masterPoints, 8);
    EXPECT_DOUBLE_EQ(s.highestPercent, 61.25);
    EXPECT_EQ(s.highestDate, QStringLiteral("20-01-2024"));
    // Three matchpoint scores, so 172.25 / 3, about 57.42. With the Butler 80 among them it would
    // be 63.06.
    EXPECT_DOUBLE_EQ(s.averagePercent, (55.5 + 55.5 + 61.25) / 3);
    EXPECT_EQ(s.lastPlayed, QStringLiteral("10-02-2026"));
    // A range that ends the day before the events leaves them out; both ends count.
    EXPECT_EQ(GetPlayStats(QDate(2026, 2, 10), QDate(2026, 2, 10), QStringLiteral("Ann"),
                           QStringLiteral("Lee"))
                  .totalPlayed,
              2);
    // The one event in this range is the open one of 1 March, so there is no last date to show.
    EXPECT_EQ(GetPlayStats(QDate(2026, 2, 11), QDate(2026, 3, 1), QStringLiteral("Ann"),
                           QStringLiteral("Lee"))
                  .lastPlayed,
              QString());
    // The open event is left out of the figures but listed here, on a line that starts with its
    // own line break.
    EXPECT_EQ(GetOpenEvents(QDate(2024, 1, 1), QDate(2026, 12, 31)),
              QStringLiteral("\r\n01-03-2026  Pairs 2026-03-01"));
}

TEST_F(StatsSpreadsheetTest, TeamsOnlyPlayerAndTheFileLayout)
{
    addName(QStringLiteral("Ann"), QStringLiteral("Lee"), QString(), 1, 2.5f, 0);
    addName(QStringLiteral("Bob"), QStringLiteral("Kerr"), QString(), 2, -100, 1);
    const qint64 teams = addEvent(QStringLiteral("2026-01-15"), QStringLiteral("Teams"));
    // Written straight to the table, since a team's players stand in seat columns such as FirstEW1
    // and there is no percentage. The name is again in another case than the register's.
    ASSERT_TRUE(DbInsert(QStringLiteral("tblTeams"),
                         {{QStringLiteral("Event_key"), teams},
                          {QStringLiteral("Team_no"), 1},
                          {QStringLiteral("FirstEW1"), QStringLiteral("ANN")},
                          {QStringLiteral("SurEW1"), QStringLiteral("lee")},
                          {QStringLiteral("Master_points"), 12}},
                         ScoreDb));
    const QDate from(2026, 1, 1);
    const QDate to(2026, 12, 31);
    ASSERT_TRUE(WriteStatsSpreadsheet(gClubFolder + QStringLiteral("/VLnames.csv"), &from, &to));
    // Rows go by surname, so Bob Kerr comes before Ann Lee though he was added later. Bob has no
    // event and his row stops after the handicap. Ann's team event gives a date, a count and 12
    // master points, but 0.00 for both percentages and no date for the highest.
    EXPECT_EQ(
        csvLines(),
        (QStringList{QStringLiteral("CREATED ON 09-03-2026"),
                     QStringLiteral("1 EVENTS ANALYSED FROM 01-01-2026 TO 31-12-2026"),
                     QStringLiteral(
                         "First Name,Last Name,EBU No,Player ID,Master Point Rank,Guest,Post Code,"
                         "Handicap,Date Last Played,Played in 2026,Played in 2025,Played in 2024,"
                         "Total Played,Highest %,Date of Highest %,Average %,Master Points"),
                     QStringLiteral("Bob,Kerr,,2, ,Yes,,-100"),
                     QStringLiteral("Ann,Lee,,1, ,,,2.5,15-01-2026,1,0,0,1,0.00,,0.00,12")}));
    // Without dates the same file is written over, and the column heads become its first line,
    // ending at Handicap.
    ASSERT_TRUE(
        WriteStatsSpreadsheet(gClubFolder + QStringLiteral("/VLnames.csv"), nullptr, nullptr));
    EXPECT_EQ(csvLines().first(),
              QStringLiteral("First Name,Last Name,EBU No,Player ID,Master Point Rank,Guest,Post "
                             "Code,Handicap"));
}

// A larger club with repeatable random results is compared with a sheet held as text. Each change
// to the order or number of draws below gives other players and scores, and the expected rows
// would no longer fit.
TEST_F(StatsSpreadsheetTest, AVariedClubGivesTheSheetItAlwaysGave)
{
    // Register names, two outsiders, and names typed in another case in the events.
    const std::vector<std::pair<QString, QString>> pool{
        {"Ann", "Lee"}, {"Bob", "Kerr"}, {"Cy", "Orr"},  {"Di", "Lee"},  {"Ed", "Kerr"},
        {"Flo", "Orr"}, {"Ann", "Orr"},  {"Gus", "Lee"}, {"Out", "Side"}, {"Not", "Here"}};
    for (int i = 0; i < 8; ++i) {
        // The first eight of the pool enter the register, and places 0, 3 and 6 (Ann Lee, Di Lee
        // and Ann Orr) are guests. The last two of the pool stay outsiders: they play in events
        // but must get no row.
        addName(pool[std::size_t(i)].first, pool[std::size_t(i)].second, QString(), i + 1, -100, i % 3 == 0);
    }
    // A member without events, whose row must end after the handicap.
    addName("Never", "Played", QString(), 9);
    unsigned seed = 12345;
    // A plain generator with a fixed start, so the draws repeat on each run. Unsigned arithmetic
    // wraps by definition, and the result lies from 0 to 32767.
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) & 0x7fff);
    };
    // One draw picks one of the ten names. Nothing stops the same player from being drawn twice in
    // one event.
    const auto player = [&](bool upper) {
        const auto& [first, sur] = pool[std::size_t(next() % int(pool.size()))];
        return std::pair{upper ? first.toUpper() : first, upper ? sur.toUpper() : sur};
    };
    // Events lie 37 days apart, from 5 November 2023 (e = 0) to 13 October 2026 (e = 29). Every
    // fifth is for teams, e = 3, 10, 17 and 24 have Scoring 1, and e = 6, 17 and 28 are left open.
    for (int e = 0; e < 30; ++e) {
        const QString date = QDate(2023, 11, 5).addDays(37 * e).toString(Qt::ISODate);
        const bool teams = e % 5 == 4;
        const qint64 event = addEvent(date, teams ? QStringLiteral("Teams") : QStringLiteral("Pairs"));
        setEventValue(event, QStringLiteral("Scoring"), e % 7 == 3 ? 1 : 0);
        setEventValue(event, QStringLiteral("Data_changed"), e % 11 == 6 ? 1 : 0);
        if (teams) {
            for (int t = 1; t <= 2; ++t) {
                // Separate statements fix the order of the draws. Inside one call's arguments the
                // compiler could choose the order, and the sheet would differ.
                const auto [f1, s1] = player(false);
                const auto [f2, s2] = player(true);
                const int points = next() % 9;
                ASSERT_TRUE(DbInsert(QStringLiteral("tblTeams"),
                                     {{"Event_key", event}, {"Team_no", t}, {"FirstNS1", f1}, {"SurNS1", s1},
                                      {"FirstEW2", f2}, {"SurEW2", s2}, {"Master_points", points}},
                                     ScoreDb));
            }
            continue;
        }
        for (int p = 1; p <= 4; ++p) {
            const bool shouted = next() % 4 == 0;
            const auto [f1, s1] = player(shouted);
            const auto [f2, s2] = player(false);
            // Gives 40 to 59.5 in steps of a half, which is why no highest figure in the sheet
            // passes 59.50.
            const double percent = 40 + (next() % 40) * 0.5;
            const int points = next() % 5;
            addPair(event, p, f1, s1, f2, s2, percent, points);
        }
    }
    // This start leaves out the events of 5 November and 12 December 2023. The 28 analysed are the
    // rest, the three open ones included, though no player is credited with those: the date
    // 06-09-2026 of e = 28 appears in no row.
    const QDate from(2024, 1, 1);
    const QDate to(2026, 12, 31);
    ASSERT_TRUE(WriteStatsSpreadsheet(gClubFolder + QStringLiteral("/VLnames.csv"), &from, &to));
    // The sheet as the reading of two queries per name wrote it.
    const QStringList expected{
        QStringLiteral("CREATED ON 09-03-2026"),
        QStringLiteral("28 EVENTS ANALYSED FROM 01-01-2024 TO 31-12-2026"),
        QStringLiteral("First Name,Last Name,EBU No,Player ID,Master Point Rank,Guest,Post Code,Handicap,Date Last Played,Played in 2026,Played in 2025,Played in 2024,Total Played,Highest %,Date of Highest %,Average %,Master Points"),
        QStringLiteral("Bob,Kerr,,2, ,,,-100,13-10-2026,5,4,4,13,59.50,27-01-2026,48.05,36"),
        QStringLiteral("Ed,Kerr,,5, ,,,-100,31-07-2026,4,10,2,16,57.00,01-09-2025,47.17,39"),
        QStringLiteral("Ann,Lee,,1, ,Yes,,-100,13-10-2026,4,6,5,15,59.00,27-01-2026,50.05,34"),
        QStringLiteral("Di,Lee,,4, ,Yes,,-100,13-10-2026,5,4,6,15,59.00,27-01-2026,49.92,32"),
        QStringLiteral("Gus,Lee,,8, ,,,-100,31-07-2026,5,5,6,16,58.50,27-08-2024,50.46,27"),
        QStringLiteral("Ann,Orr,,7, ,Yes,,-100,24-06-2026,4,7,10,21,58.50,27-08-2024,48.86,42"),
        QStringLiteral("Cy,Orr,,3, ,,,-100,31-07-2026,5,8,8,21,58.50,31-07-2026,49.83,48"),
        QStringLiteral("Flo,Orr,,6, ,,,-100,24-06-2026,6,3,7,16,57.00,13-05-2025,50.13,32"),
        QStringLiteral("Never,Played,,9, ,,,-100"),
    };
    EXPECT_EQ(csvLines(), expected) << csvLines().join("\n").toStdString();
}

// Only the plain letters differ in case between register and event; the accented ones are the same
// in both.
TEST_F(StatsSpreadsheetTest, AccentedNamesFindTheirEventsAsTheRegisterWroteThem)
{
    addName(QStringLiteral("Zo\u00eb"), QStringLiteral("M\u00fcller"));
    addPair(addEvent(QStringLiteral("2026-02-10")), 1, QStringLiteral("zo\u00eb"), QStringLiteral("M\u00fcLLER"),
            QStringLiteral("X"), QStringLiteral("Y"), 55.5, 3);
    const PlayStats s = GetPlayStats(QDate(2026, 1, 1), QDate(2026, 12, 31), QStringLiteral("Zo\u00eb"),
                                     QStringLiteral("M\u00fcller"));
    EXPECT_EQ(s.totalPlayed, 1);
    EXPECT_EQ(s.lastPlayed, QStringLiteral("10-02-2026"));
    EXPECT_EQ(s.masterPoints, 3);
}

// Cancelling the range still writes the sheet, as if statistics had been declined.
TEST_F(StatsSpreadsheetTest, CancelInTheRangeDialogWritesWithoutStatistics)
{
    addName(QStringLiteral("Ann"), QStringLiteral("Lee"));
    addEvent(QStringLiteral("2026-01-15"));
    // The answers are queued in the order the questions come up, before the call that asks them.
    // The range dialog offers the date of the only event as its start and keeps the range boxes
    // hidden at first.
    ui.answerMessage(MsgResult::Yes, QStringLiteral("Include statistics?"))
        .answerDialog([](QDialog& d) {
            auto& range = static_cast<frmStatsRange&>(d);
            EXPECT_EQ(range.ctlFromDate->date(), QDate(2026, 1, 15));
            EXPECT_FALSE(range.fraDateRange->isVisibleTo(&range));
            range.cmdCancel->click();
            return QDialog::Rejected;
        })
        .answerMessage(MsgResult::Ok, QStringLiteral("The spreadsheet is in the file "));
    MakeStatsSpreadsheet(nullptr);
    // The column heads and Ann's row, without the two lines about creation and events.
    EXPECT_EQ(csvLines().size(), 2);
}
