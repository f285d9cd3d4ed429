/*
 * Plays a user through the check of a club's names against a member list, then reads the names,
 * players and teams back from the score database. The fixture stores three names, each with its
 * own kind of finding, and the list they are held against. Answers for dialogs and messages are
 * queued first; CheckMemberNumbers then opens the county choice and, if there is something to
 * report, the grid of findings. Two tests build the grid form directly, and for that the global
 * gScanNames must be filled before the scan.
 */
#include "NationalFixture.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/NameReaders.h"
#include "names/NamesHooks.h"
#include "national/NationalRegistration.h"
#include "national/RegisterCheck.h"
#include "national/frmCountyCodes.h"
#include "national/frmScanEBUDb.h"
#include "platform/ListGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolTip>

namespace {
class RegisterCheckTest : public NationalFixture {
protected:
    // John has no number but resembles member 201, Ann holds number 101 under another surname than
    // the list's Jonas, and Bob is on the list under neither name nor number. The tests count rows
    // on the strength of these three findings, so a further name or member here changes their
    // numbers.
    void SetUp() override {
        NationalFixture::SetUp();
        john = addName(QStringLiteral("J"), QStringLiteral("Smith"));
        ann = addName(QStringLiteral("Ann"), QStringLiteral("Jones"));
        bob = addName(QStringLiteral("Bob"), QStringLiteral("Brown"));
        ASSERT_TRUE(UpdateName({{QStringLiteral("EBU_no"), QStringLiteral("101")}}, ann));
        useMemberList({Member("201", "John", "Smith", "KEN", "Dover", 5),
                       Member("101", "Ann", "Jonas", "KEN", "Deal")},
                      {{"KEN", "Kent"}, {"SUR", "Surrey"}});
        const qint64 event = addEvent(QStringLiteral("2026-03-01"));
        addPair(event, 1, QStringLiteral("Ann"), QStringLiteral("Jones"), QStringLiteral("Bob"),
                QStringLiteral("Brown"));
        // The team spells Ann's name in other letter case than the register does, so a rename that
        // compared case exactly would leave this row behind.
        ASSERT_TRUE(DbInsert(QStringLiteral("tblTeams"),
                             {{QStringLiteral("Event_key"), event},
                              {QStringLiteral("Team_no"), 1},
                              {QStringLiteral("FirstEW2"), QStringLiteral("ann")},
                              {QStringLiteral("SurEW2"), QStringLiteral("JONES")}},
                             ScoreDb));
    }
    // Ticks "ALL" in the county dialog and leaves by Exit.
    void answerAllCounties() {
        // The cast holds only if the county choice is the next dialog to open, so this answer has
        // to be queued ahead of the one for the grid.
        ui.answerDialog([](QDialog& d) {
            auto& counties = static_cast<frmCountyCodes&>(d);
            counties.lstCounties->item(0)->setCheckState(Qt::Checked);
            counties.cmdExit->click();
            return d.result();
        });
    }
    // Row of the grid whose register name column holds the text.
    static int rowOf(const ListGrid& grid, const QString& registerName) {
        // Row 0 holds the headings, so the search starts at 1, and -1 can't be mistaken for a row.
        for (int row = 1; row < grid.rows(); ++row) {
            if (grid.textMatrix(row, 5) == registerName) {
                return row;
            }
        }
        return -1;
    }
    // Calls the form's handler directly after setting the current cell, with no mouse event. The
    // row is looked up by name on each call because an applied finding leaves the grid and the
    // rows below it move up. A failed assertion leaves this helper only, not the calling test.
    static void doubleClick(frmScanEBUDb& scan, const QString& registerName, int col) {
        const int row = rowOf(*scan.fgScanEBU, registerName);
        ASSERT_GT(row, 0) << registerName.toStdString();
        scan.fgScanEBU->setRow(row);
        scan.fgScanEBU->setCol(col);
        scan.fgScanEBU_DblClick();
    }
    // A query that yields no value reads as an empty string.
    QString column(const char* sql) const {
        return DbScalar(QString::fromLatin1(sql), ScoreDb).value_or(QVariant()).toString();
    }
    qint64 john = 0, ann = 0, bob = 0;
};

TEST_F(RegisterCheckTest, FindingsAreAppliedOneAtATimeUntilNoneRemain) {
    answerAllCounties();
    ui.answerDialog([this](QDialog& d) {
        auto& scan = static_cast<frmScanEBUDb&>(d);
        EXPECT_EQ(scan.lblListOfMism->text(), QStringLiteral("List of Matches"));
        const ListGrid& grid = *scan.fgScanEBU;
        // One heading row and three findings make 4; each finding applied takes one row away, down
        // to the heading alone.
        EXPECT_EQ(grid.rows(), 4);
        doubleClick(scan, QStringLiteral("Bob Brown"), 9);  // "None" is not a finding to apply
        EXPECT_EQ(grid.rows(), 4);
        doubleClick(scan, QStringLiteral("J Smith"), 8);
        EXPECT_EQ(grid.rows(), 3);
        doubleClick(scan, QStringLiteral("Ann Jones"), 2);
        EXPECT_EQ(grid.rows(), 2);
        EXPECT_FALSE(scan.result() == QDialog::Accepted) << "a finding remains";
        doubleClick(scan, QStringLiteral("Bob Brown"), 11);
        EXPECT_EQ(grid.rows(), 1);
        return d.result();
    });
    CheckMemberNumbers(nullptr);
    const NameRecord smith = GetName(gCurrentClubKey, john);
    // Number and rank both come from the matched member, who was listed with 201 and 5.
    EXPECT_EQ(smith.EBU_no, QStringLiteral("201"));
    EXPECT_EQ(smith.Rank_code, 5);
    EXPECT_EQ(column("select EBU_member from tblNames where Surname = 'Smith'"),
              QStringLiteral("1"));
    EXPECT_EQ(GetName(gCurrentClubKey, ann).Surname, QStringLiteral("Jonas"));
    EXPECT_EQ(column("select Sur1 from tblPlayers"), QStringLiteral("Jonas"));
    EXPECT_EQ(column("select SurEW2 from tblTeams"), QStringLiteral("Jonas"))
        << "the teams keep no old name";
    // The two flags are joined as text: Print_cert 1 and EBU_member 0 read "10".
    EXPECT_EQ(column("select Print_cert || EBU_member from tblNames where Surname = 'Brown'"),
              QStringLiteral("10"));
}

TEST_F(RegisterCheckTest, AMouseDoubleClickAppliesTheRedCellUnderItAndHeadingsExplainColumns) {
    // Without CheckMemberNumbers nobody has chosen names or counties, so both globals are filled
    // by hand before the form scans.
    gScanNames = GetNamesWhere(gCurrentClubKey);
    gSelectedCounties = {{QStringLiteral("ALL"), QStringLiteral("ALL")}};
    frmScanEBUDb scan;
    ASSERT_TRUE(scan.ScanNamesAgainstMembers());
    scan.show();
    // Cell and heading positions are used below as mouse targets, so the window has to be on
    // screen and laid out first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scan));
    ListGrid& grid = *scan.fgScanEBU;
    ASSERT_EQ(grid.rows(), 4);

    QHeaderView* header = grid.horizontalHeader();
    const auto tipOver = [header](int col) {
        // Aims four pixels inside the column's left edge at half the heading's height. The help
        // event is sent straight to the viewport, which spares the wait for a hovering mouse.
        const QPoint at(header->sectionViewportPosition(col) + 4, header->height() / 2);
        QHelpEvent help(QEvent::ToolTip, at, header->viewport()->mapToGlobal(at));
        QApplication::sendEvent(header->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(tipOver(8), QStringLiteral("EBU number on the EBU database"));
    EXPECT_EQ(tipOver(11), QStringLiteral("Set not EBU Member, EBU Number=0, Print Cert=Yes"));

    const auto doubleClickOn = [&grid](int row, int col) {
        // The grid counts its heading as row 0 but the model does not: grid row 1 is model row 0.
        const QRect area = grid.visualRect(grid.model()->index(row - 1, col));
        // A cell scrolled out of view would have its centre outside the viewport, and the click
        // would miss it.
        ASSERT_TRUE(grid.viewport()->rect().contains(area.center()));
        // A widget's double click arrives after the click that makes the cell current.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, area.center());
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, area.center());
    };
    doubleClickOn(rowOf(grid, QStringLiteral("Bob Brown")), 8);
    EXPECT_EQ(grid.rows(), 4) << "a cell that is not red applies nothing";
    doubleClickOn(rowOf(grid, QStringLiteral("J Smith")), 8);
    EXPECT_EQ(grid.rows(), 3);
    EXPECT_EQ(rowOf(grid, QStringLiteral("J Smith")), -1);
    EXPECT_EQ(GetName(gCurrentClubKey, john).EBU_no, QStringLiteral("201"));
    EXPECT_TRUE(scan.isVisible()) << "findings remain";
}

TEST_F(RegisterCheckTest, RenameToANameTheRegisterHoldsIsRefused) {
    // With a second Ann already called Jonas, giving Ann Jones the listed surname would make two
    // equal names.
    addName(QStringLiteral("Ann"), QStringLiteral("Jonas"));
    answerAllCounties();
    ui.answerDialog([](QDialog& d) {
        auto& scan = static_cast<frmScanEBUDb&>(d);
        doubleClick(scan, QStringLiteral("Ann Jones"), 2);
        EXPECT_GT(rowOf(*scan.fgScanEBU, QStringLiteral("Ann Jones")), 0);
        // The refused finding stays in the grid, so the form doesn't close by itself and the
        // answer has to end it.
        return QDialog::Accepted;
    });
    ui.answerMessage(MsgResult::Ok, QStringLiteral("This name is already in the Names database"));
    CheckMemberNumbers(nullptr);
    EXPECT_EQ(GetName(gCurrentClubKey, ann).Surname, QStringLiteral("Jones"));
    EXPECT_EQ(column("select Sur1 from tblPlayers"), QStringLiteral("Jones"));
}

TEST_F(RegisterCheckTest, NothingToReportSaysSoAndAnOptionScansAgain) {
    // These three changes clear every finding: John gets his listed number, Ann her listed
    // surname, and Bob the number 7, which no member on the list has.
    ASSERT_TRUE(UpdateName({{QStringLiteral("EBU_no"), QStringLiteral("201")}}, john));
    ASSERT_TRUE(UpdateName({{QStringLiteral("Surname"), QStringLiteral("Jonas")}}, ann));
    ASSERT_TRUE(UpdateName({{QStringLiteral("EBU_no"), QStringLiteral("7")}}, bob));
    answerAllCounties();
    ui.answerMessage(
        MsgResult::Ok,
        QStringLiteral("Matching complete. Neither new matches nor mismatches found."));
    CheckMemberNumbers(nullptr);

    // Only this copy is altered; the database still holds Bob Brown with number 7.
    gScanNames = {GetName(gCurrentClubKey, bob)};
    gScanNames.front().EBU_no.clear();
    gScanNames.front().Surname = QStringLiteral("Smith");
    frmScanEBUDb scan;
    EXPECT_TRUE(scan.ScanNamesAgainstMembers()) << "a row without a number is a finding";
    EXPECT_EQ(scan.fgScanEBU->rows(), 2);
    // Bob Smith and John Smith differ in first name, so 201 can turn up in column 8 only when the
    // surname alone is compared, and only if the click scans again.
    scan.optMatchSur->click();
    EXPECT_EQ(scan.fgScanEBU->textMatrix(1, 8), QStringLiteral("201"))
        << "surname alone proposes John";
}

TEST_F(RegisterCheckTest, NoMemberListOrACancelledCountyChoiceEndsTheCheck) {
    ui.answerDialog([](QDialog& d) {
        d.reject();
        return d.result();
    });
    CheckMemberNumbers(nullptr);
    // Empty hooks take away the source of the member list. The second check then ends with the
    // message, and no county answer is queued for it.
    GetMemberDataHooks() = MemberDataHooks{};
    ui.answerMessage(MsgResult::Ok, QStringLiteral("The EBU member list is not available."));
    CheckMemberNumbers(nullptr);
    EXPECT_EQ(GetName(gCurrentClubKey, ann).EBU_no, QStringLiteral("101"));
}
}  // namespace
