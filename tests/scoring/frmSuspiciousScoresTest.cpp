// The list of suspicious scores as the scorer meets it: Suspicious Scores on the event window's
// menu bar, over an evening with faults planted among sound lines, through the program's own
// registration (the hand record comes from the web subsystem's reader).
#include "PlantedEvening.h"
#include "ScoringFixture.h"
#include "TravellerTyping.h"

#include "core/AppContext.h"
#include "core/WindowChain.h"
#include "events/frmEvent.h"
#include "scoring/SuspiciousScores.h"
#include "scoring/TravellerGrid.h"
#include "scoring/frmSuspiciousScores.h"
#include "scoring/frmTraveller.h"
#include "support/ProgramRegistration.h"
#include "support/WaitFor.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// Finds the first visible top-level window of the class, or null. Hidden windows stay in Qt's
// list, so visibility has to be checked too.
template <class Window>
Window* shownWindow() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<Window*>(w); window && window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

// Reaches the list through the event window's own menu action, and fails a test in which the
// program would end.
class frmSuspiciousScoresTest : public ScoringFixture {
protected:
    void SetUp() override {
        ScoringFixture::SetUp();
        SetProgramEndForTesting([] { ADD_FAILURE() << "the program was ended"; });
    }
    void TearDown() override {
        // The forms are gathered before any is deleted, because deleting changes the list of
        // windows. A form that goes along with another leaves its QPointer null, and deleting null
        // does nothing.
        std::vector<QPointer<WorkForm>> forms;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* form = qobject_cast<WorkForm*>(w)) {
                form->dbExit = true;  // no save on the way out of the test
                forms.emplace_back(form);
            }
        }
        for (const QPointer<WorkForm>& form : forms) {
            delete form.data();
        }
        delete eventForm.data();
        // The handler is removed only after the forms are gone, so an attempt to end the program
        // while they are destroyed still fails the test.
        SetProgramEndForTesting({});
        ScoringFixture::TearDown();
    }

    frmSuspiciousScores* openList(qint64 eventKey) {
        // The event window is given no key when it is made, so the global must be set first.
        gCurrentEventKey = eventKey;
        eventForm = new frmEvent(&parent, nullptr);
        eventForm->show();
        auto* entry = eventForm->findChild<QAction*>(QStringLiteral("mnuSuspiciousScores"));
        EXPECT_TRUE(entry && entry->isVisible() && entry->isEnabled());
        entry->trigger();
        // Null when the action opened no list; callers assert on it before going on.
        return shownWindow<frmSuspiciousScores>();
    }

    QWidget parent;
    QPointer<frmEvent> eventForm;
};

TEST_F(frmSuspiciousScoresTest, AnEveningListsExactlyItsPlantedLinesAndChangesNothing) {
    const ProgramRegistration registration;
    const PlantedEvening evening = SeedPlantedEvening(tempPath("hands.pbn"));
    // Joins the lines into one string, so a single comparison before and after covers contract,
    // declarer, lead and both scores.
    const auto storedLines = [&] {
        return DbScalar(QStringLiteral("select group_concat(Contract || Declarer || Lead_card || "
                                       "NS_score || '/' || EW_score, ',') from tblTravellers "
                                       "where Event_Key = ?"),
                        ScoreDb, {evening.eventKey})
            .value_or(QVariant())
            .toString();
    };
    const QString before = storedLines();

    frmSuspiciousScores* list = openList(evening.eventKey);
    ASSERT_TRUE(list);
    EXPECT_FALSE(eventForm->isVisible());
    QTableWidget& grid = *list->fgSuspicious;
    QStringList listed;
    for (int row = 0; row < grid.rowCount(); ++row) {
        listed << QStringLiteral("%1 %2-%3: %4")
                      .arg(grid.item(row, 0)->text(), grid.item(row, 1)->text(),
                           grid.item(row, 2)->text(), grid.item(row, 3)->text());
    }
    // The count is settled first because the loop below uses the row number as an index into the
    // planted lines. On a mismatch the message prints the whole list.
    ASSERT_EQ(grid.rowCount(), int(evening.planted.size()))
        << listed.join(QLatin1Char('\n')).toStdString();
    for (int row = 0; row < grid.rowCount(); ++row) {
        // Lines must be listed in the order they were planted, not merely all be present.
        const PlantedLine& planted = evening.planted[std::size_t(row)];
        SCOPED_TRACE(planted.fault.toStdString());
        EXPECT_EQ(grid.item(row, 0)->text().toInt(), planted.board);
        EXPECT_EQ(grid.item(row, 1)->text().toInt(), planted.pairNS);
        EXPECT_EQ(grid.item(row, 2)->text().toInt(), planted.pairEW);
        EXPECT_TRUE(grid.item(row, 3)->text().contains(planted.fault))
            << grid.item(row, 3)->text().toStdString();
    }
    EXPECT_EQ(storedLines(), before);
    // The reasons fill the grid's width: no gap beside them, no scrolling to read them.
    EXPECT_EQ(grid.horizontalHeader()->length(), grid.viewport()->width());

    // Go On leads back to the event window.
    list->cmdGoOn->click();
    EXPECT_TRUE(eventForm->isVisible());
}

TEST_F(frmSuspiciousScoresTest, ALineOpensItsTravellerAtThatLineAndLeavesTheListWhenPutRight) {
    const ProgramRegistration registration;
    const PlantedEvening evening = SeedPlantedEvening(tempPath("hands.pbn"));
    frmSuspiciousScores* list = openList(evening.eventKey);
    ASSERT_TRUE(list);
    // Counted now, because the same list window is filled again after the correction.
    const int rows = list->fgSuspicious->rowCount();
    // Index 5 serves both the planted lines and the list's rows, as the two share one order. The
    // board is asserted so that a change to the planted evening shows up here.
    const PlantedLine& lead = evening.planted.at(5);
    ASSERT_EQ(lead.board, 6);
    list->fgSuspicious->selectRow(5);
    list->cmdOpen->click();

    frmTraveller* traveller = shownWindow<frmTraveller>();
    ASSERT_TRUE(traveller);
    Grid& lines = *traveller->fgTraveller;
    EXPECT_EQ(TravellerBoardShown(lines), lead.board);
    EXPECT_EQ(lines.textMatrix(lines.row(), kTrNS).toInt(), lead.pairNS);
    EXPECT_EQ(lines.textMatrix(lines.row(), kTrEW).toInt(), lead.pairEW);

    // The scorer types the lead East made over the wrong one and leaves: the traveller keeps it,
    // and the list, made afresh, no longer holds the line.
    traveller->activateWindow();
    // Keys are sent only once the window is active and its grid editors have settled.
    ASSERT_TRUE(QTest::qWaitForWindowActive(traveller));
    ASSERT_TRUE(WaitForGridEditors(traveller));
    OpenTravellerCell(lines, lines.row(), kTrLead);
    // Leaving the cell with the arrow key puts the lead into the grid before the form is closed.
    TypeAndLeave(lines, QStringLiteral("KH"), Qt::Key_Right);
    traveller->ExitForm();
    EXPECT_EQ(lineValue(evening.eventKey, lead.board, lead.pairNS, lead.pairEW,
                        QStringLiteral("Lead_card"))
                  .toString(),
              QStringLiteral("KH"));
    // The window must be the very one opened earlier, shown again and not replaced by a second.
    ASSERT_EQ(shownWindow<frmSuspiciousScores>(), list);
    // One line fewer, and none left for that board: the corrected lead was its only listed fault.
    EXPECT_EQ(list->fgSuspicious->rowCount(), rows - 1);
    for (int row = 0; row < list->fgSuspicious->rowCount(); ++row) {
        EXPECT_NE(list->fgSuspicious->item(row, 0)->text().toInt(), lead.board);
    }
}

TEST(SuspiciousScores, ALeadIsJudgedByTheLeadersHoldingInItsSuit) {
    // Suits stand in the order spades, hearts, diamonds, clubs, parted by dots, so two dots
    // together mean a void.
    const QString hand = QStringLiteral("AKQJT.A2..AK32");  // no diamonds
    // "10S" finds the T among the spades, while "9S" finds no 9. An x asks only for some card of
    // the suit: clubs have one, diamonds do not. Either order and lower case are read, so "SK" is
    // held and "HK" is not. Text that names no card, such as "Z" or nothing, counts as held and
    // raises no suspicion.
    const struct {
        const char* lead;
        bool held;
    } cases[] = {{"KS", true},  {"10S", true}, {"9S", false}, {"2H", true},
                 {"KH", false}, {"xD", false}, {"xC", true},  {"3c", true},
                 {"SK", true},  {"HK", false}, {"", true},    {"Z", true}};
    for (const auto& c : cases) {
        EXPECT_EQ(HandHoldsLead(hand, QLatin1String(c.lead)), c.held) << c.lead;
    }
    // A hand with two suits in place of four holds no lead, even though an ace stands first in it.
    EXPECT_FALSE(HandHoldsLead(QStringLiteral("AKQ.JT9"), QStringLiteral("AS")));
}

}  // namespace
