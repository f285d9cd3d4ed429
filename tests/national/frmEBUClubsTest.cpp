/*
 * Checks the dialog that looks up the club's own number in its body's club list and stores it as
 * Club_union_id. A test fills the club list, names the expected question with thenAnswer and calls
 * lookUp, whose handler works the open dialog while GetClubNo waits for it. The EBU's clubs come
 * from gEbuClubs and those of the other bodies used here from gUnionClubs. The last test starts
 * the same lookup from the club window's button.
 */
#include "NationalFixture.h"

#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "national/UnionLists.h"
#include "national/frmEBUClubs.h"
#include "platform/ListGrid.h"
#include "shell/frmClub.h"
#include "support/ProgramRegistration.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <optional>
#include <tuple>

namespace {
class frmEBUClubsTest : public NationalFixture {
protected:
    void SetUp() override {
        NationalFixture::SetUp();
        m_registration.emplace();
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the registration goes while the fixture is still
        // in place.
        m_registration.reset();
        NationalFixture::TearDown();
    }
    // The body's club lists as the member-data loaders leave them.
    static void useClubs(std::vector<UnionClubEntry> clubs) { gUnionClubs = std::move(clubs); }
    static void useEbuClubs(std::vector<ClubRecord> clubs) { gEbuClubs = std::move(clubs); }
    // Runs the club lookup; the handler looks at the dialog and presses a button.
    bool lookUp(const std::function<void(frmEBUClubs&)>& press) {
        ui.answerDialog([press](QDialog& d) {
            press(static_cast<frmEBUClubs&>(d));
            return d.result();
        });
        // The question is used up by one lookup. A lookup without thenAnswer therefore sets no
        // answer, which suits the cases where nothing is asked.
        if (m_question) {
            ui.answerMessage(m_question->first, m_question->second);
            m_question.reset();
        }
        return GetClubNo(nullptr);
    }
    // The answer to the question the next lookup's Select asks.
    void thenAnswer(MsgResult answer, const QString& question) { m_question = {answer, question}; }
    std::optional<std::pair<MsgResult, QString>> m_question;
    QString clubNumber() const {
        return GetClubValue(gCurrentClubKey, QStringLiteral("Club_union_id"));
    }
    // Optional so that it can be made after the fixture's SetUp and dropped before its TearDown,
    // instead of living as long as the test object.
    std::optional<ProgramRegistration> m_registration;
};

ClubRecord ebuClub(const QString& name, const QString& town, const QString& number) {
    ClubRecord club;
    club.Club_name = name;
    club.Club_town = town;
    club.Club_union_id = number;
    return club;
}

TEST_F(frmEBUClubsTest, ClubsAreSortedAndTheFirstIsOfferedWithoutAClick) {
    useEbuClubs({ebuClub("Whist Hall", "York", "9"), ebuClub("Acol Club", "Leeds", " 4711 "),
                 ebuClub("acol", "Bath", "5")});
    thenAnswer(MsgResult::Yes, QStringLiteral("Select \"Acol Club\""));
    EXPECT_TRUE(lookUp([](frmEBUClubs& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select EBU Club Number"));
        const ListGrid& grid = *dialog.fgEBUClubNo;
        // Three clubs and the heading row, so the clubs start at row 1.
        ASSERT_EQ(grid.rows(), 4);
        // Capitals sort before small letters, which puts "acol" after "Whist Hall".
        EXPECT_EQ(
            QStringList({grid.textMatrix(1, 0), grid.textMatrix(2, 0), grid.textMatrix(3, 0)}),
            QStringList({"Acol Club", "Whist Hall", "acol"}))
            << "case-sensitive order";
        dialog.cmdExit->click();
    }));
    EXPECT_EQ(clubNumber(), QStringLiteral("4711")) << "stored trimmed";
}

TEST_F(frmEBUClubsTest, NoStoresNothingButIsNoCancel) {
    setUnion(QStringLiteral("WBU"), true);
    setClubNumber(QStringLiteral("77"));
    // Listed out of order on purpose: after sorting, Bangor BC is in row 1 and is the club
    // offered. Column 1 shows the region's name, the fourth field, not its letter.
    useClubs({{"Cardiff BC", "C1", "", "South", "S"}, {"Bangor BC", "B2", "", "North", "N"}});
    thenAnswer(MsgResult::No, QStringLiteral("Select \"Bangor BC\""));
    // The result is true because the dialog was left with Select; only the unchanged number shows
    // that No was answered.
    EXPECT_TRUE(lookUp([](frmEBUClubs& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select WBU Club Number"));
        EXPECT_EQ(dialog.fgEBUClubNo->textMatrix(1, 1), QStringLiteral("North"));
        dialog.cmdExit->click();
    }));
    EXPECT_EQ(clubNumber(), QStringLiteral("77"));
}

TEST_F(frmEBUClubsTest, ChosenRowIsStoredAndCancelOrAnEmptyListStoreNothing) {
    setUnion(QStringLiteral("SBU"), true);
    setClubNumber(QStringLiteral("77"));
    useClubs({{"Alpha", "A1", "", "East", "E"}, {"Beta", "B2", "", "West", "W"}});
    thenAnswer(MsgResult::Yes, QStringLiteral("Select \"Beta\""));
    EXPECT_TRUE(lookUp([](frmEBUClubs& dialog) {
        // Row 0 is the heading and Alpha is row 1, so 2 is Beta. Setting both ends of the
        // selection keeps it to that one row.
        dialog.fgEBUClubNo->setRow(2);
        dialog.fgEBUClubNo->setRowSel(2);
        dialog.cmdExit->click();
    }));
    // For this body the number stored is the entry's second field.
    EXPECT_EQ(clubNumber(), QStringLiteral("B2"));

    // Cancel asks no question, so none is announced, and the result is false.
    EXPECT_FALSE(lookUp([](frmEBUClubs& dialog) { dialog.cmdCancel->click(); }));
    useClubs({});
    // With no clubs there is nothing to ask about or store, so B2 from the first lookup must
    // survive.
    EXPECT_TRUE(lookUp([](frmEBUClubs& dialog) { dialog.cmdExit->click(); }))
        << "Select only closes";
    EXPECT_EQ(clubNumber(), QStringLiteral("B2"));
}

TEST_F(frmEBUClubsTest, AClickOnAClubChoosesItsWholeRow) {
    useEbuClubs({ebuClub("Acol", "Leeds", "1"), ebuClub("Bath BC", "Bath", "2")});
    thenAnswer(MsgResult::Yes, QStringLiteral("Select \"Bath BC\""));
    EXPECT_TRUE(lookUp([](frmEBUClubs& dialog) {
        dialog.show();
        // The grid's cells have a reliable place on the screen only once the window is up, and the
        // click below needs it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        ListGrid& grid = *dialog.fgEBUClubNo;
        // The model's rows leave out the heading, so its row 1 is grid row 2, Bath BC.
        const QRect area = grid.visualRect(grid.model()->index(1, 1));
        ASSERT_TRUE(grid.viewport()->rect().contains(area.center()));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, area.center());
        // The click lands in column 1, but the selection must run from column 0 to column 2 of
        // that row.
        EXPECT_EQ(std::tuple(grid.row(), grid.col(), grid.rowSel(), grid.colSel()),
                  std::tuple(2, 0, 2, 2));
        dialog.cmdExit->click();
    }));
    EXPECT_EQ(clubNumber(), QStringLiteral("2"));
}

TEST_F(frmEBUClubsTest, ClubWindowShowsTheStoredNumberAfterTheLookup) {
    useEbuClubs({ebuClub("Acol Club", "Leeds", "4711")});
    // The window's button starts the lookup here, so the dialog and its question are prepared
    // directly instead of through lookUp.
    ui.answerDialog([](QDialog& d) {
        static_cast<frmEBUClubs&>(d).cmdExit->click();
        return d.result();
    });
    ui.answerMessage(MsgResult::Yes);
    frmClub club(nullptr);
    auto* button = club.findChild<QPushButton*>(QStringLiteral("cmdGetClubNo"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    button->click();
    EXPECT_EQ(clubNumber(), QStringLiteral("4711"));
    // The window must read the number again after the lookup; the check above covers only the
    // stored value.
    EXPECT_EQ(club.txtClubEBUNo->text(), QStringLiteral("4711"));
}
}  // namespace
