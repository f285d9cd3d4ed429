// The code words of the national result files.
#include "nationalfiles/ResultFileCodes.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

class ResultFileCodes : public TestEnvironment {};

// The code depends on the date as well as the rate: rate 1 gives 1 on 30 June 2011 and 10 a day
// later. Rate 4 has a code, 21, only under the later table, and rates outside a table give no code
// rather than a default.
TEST_F(ResultFileCodes, ChargeCodesByDateAndRate) {
    struct Case {
        const char* date;
        int rate;
        std::optional<QString> code;
    };
    const Case cases[] = {
        {"2011-06-30", 0, QStringLiteral("0")},
        {"2011-06-30", 1, QStringLiteral("1")},
        {"2011-07-01", 1, QStringLiteral("10")},
        {"2011-07-01", 0, QStringLiteral("02")},
        {"2024-03-05", 7, QStringLiteral("50")},
        {"2024-03-05", 4, QStringLiteral("21")},
        // No code: the caller makes no file rather than charging a session as a normal one.
        {"2011-06-30", 4, std::nullopt},
        {"2024-03-05", 8, std::nullopt},
        {"2024-03-05", -1, std::nullopt},
    };
    for (const Case& c : cases) {
        ResultEvent event;
        event.row.Event_Date = QString::fromLatin1(c.date);
        event.row.P2P_charge_rate = c.rate;
        EXPECT_EQ(GetP2PChargeRate(event), c.code) << c.date << " " << c.rate;
    }
    EXPECT_TRUE(IsBefore1stJuly2011(QStringLiteral("2011-06-30")));
    EXPECT_FALSE(IsBefore1stJuly2011(QStringLiteral("2011-07-01")));
    // A date that cannot be read counts as not before the change.
    EXPECT_FALSE(IsBefore1stJuly2011(QStringLiteral("not a date")));
}

TEST_F(ResultFileCodes, WinnerTypeAndScoringWords) {
    ResultEvent pairs;
    pairs.isPairs = true;
    pairs.row.Winners = QStringLiteral("One");
    EXPECT_EQ(GetUsebioWinnerType(pairs), "1");
    // A value here makes two winners even though Winners still says One.
    pairs.row.DblHow_2Div = 1;
    EXPECT_EQ(GetUsebioWinnerType(pairs), "2");
    // With neither field set the answer is two winners, so One has to be stated to get a single
    // winner.
    pairs.row.Winners = QString();
    pairs.row.DblHow_2Div = 0;
    EXPECT_EQ(GetUsebioWinnerType(pairs), "2");

    const std::pair<int, const char*> boardWords[] = {
        {0, "MATCH_POINTS"}, {99, "MATCH_POINTS"}, {1, "BUTLER_IMPS"}, {2, "CROSS_IMPS"}, {3, ""}};
    for (const auto& [method, word] : boardWords) {
        // Methods 0 and 99 share the match point word. Method 3 has no board word, and then the
        // event type stays empty too.
        pairs.scoringMethod = method;
        const UsebioScoringWords words = GetUsebioScoringWords(pairs);
        EXPECT_EQ(words.boardScoring, QString::fromLatin1(word)) << method;
        EXPECT_EQ(words.eventType, method == 3 ? QString() : QStringLiteral("PAIRS"));
    }

    ResultEvent swiss;
    swiss.isSwiss = true;
    // A Swiss event has one winner whatever Winners says.
    swiss.row.Winners = QStringLiteral("Two");
    EXPECT_EQ(GetUsebioWinnerType(swiss), "1");
    EXPECT_EQ(GetUsebioScoringWords(swiss).matchScoring, "VPS");
    EXPECT_EQ(GetUsebioScoringWords(swiss).eventType, "SWISS_TEAMS");

    ResultEvent teams;
    teams.isTeamsT = true;
    // The two functions treat case differently. Lower-case imps gives IMPS as the match scoring
    // word, but GetMatchScoringMethod answers VP for it and IMP for the spelling IMPs.
    teams.ovimps = QStringLiteral("imps");
    EXPECT_EQ(GetUsebioScoringWords(teams).matchScoring, "IMPS");
    EXPECT_EQ(GetMatchScoringMethod(teams.ovimps), "VP");
    EXPECT_EQ(GetMatchScoringMethod(QStringLiteral("IMPs")), "IMP");
}

TEST_F(ResultFileCodes, MasterpointWords) {
    // Scale 0 has a word of its own, None, unlike the unknown scale 9 below, which has no name;
    // both give the flag N.
    EXPECT_EQ(GetMasterPointScaleName(0), "None");
    EXPECT_EQ(GetMpsAwardedFlag(0), "N");
    for (int scale = 1; scale <= 5; ++scale) {
        EXPECT_EQ(GetMpsAwardedFlag(scale), "Y") << scale;
    }
    // Another body's scale index has no word here: no flag, no scale name.
    EXPECT_EQ(GetMasterPointScaleName(9), QString());
    EXPECT_EQ(GetMpsAwardedFlag(9), "N");
    EXPECT_EQ(GetMasterPointType(0), "BLACK");
    EXPECT_EQ(GetMasterPointType(1), "BLUE");
}

}  // namespace
