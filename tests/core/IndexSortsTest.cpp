/*
 * Checks sorts that reorder a list of row numbers while the rows stay in place, and the marking of
 * tied places in a ranked team list. The sort tests start from an identity index, sort a range of
 * positions, and compare the order of row numbers that results. The rows are small local structs,
 * so the sorts have to work on any row type with the right field names. The tie test turns each
 * marked list into strings such as "2=".
 */
#include "core/IndexSorts.h"

#include <gtest/gtest.h>

namespace {
struct Member {
    QString Firstname;
    QString Surname;
};
struct Award {
    QString Firstname;
    QString Surname;
    QString EBU_no;
    QString Event_date;
};

std::vector<int> identity(size_t n)
{
    std::vector<int> index(n);
    for (size_t i = 0; i < n; ++i) {
        index[i] = int(i);
    }
    return index;
}
}  // namespace

TEST(IndexSortsTest, NameSortIsStableAndIgnoresCase)
{
    const QString longA = QString(25, QLatin1Char('x')) + QStringLiteral("B");
    const QString longB = QString(25, QLatin1Char('x')) + QStringLiteral("A");
    const std::vector<Member> members = {{QStringLiteral("Z"), QStringLiteral("smith")},
                                         {QStringLiteral("z"), QStringLiteral("Smith")},
                                         {QStringLiteral("A"), QStringLiteral("Jones")},
                                         {QStringLiteral("b"), longA},
                                         {QStringLiteral("a"), longB}};
    std::vector<int> index = identity(members.size());
    // The bounds are positions and both ends count, so 0 to 4 covers all five rows. Rows 0 and 1
    // differ only in case, so they tie and must keep their starting order.
    SortIndexByName(0, 4, members, index);
    EXPECT_EQ(index, (std::vector<int>{2, 0, 1, 4, 3}));  // long surnames fall back to first names

    // the heap sort as the member-list reader runs it gives the same order of distinct keys
    std::vector<int> heap = identity(members.size());
    const int n = int(heap.size());
    // Nodes from n / 2 on have no children, so with five entries the building starts at p = 1 and
    // ends at the root.
    for (int p = n / 2 - 1; p >= 0; --p) {
        HeapSiftDown(members, heap, p, n);
    }
    // The root goes to the last place of the heap, and the rest, one entry shorter, is sifted
    // again. A heap sort may swap equal keys, so positions 1 and 2, which hold the two Smiths, are
    // not checked.
    for (int size = n - 1; size > 0; --size) {
        SwapIndexEntries(heap, 0, size);
        HeapSiftDown(members, heap, 0, size);
    }
    EXPECT_EQ(heap[0], 2);
    EXPECT_EQ(heap[3], 4);
    EXPECT_EQ(heap[4], 3);
    std::vector<int> one = {0};
    HeapSiftDown(members, one, 0, 1);
    EXPECT_EQ(one, std::vector<int>{0});
}

TEST(IndexSortsTest, AwardsSortByNameOrNumberThenDate)
{
    const std::vector<Award> awards = {{QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("9"), QStringLiteral("2023-03-03")},
                                       {QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("9"), QStringLiteral("2023-02-01")},
                                       {QStringLiteral("Bo"), QStringLiteral("Abe"), QStringLiteral("5"), QStringLiteral("2024-01-01")},
                                       {QStringLiteral("Cy"), QStringLiteral("Zed"), QStringLiteral("1"), QStringLiteral("2022-01-01")}};
    std::vector<int> byName = identity(awards.size());
    SortIndexByNameDate(0, 3, awards, byName);
    EXPECT_EQ(byName, (std::vector<int>{2, 1, 0, 3}));
    std::vector<int> byNumber = identity(awards.size());
    // The numbers 1 and 5 put rows 3 and 2 first; rows 1 and 0 share number 9, so the February
    // date goes before the March one.
    SortIndexByNamesDate(0, 3, awards, byNumber);
    EXPECT_EQ(byNumber, (std::vector<int>{3, 2, 1, 0}));
    std::vector<int> part = identity(awards.size());
    SortIndexByNameDate(1, 2, awards, part);  // only positions 1 to 2 move
    EXPECT_EQ(part, (std::vector<int>{0, 2, 1, 3}));
}

TEST(IndexSortsTest, TiedScoresShareTheFirstPlace)
{
    const auto places = [](std::vector<float> scores) {
        TeamList teams(scores.size());
        for (size_t i = 0; i < scores.size(); ++i) {
            teams[i].Total_vimps = scores[i];
            // Tie starts as true, so MarkTiedScores has to clear it for a team that stands alone.
            teams[i].Tie = true;
        }
        MarkTiedScores(teams);
        QStringList out;
        for (const TeamRecord& t : teams) {
            out << QString::number(t.Position) + (t.Tie ? QStringLiteral("=") : QString());
        }
        return out;
    };
    EXPECT_EQ(places({60.004f, 60.001f, 59.5f}), QStringList({"1=", "1=", "3"}));
    // 60.006 rounds to 60.01 and 60.004 to 60.00, so these two stay apart, while 60.004 and 60.001
    // above both round to 60.00 and tie.
    EXPECT_EQ(places({60.006f, 60.004f}), QStringList({"1", "2"}));
    EXPECT_EQ(places({70, 60, 60, 50}), QStringList({"1", "2=", "2=", "4"}));
    EXPECT_EQ(places({12}), QStringList({"1"}));
}
