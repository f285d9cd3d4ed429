// What every body's awards keep, whatever the field: no place earns more than a better one,
// nothing is negative, a tied group shares one award, and (where no least share applies) that
// award lies between those of the best and the worst place the group spans.
#include "MasterpointFixture.h"

#include "results/MasterpointAwards.h"

namespace {

// Every third row shares the place of the row before it: "1 =1 3 4 =4 6 ...".
QString TiedPlaces(int n)
{
    QStringList places;
    int place = 1;
    for (int i = 1; i <= n; ++i) {
        if (i % 3 == 2) {
            places << "=" + QString::number(place);
        } else {
            place = i;
            places << QString::number(place);
        }
    }
    return places.join(' ');
}

}  // namespace

class MasterpointInvariantsTest : public MasterpointFixture {
protected:
    std::vector<int> awards(const QString& body, const ColumnValues& event, PairList pairs, const QString& winners)
    {
        ColumnValues columns{{"Winners", winners}, {"No_of_boards", 24}};
        columns.insert(columns.end(), event.begin(), event.end());
        const qint64 key = pairsEventOf(body, 1, columns);
        AwardPairMasterPoints(key, 0, pairs, winners, 0);
        return Points(pairs);
    }
    // Checks one part of a ranking, untied and tied, as laid out by Places and TiedPlaces.
    static void checkPart(const std::vector<int>& untied, const std::vector<int>& tied, const PairList& ranking,
                          bool bounded, const std::string& what)
    {
        for (std::size_t i = 0; i < untied.size(); ++i) {
            EXPECT_GE(untied[i], 0) << what;
            if (i > 0) {
                EXPECT_LE(untied[i], untied[i - 1]) << what << " place " << i + 1;
                EXPECT_LE(tied[i], tied[i - 1]) << what << " tied row " << i + 1;
            }
            if (ranking[i].Tie && i > 0 && ranking[i - 1].Tie && ranking[i].Position == ranking[i - 1].Position) {
                EXPECT_EQ(tied[i], tied[i - 1]) << what << " row " << i + 1;
                if (bounded) {
                    EXPECT_LE(tied[i], untied[i - 1]) << what << " row " << i + 1;
                    EXPECT_GE(tied[i], untied[i]) << what << " row " << i + 1;
                }
            }
        }
    }
};

TEST_F(MasterpointInvariantsTest, EveryBodysAwardsFallWithThePlaceAndTiesShareOneAward)
{
    struct Body {
        QString code;
        ColumnValues event;
        bool bounded;  // no least share lifts a tie above its best place
    };
    setClub({{"CBAI_club_factor", 5}});
    // The ready reckoner warns about fields above 29 pairs or 16 tables, and goes on.
    for (int i = 0; i < 8; ++i) {
        ui.answerMessage(MsgResult::Ok, "Do not use Ready Reckoner when number of ");
    }
    const std::vector<Body> bodies = {{"EBU", {}, true},
                                      {"CBAI", {{"MP_colour", 0}}, false},
                                      {"CBAI", {{"MP_colour", 1}}, false},
                                      {"NZB", {}, true},
                                      {"ABF", {}, true}};
    for (const Body& body : bodies) {
        const std::string name =
            body.code.toStdString() + (body.event.empty() ? "" : " colour " + body.event[0].second.toString().toStdString());
        for (int n : {6, 9, 14, 20, 27, 36, 48}) {
            const PairList ranking = RankedPairs(TiedPlaces(n));
            const std::vector<int> untied = awards(body.code, body.event, RankedPairs(Places(n)), "One");
            const std::vector<int> tied = awards(body.code, body.event, ranking, "One");
            checkPart(untied, tied, ranking, body.bounded, name + " one winner " + std::to_string(n));
        }
        for (int tables : {5, 8, 13, 20, 25}) {
            const PairList ranking = TwoWinnerPairs(TiedPlaces(tables), TiedPlaces(tables));
            const std::vector<int> untied =
                awards(body.code, body.event, TwoWinnerPairs(Places(tables), Places(tables)), "Two");
            const std::vector<int> tied = awards(body.code, body.event, ranking, "Two");
            const auto half = [tables](const std::vector<int>& v, int d) {
                return std::vector<int>(v.begin() + d * tables, v.begin() + (d + 1) * tables);
            };
            const PairList north(ranking.begin(), ranking.begin() + tables);
            const std::string what = name + " two winners " + std::to_string(tables);
            checkPart(half(untied, 0), half(tied, 0), north, body.bounded, what);
            checkPart(half(untied, 1), half(tied, 1), north, body.bounded, what);
            EXPECT_EQ(half(untied, 0), half(untied, 1)) << what;  // the same awards in each direction
            EXPECT_EQ(half(tied, 0), half(tied, 1)) << what;
        }
    }
    EXPECT_TRUE(ui.allAnswersUsed());
}
