// The running rankings the devices show: the rows made from a calculation's ranking, and their
// writing into the scorer files under the smartphone server's lock.
#include "PanelFixture.h"

#include "core/Database.h"
#include "platform/ProcessLock.h"
#include "results/ResultsContext.h"
#include "wireless/ScorerFamilies.h"
#include "wireless/WlRankings.h"

#include <QDir>

namespace {
// The default handicap of -100 means that the pair has none, which is not the same as a handicap
// of 0. The short direction is the first letter, so "N/S" gives "N".
PairRecord pair(int number, const QString& direction, float percent, float handicap = -100,
                float mps = 0) {
    PairRecord p;
    p.Pair_Number = number;
    p.Pair_direction = direction;
    p.Direction = direction.left(1);
    p.Total_percent = percent;
    p.Handicap = handicap;
    p.Total_MPs = mps;
    p.Boards_played = 24;
    return p;
}

// Each team takes two adjacent rows, N with the score and rank and E with both empty. Team t
// stands at 2t - 2 and 2t - 1, so team 3 has rows 4 and 5.
TEST(WlRankingRows, EightTeamsGiveSixteenRowsTheSecondOfEachEmpty) {
    WlRankingInput in;
    in.teamsT = true;
    in.ovimps = QStringLiteral("VPs");
    for (int t = 1; t <= 8; ++t) {
        TeamRecord team;
        team.Team_no = t;
        team.Total_vimps = float(100 - 7 * t);
        // The positions run against the scores on purpose: team 1 has the highest score, 93, and
        // position 8. The rank sent must therefore be the stored position and not one worked out
        // from the scores.
        team.Position = 9 - t;
        in.teams.push_back(team);
    }
    const std::vector<WlResultRow> rows = MakeWlResultRows(in);
    ASSERT_EQ(rows.size(), 16u);
    for (int t = 1; t <= 8; ++t) {
        SCOPED_TRACE(t);
        const WlResultRow& first = rows[size_t(2 * t - 2)];
        const WlResultRow& second = rows[size_t(2 * t - 1)];
        EXPECT_EQ(first.orientation, QStringLiteral("N"));
        EXPECT_EQ(first.number, t);
        EXPECT_EQ(first.score, QString::number(100 - 7 * t));
        EXPECT_EQ(first.rank, QString::number(9 - t));
        EXPECT_EQ(second.orientation, QStringLiteral("E"));
        EXPECT_EQ(second.number, t);
        EXPECT_TRUE(second.score.isEmpty());
        EXPECT_TRUE(second.rank.isEmpty());
    }
}

TEST(WlRankingRows, APairsScoreFollowsTheScoringMethod) {
    struct Case {
        int method;
        bool handicapped;
        PairRecord pair;
        const char* score;
    };
    // Method 0 sends the percentage with two decimals, plus the handicap in a handicapped event:
    // 50 + 4.17 = 54.17. A pair without a handicap gets DNQ there, while the same -100 is ignored
    // in the first case. Methods 1 and 2 send the master points with one decimal, so 12.46 becomes
    // 12.5, and method 3 sends nothing.
    const Case cases[] = {
        {0, false, pair(1, "N/S", 54.1666f), "54.17"},
        {0, true, pair(1, "N/S", 50.0f, 4.17f), "54.17"},
        {0, true, pair(1, "N/S", 60.0f), "DNQ"},
        {1, false, pair(1, "N/S", 0, -100, 12.46f), "12.5"},
        {2, false, pair(1, "N/S", 0, -100, -3.04f), "-3.0"},
        {3, false, pair(1, "N/S", 55.0f), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        EXPECT_EQ(WlPairScore(c.pair, c.method, c.handicapped), QLatin1String(c.score));
    }
}

// The order follows the sum of percentage and handicap, so pair 2 with 50 + 3 = 53 passes pair 1
// with 55 - 4 = 51. Pair 3 has the best percentage but no handicap, so it comes last in its
// direction. Pair 4 has a handicap of 0, which counts, and the E/W places start again at 1.
TEST(WlRankingRows, AHandicappedEventSendsTheHandicapOrderWithEachDirectionsOwnPlaces) {
    WlRankingInput in;
    in.handicapped = true;
    in.winners = QStringLiteral("Two");
    in.pairs = {pair(1, "N/S", 55.0f, -4.0f), pair(2, "N/S", 50.0f, 3.0f), pair(3, "N/S", 60.0f),
                pair(4, "E/W", 52.0f, 0.0f)};
    const std::vector<WlResultRow> rows = MakeWlResultRows(in);
    QStringList got;
    for (const WlResultRow& row : rows) {
        got << QStringLiteral("%1 %2 %3 %4")
                   .arg(row.orientation)
                   .arg(row.number)
                   .arg(row.score, row.rank);
    }
    EXPECT_EQ(got, QStringList({QStringLiteral("N 2 53.00 1"), QStringLiteral("N 1 51.00 2"),
                                QStringLiteral("N 3 DNQ 3"), QStringLiteral("E 4 52.00 1")}));
}

// The fixture leaves two open families, one section and an unscored three-board event, with a
// ranking already in the globals.
class WlRankingsTest : public PanelFixture {
protected:
    // The order matters: the families are enabled before their files are made, and the server's
    // folder has to exist before a lock file can be created in it.
    void SetUp() override {
        PanelFixture::SetUp();
        enableFamilies({BridgepadDb, SmartphoneDb});
        openNewFiles();
        ASSERT_TRUE(QDir().mkpath(GetSmartphoneServerFolder()));
        event = seedMitchell(3, 3, 2,
                             {{QStringLiteral("Bridgepad_file_no"), 1},
                              {QStringLiteral("Bridgepad_section_id"), 1}});
        // The status text is stored in the section's own row, so the row must be there for an
        // update to reach.
        ASSERT_TRUE(ExecuteCommand(
            QStringLiteral("insert into [Section] (ID, Letter) values (1, 'A')"), SmartphoneDb));
        // The rows carry no scores, which gives the "3 score(s) missing" expected below.
        for (int board : {1, 2, 3}) {
            ASSERT_TRUE(DbInsert(
                QStringLiteral("tblTravellers"),
                {{QStringLiteral("Event_Key"), event}, {QStringLiteral("Board_no"), board}},
                ScoreDb));
        }
        // LoadWlResults takes its ranking from these globals, which are filled by hand here in
        // place of a calculation. Both pairs are first because each direction has its own places.
        gScoringMethod = 0;
        gEventWinners = QStringLiteral("Two");
        gPairResults = {pair(1, "N/S", 61.5f), pair(2, "E/W", 38.5f)};
        gPairResults[0].Position = 1;
        gPairResults[1].Position = 1;
    }
    QString lockPath() const {
        return GetSmartphoneServerFolder() + QStringLiteral("phpsem123456.txt");
    }
    // True when nobody holds the server's lock.
    bool lockFree() const {
        AppError error;
        const int handle = LockFileExclusive(lockPath(), &error);
        UnlockFile(handle);
        return handle > 0;
    }
    // The rowid order shows the rows as they were written. Only section 1 is read, so the row that
    // a test puts into section 2 does not appear.
    QStringList resultRows(int family) const {
        QStringList rows;
        auto query = DbSelect(QStringLiteral("select Orientation, Number, Score, Rank from Results "
                                             "where [Section]=1 order by rowid"),
                              family);
        while (query && query->next()) {
            rows << QStringLiteral("%1 %2 %3 %4")
                        .arg(query->value(0).toString(), query->value(1).toString(),
                             query->value(2).toString(), query->value(3).toString());
        }
        return rows;
    }
    qint64 event = 0;
};

TEST_F(WlRankingsTest, TheSmartphoneRowsAreWrittenUnderTheLockWhichIsReleasedOnEveryPath) {
    const QStringList expected{QStringLiteral("N 1 61.50 1"), QStringLiteral("E 2 38.50 1")};
    EXPECT_TRUE(LoadWlResults(event, 1, SmartphoneDb));
    EXPECT_EQ(resultRows(SmartphoneDb), expected);
    EXPECT_TRUE(lockFree());
    EXPECT_EQ(scalar(SmartphoneDb, QStringLiteral("select FreeText from [Section] where ID=1")),
              QStringLiteral("3 score(s) missing"));

    // An insert that fails leaves the earlier ranking whole, and the lock free: number 99 is
    // taken in another section, and the file holds it once.
    gPairResults[1].Pair_Number = 99;
    ASSERT_TRUE(ExecuteCommand(QStringLiteral("insert into Results ([Section], Orientation, "
                                              "Number) values (2, 'E', 99)"),
                               SmartphoneDb));
    ASSERT_TRUE(ExecuteCommand(
        QStringLiteral("create unique index refuse on Results (Number) where Number = 99"),
        SmartphoneDb));
    // The failure is reported three ways: by the false result, by the log and by the rows, which
    // are still those of the first call.
    EXPECT_FALSE(LoadWlResults(event, 1, SmartphoneDb));
    EXPECT_EQ(resultRows(SmartphoneDb), expected);
    EXPECT_TRUE(lockFree());
    EXPECT_FALSE(logLines().filter(QStringLiteral("LoadWlResults failed")).isEmpty());

    // While the server holds its lock nothing is written; the caller tries again later.
    ASSERT_TRUE(ExecuteCommand(QStringLiteral("drop index refuse"), SmartphoneDb));
    AppError error;
    // The test plays the server's part by holding the same lock file.
    const int serverLock = LockFileExclusive(lockPath(), &error);
    ASSERT_GT(serverLock, 0);
    // The status is blanked so that the text found afterwards can only come from the next call.
    ASSERT_TRUE(ExecuteCommand(QStringLiteral("update [Section] set FreeText='' where ID=1"),
                               SmartphoneDb));
    // False here means that the rows were put off, yet the status is updated, so the two do not
    // depend on the same lock.
    EXPECT_FALSE(LoadWlResults(event, 1, SmartphoneDb));
    EXPECT_EQ(resultRows(SmartphoneDb), expected);
    EXPECT_EQ(scalar(SmartphoneDb, QStringLiteral("select FreeText from [Section] where ID=1")),
              QStringLiteral("3 score(s) missing"))
        << "the status is shown without the rows";
    UnlockFile(serverLock);
    // With the lock free, the same call replaces the old rows, and pair 99 now takes the place of
    // pair 2.
    EXPECT_TRUE(LoadWlResults(event, 1, SmartphoneDb));
    EXPECT_EQ(resultRows(SmartphoneDb),
              QStringList({QStringLiteral("N 1 61.50 1"), QStringLiteral("E 99 38.50 1")}));
}

// All three rows get a score, so no score is missing and the status becomes "Finished". The
// ranking goes only into the BridgePad file, which shows that the smartphone status does not
// depend on which family is being written.
TEST_F(WlRankingsTest, ABridgePadWriteStillSetsTheSmartphoneStatus) {
    ASSERT_TRUE(ExecuteCommand(QStringLiteral("update tblTravellers set NS_score=100, EW_score=0 "
                                              "where Event_Key=?"),
                               ScoreDb, true, {event}));
    EXPECT_TRUE(LoadWlResults(event, 1, BridgepadDb));
    EXPECT_EQ(resultRows(BridgepadDb).size(), 2);
    EXPECT_TRUE(resultRows(SmartphoneDb).isEmpty());
    EXPECT_EQ(scalar(SmartphoneDb, QStringLiteral("select FreeText from [Section] where ID=1")),
              QStringLiteral("Finished"));
}
}  // namespace
