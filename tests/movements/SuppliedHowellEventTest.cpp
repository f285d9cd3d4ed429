// A club evening of five tables played on the supplied ten-pair Howell, set up through the
// movement window as the scorer does it.
#include "MovementFixture.h"
#include "movements/frmMovement.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <set>

class SuppliedHowellEventTest : public MovementFixture {
protected:
    // The test picks a movement from the supplied library, so the fixture must leave those
    // movements in place.
    bool keepSuppliedMovements() const override { return true; }
};

TEST_F(SuppliedHowellEventTest, FiveTablesPlayTheTenPairHowell)
{
    const qint64 event = NewEvent("Pairs");
    QWidget parent;
    frmMovement f(&parent);
    const int entry = f.cboMovements->findText(QStringLiteral("Howell 5 tables 9 or 10 pairs"), Qt::MatchEndsWith);
    // findText gives -1 when nothing matches; stopping here keeps a missing movement from being
    // selected as an empty choice.
    ASSERT_GT(entry, 0);
    f.cboMovements->setCurrentIndex(entry);
    // Qt sends activated for a choice made by the user, not for setCurrentIndex, so the signal is
    // sent by hand.
    emit f.cboMovements->activated(entry);
    EXPECT_EQ(f.txtNoOfTables->text(), QStringLiteral("5"));
    // Nine rounds of 3 boards.
    EXPECT_EQ(f.lblNoOfBoardsV->text(), QStringLiteral("27"));
    f.cmdInsertMovement->click();
    ASSERT_EQ(EventValue(event, "Movement_defined"), QStringLiteral("1"));
    EXPECT_EQ(EventValue(event, "Movement_type"), QStringLiteral("PreDef"));

    EXPECT_EQ(Count(QStringLiteral("select count(*) from tblPlayers where Event_Key = ?"), event), 10);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from tblTravellers where Event_Key = ?"), event), 9 * 5 * 3);
    // every two pairs meet in exactly one round
    std::set<std::pair<int, int>> met;
    // Distinct folds the three boards of each meeting into one row, turning 135 travellers into
    // 45.
    auto q = DbSelect(QStringLiteral("select distinct Round_no, Pair_NS, Pair_EW from tblTravellers where Event_Key = ?"),
                      ScoreDb, {event});
    int meetings = 0;
    while (q && q->next()) {
        const int a = q->value(1).toInt();
        const int b = q->value(2).toInt();
        // The smaller number goes first, so a pairing counts as the same whichever pair sits N/S.
        met.insert({std::min(a, b), std::max(a, b)});
        ++meetings;
    }
    EXPECT_EQ(meetings, 45);
    // Ten pairs form 10 * 9 / 2 = 45 pairings. With 45 meetings as well, a repeated pairing would
    // leave the set smaller.
    EXPECT_EQ(met.size(), 45u);
    // every pair plays every board once
    for (int pair = 1; pair <= 10; ++pair) {
        // Both places marked %1 take the pair number, while the event is bound to the question
        // mark.
        EXPECT_EQ(Count(QStringLiteral("select count(distinct Board_no) from tblTravellers where Event_Key = ? "
                                       "and (Pair_NS = %1 or Pair_EW = %1)").arg(pair),
                        event),
                  27)
            << "pair " << pair;
    }
    EXPECT_TRUE(ui.unexpected().isEmpty());
}
