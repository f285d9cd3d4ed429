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
    void SetUp() override
    {
        NamesFixture::SetUp();
        SetClockForTesting(QDateTime(QDate(2026, 3, 9), QTime(10, 0)));
    }
    QStringList csvLines() const
    {
        QStringList lines =
            QString::fromLatin1(readFile(gClubFolder + QStringLiteral("/VLnames.csv")))
                .split(QStringLiteral("\r\n"));
        lines.removeLast();
        return lines;
    }
    void setEventValue(qint64 key, const QString& column, const QVariant& value)
    {
        ASSERT_TRUE(UpdateEvent({{column, value}}, key));
    }
};
}  // namespace

TEST_F(StatsSpreadsheetTest, EventsOnTheSameDayCountApartAndOnlyMatchpointPairsMakePercentages)
{
    addName(QStringLiteral("Ann"), QStringLiteral("Lee"), QString(), 1, 2.5f, 0);
    // Two matchpoint events on one day with the same score: two events played.
    for (int i = 0; i < 2; ++i) {
        addPair(addEvent(QStringLiteral("2026-02-10")), 1, QStringLiteral("ann"),
                QStringLiteral("LEE"), QStringLiteral("X"), QStringLiteral("Y"), 55.5, 3);
    }
    const qint64 butler = addEvent(QStringLiteral("2025-12-01"));
    setEventValue(butler, QStringLiteral("Scoring"), 1);
    addPair(butler, 1, QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Ann"),
            QStringLiteral("Lee"), 80, 2);
    // Years are told apart by the date, not by its text as shown (dd-mm-yyyy).
    addPair(addEvent(QStringLiteral("2024-01-20")), 2, QStringLiteral("Ann"), QStringLiteral("Lee"),
            QStringLiteral("X"), QStringLiteral("Y"), 61.25, 0);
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
    EXPECT_EQ(s.masterPoints, 8);
    EXPECT_DOUBLE_EQ(s.highestPercent, 61.25);
    EXPECT_EQ(s.highestDate, QStringLiteral("20-01-2024"));
    EXPECT_DOUBLE_EQ(s.averagePercent, (55.5 + 55.5 + 61.25) / 3);
    EXPECT_EQ(s.lastPlayed, QStringLiteral("10-02-2026"));
    // A range that ends the day before the events leaves them out; both ends count.
    EXPECT_EQ(GetPlayStats(QDate(2026, 2, 10), QDate(2026, 2, 10), QStringLiteral("Ann"),
                           QStringLiteral("Lee"))
                  .totalPlayed,
              2);
    EXPECT_EQ(GetPlayStats(QDate(2026, 2, 11), QDate(2026, 3, 1), QStringLiteral("Ann"),
                           QStringLiteral("Lee"))
                  .lastPlayed,
              QString());
    EXPECT_EQ(GetOpenEvents(QDate(2024, 1, 1), QDate(2026, 12, 31)),
              QStringLiteral("\r\n01-03-2026  Pairs 2026-03-01"));
}

TEST_F(StatsSpreadsheetTest, TeamsOnlyPlayerAndTheFileLayout)
{
    addName(QStringLiteral("Ann"), QStringLiteral("Lee"), QString(), 1, 2.5f, 0);
    addName(QStringLiteral("Bob"), QStringLiteral("Kerr"), QString(), 2, -100, 1);
    const qint64 teams = addEvent(QStringLiteral("2026-01-15"), QStringLiteral("Teams"));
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
    ASSERT_TRUE(
        WriteStatsSpreadsheet(gClubFolder + QStringLiteral("/VLnames.csv"), nullptr, nullptr));
    EXPECT_EQ(csvLines().first(),
              QStringLiteral("First Name,Last Name,EBU No,Player ID,Master Point Rank,Guest,Post "
                             "Code,Handicap"));
}

TEST_F(StatsSpreadsheetTest, CancelInTheRangeDialogWritesWithoutStatistics)
{
    addName(QStringLiteral("Ann"), QStringLiteral("Lee"));
    addEvent(QStringLiteral("2026-01-15"));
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
    EXPECT_EQ(csvLines().size(), 2);
}
