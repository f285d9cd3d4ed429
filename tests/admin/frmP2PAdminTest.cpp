// The administration window driven headless as a scorer uses it: opened from the club window,
// rows clicked, the jobs' buttons pressed, the fee box and the display-interval dialog.
#include "AdminFixture.h"

#include "admin/AdminEvents.h"
#include "admin/AdminGrid.h"
#include "admin/AdminRegistration.h"
#include "admin/frmDisplayEvents.h"
#include "admin/frmP2PAdmin.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Database.h"
#include "national/MemberData.h"
#include "platform/Settings.h"
#include "shell/ShellHooks.h"
#include "shell/frmClub.h"
#include "support/UrlCatcher.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Tests either build frmP2PAdmin directly or reach it through the club window, which also
// exercises the registered hooks. Dialogs and messages are answered from a queue filled
// beforehand, so the order of the queued answers is part of what is tested.
class frmP2PAdminTest : public AdminFixture {
protected:
    void SetUp() override {
        AdminFixture::SetUp();
        // This fills the shell hooks through which the club window's buttons open the
        // administration; TearDown empties them again.
        RegisterAdministration();
        setClub({{QStringLiteral("Display_events"), 7}, {QStringLiteral("Unit_cost"), 35}});
        AppSettings::setValue("Network", "EbuMembersHost", "pages.test");
    }
    void TearDown() override {
        // The hooks are shared beyond this fixture. The member list hook may hold a lambda that
        // refers to a local variable of a finished test, so leaving it in place would let later
        // code write to a dead variable.
        GetShellHooks().showP2PAdmin = nullptr;
        GetShellHooks().showCalculateHandicaps = nullptr;
        GetMemberDataHooks() = MemberDataHooks{};
        AdminFixture::TearDown();
    }
    // Opens the window through the club window's button; the handler plays the scorer.
    void openFromClubWindow(const std::function<void(frmP2PAdmin&)>& scorer,
                            bool handicaps = false) {
        // Without this flag a button that opened nothing would pass unnoticed, since the scorer's
        // checks would simply not run.
        bool shown = false;
        ui.answerDialog([&](QDialog& d) {
            shown = true;
            // A cast to a reference throws if another kind of dialog opens, so the scorer cannot
            // be handed the wrong window.
            auto& window = dynamic_cast<frmP2PAdmin&>(d);
            scorer(window);
            return int(QDialog::Accepted);
        });
        frmClub club(nullptr);
        // The dialog is answered inside click(), so the scorer has finished by the time shown is
        // checked.
        club.findChild<QPushButton*>(handicaps ? "cmdCalcHandicaps" : "cmdP2PAdmin")->click();
        EXPECT_TRUE(shown);
    }
    qint64 datedEvening(int daysAgo) {
        const qint64 event = scoredEvening(QStringLiteral("EBU"));
        // EXPECT is needed here because ASSERT can only be used in functions that return void.
        EXPECT_TRUE(UpdateEvent({{"Event_Date", Today().addDays(-daysAgo).toString(Qt::ISODate)},
                                 {"Description", QStringLiteral("Evening %1").arg(daysAgo)}},
                                event));
        return event;
    }
    // The next display-interval dialog gets the text typed (none: as it opens) and OK.
    void typeInterval(const QString& typed, const QString& shown = QString()) {
        // The texts are captured by value because the handler runs when the dialog opens, after
        // this function has returned.
        ui.answerDialog([typed, shown](QDialog& d) {
            auto& dialog = dynamic_cast<frmDisplayEvents&>(d);
            // An empty shown skips this check, and an empty typed leaves the box as it opened, so
            // that OK confirms the proposed interval.
            if (!shown.isEmpty()) {
                EXPECT_EQ(dialog.txtDisplayEvents->text(), shown);
            }
            if (!typed.isEmpty()) {
                dialog.txtDisplayEvents->setText(typed);
            }
            dialog.cmdOK->click();
            return d.result();
        });
    }
    UrlCatcher pages;
};

TEST_F(frmP2PAdminTest, EachBodySeesItsModesCaptionAndButtons) {
    struct Case {
        QString body;
        frmP2PAdmin::Mode mode;
        QString caption;
        QString spread;
        bool fee;
    };
    const std::vector<Case> cases = {
        {"EBU", frmP2PAdmin::Mode::P2P, "P2P Admin", "Make Spread Sheet", true},
        {"ABF", frmP2PAdmin::Mode::MasterPoints, "Master Points Admin", "Make ABF Files", false},
        {"CBAI", frmP2PAdmin::Mode::MasterPoints, "Master Points Admin", "Make Spread Sheet",
         false},
        {"NZB", frmP2PAdmin::Mode::Handicaps, "Calculate Handicaps", "Make Spread Sheet", false},
    };
    for (const Case& c : cases) {
        // The body is set before the window is built, since the captions and buttons expected
        // below depend on it as well as on the mode.
        setUnion(c.body, true);
        frmP2PAdmin window(nullptr, c.mode, 7);
        // isVisible() is false for the children of a window that has not been shown, so without
        // this the checks for visible controls would fail.
        window.show();
        EXPECT_EQ(window.windowTitle(), c.caption);
        EXPECT_EQ(window.cmdSpread->text(), c.spread);
        EXPECT_EQ(window.txtP2PFee->isVisible(), c.fee);
        EXPECT_EQ(window.cmdMakeP2PFiles->isVisible(), c.fee);
        EXPECT_EQ(window.cmdSpread->isVisible(), c.mode != frmP2PAdmin::Mode::Handicaps);
        EXPECT_EQ(window.fraHandparams->isVisible(), c.mode == frmP2PAdmin::Mode::Handicaps);
        EXPECT_EQ(window.lblClick->isVisible(), c.mode != frmP2PAdmin::Mode::P2P)
            << c.body.toStdString();
        window.cmdExit_Click();
    }
}

TEST_F(frmP2PAdminTest, NewZealandClubGetsNoAdministrationWindow) {
    setUnion(QStringLiteral("NZB"), true);
    frmClub club(nullptr);
    club.findChild<QPushButton*>("cmdP2PAdmin")->click();
    // The button is pressed without any dialog answer queued, and the empty list shows that
    // nothing opened.
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(frmP2PAdminTest, MakeP2PFilesWritesTheSelectedEventsOnlyThenLeadsToTheMembersArea) {
    datedEvening(1);
    datedEvening(2);
    // This event is deselected later, so that two of the three are left for the job.
    const qint64 left = datedEvening(3);
    // The service knows no sessions, so all three evenings count as not yet uploaded and are
    // listed already selected.
    answerService("session", SessionReply({}));
    answerService("members", "<response><Members/></response>");
    int synced = 0;
    GetMemberDataHooks().syncClubMemberList = [&](const MemberReply&, bool ranks, bool quiet) {
        EXPECT_FALSE(ranks);
        EXPECT_TRUE(quiet);
        ++synced;
    };
    QDir().mkpath(p2pFolder());
    // One old P2P file and one unrelated file are put in the folder. The job has to clear the
    // first and leave the second, as the checks at the end show.
    for (const char* name : {"earlier.xml", "notes.txt"}) {
        QFile file(p2pFolder() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    bool hidden = false;
    openFromClubWindow([&](frmP2PAdmin& window) {
        ui.answerMessage(MsgResult::Ok,
                         "This selection is for 3 event(s) which have not been uploaded to P2P.")
            .answerMessage(
                MsgResult::Yes,
                "P2P files for selected events have been created in \r\n\r\n" + p2pFolder());
        window.show();
        window.fgP2PEvents->setFocus();
        // The focus handler gives the notice about 3 events, so it runs before the click below
        // reduces the selection to two.
        window.fgP2PEvents_GotFocus();
        window.clickRow(rowOf(*window.fgP2PEvents, left));  // deselects the preselected row
        EXPECT_EQ(cellColour(*window.fgP2PEvents, rowOf(*window.fgP2PEvents, left), kNameCol),
                  kWhiteRowColour);
        window.cmdMakeP2PFiles->click();
        // The state is read here because the window is only reachable while its handler runs.
        hidden = !window.isVisible();
    });
    EXPECT_TRUE(ui.allAnswersUsed()) << ui.messages().join("\n---\n").toStdString();
    EXPECT_TRUE(hidden) << "Yes closes the window";
    EXPECT_EQ(synced, 1);
    QStringList xml = QDir(p2pFolder()).entryList({"*.xml"}, QDir::Files);
    // Two files for three listed evenings show that the deselected row was left out and that the
    // earlier file no longer counts.
    EXPECT_EQ(xml.size(), 2) << xml.join(",").toStdString();
    EXPECT_FALSE(xml.contains("earlier.xml"));
    EXPECT_TRUE(QFile::exists(p2pFolder() + "notes.txt"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("1234"));
    ASSERT_FALSE(pages.urls.isEmpty());
    // The host comes from the EbuMembersHost setting made in SetUp, so the address opened last
    // follows that setting.
    EXPECT_EQ(pages.urls.last().host(), "pages.test");
}

// Rows listed without the body's sessions are yellow and, being listed as to be sent, are
// selected: the job takes them, and a click deselects one as it would a preselected row.
TEST_F(frmP2PAdminTest, OfflineRowsAreYellowSelectedTheUploadButtonsDisabledAndNoNoticeShown) {
    datedEvening(1);
    service();
    // Starting the service and destroying it again leaves nothing to answer the request, which
    // leads to the queued message and the offline state.
    m_service.reset();
    ui.answerMessage(MsgResult::Ok, "The member service could not be reached");
    openFromClubWindow([&](frmP2PAdmin& window) {
        // The count is taken after the offline message, so an unchanged count after the focus
        // handler means that it added no notice of its own.
        const auto before = ui.messages().size();
        EXPECT_TRUE(window.dbWorkingOffline);
        EXPECT_FALSE(window.cmdMakeP2PFiles->isEnabled());
        EXPECT_FALSE(window.cmdEBULogin->isEnabled());
        EXPECT_EQ(cellColour(*window.fgP2PEvents, 1, kNameCol), kOfflineRowColour);
        window.fgP2PEvents_GotFocus();
        EXPECT_EQ(ui.messages().size(), before);
        EXPECT_EQ(CountSelectedRows(*window.fgP2PEvents), 1);
        // The first click turns the yellow row white and takes it from the selection. The second
        // selects it again, now in the ordinary selected colour and not in yellow.
        window.clickRow(1);
        EXPECT_EQ(cellColour(*window.fgP2PEvents, 1, kNameCol), kWhiteRowColour);
        EXPECT_EQ(CountSelectedRows(*window.fgP2PEvents), 0);
        window.clickRow(1);
        EXPECT_EQ(cellColour(*window.fgP2PEvents, 1, kNameCol), kSelectedRowColour);
        window.cmdExit_Click();
    });
}

TEST_F(frmP2PAdminTest, ChargedRowAsksBeforeItIsSelectedAgain) {
    const qint64 event = listedEvent("Monday Pairs", 1);
    answerService(
        "session",
        SessionReply({SessionXml("000321", Today().addDays(-1), "Monday Pairs", 0, "10")}));
    frmP2PAdmin window(nullptr, frmP2PAdmin::Mode::P2P, 0);
    ASSERT_TRUE(window.loadEvents());
    const int row = rowOf(*window.fgP2PEvents, event);
    // The service sends 000321 and the grid shows 321, without the leading zeros. The ASSERT makes
    // sure the row is tied to its session, because the questions below depend on that.
    ASSERT_EQ(window.fgP2PEvents->textMatrix(row, kSessIdCol), "321");
    // One answer serves each of the first two clicks. No leaves the row in the sent colour and Yes
    // selects it; the third click asks nothing and returns the row to the sent colour, not to
    // white.
    ui.answerMessage(MsgResult::No, "This session has already been uploaded.")
        .answerMessage(MsgResult::Yes, "Do you wish to select anyway?");
    window.clickRow(row);
    EXPECT_EQ(cellColour(*window.fgP2PEvents, row, kNameCol), kSentRowColour);
    window.clickRow(row);
    EXPECT_EQ(cellColour(*window.fgP2PEvents, row, kNameCol), kSelectedRowColour);
    window.clickRow(row);
    EXPECT_EQ(cellColour(*window.fgP2PEvents, row, kNameCol), kSentRowColour)
        << "no question to deselect";
    EXPECT_TRUE(ui.allAnswersUsed());
}

TEST_F(frmP2PAdminTest, HandicapRangesFollowTheStatesOfTheirEnds) {
    setUnion(QStringLiteral("NZB"), true);
    for (int day = 1; day <= 8; ++day) {
        // The event of day 5 has changed data and shows an X in its row. Ranges pass over it, so
        // the fifth mark stays a dash throughout.
        listedEvent(QStringLiteral("Pairs %1").arg(day), day, {{"Data_changed", day == 5 ? 1 : 0}});
    }
    frmP2PAdmin window(nullptr, frmP2PAdmin::Mode::Handicaps, 365);
    window.loadEvents();
    ListGrid& grid = *window.fgP2PEvents;
    // One character is made for each event row, s for selected. For example "--ss-ss-" means that
    // rows 3, 4, 6 and 7 are selected.
    auto selected = [&] {
        QString marks;
        for (int row = 1; row < grid.rows(); ++row) {
            marks += cellColour(grid, row, kKindCol) == kSelectedRowColour ? "s" : "-";
        }
        return marks;
    };
    auto drag = [&](int from, int to) {
        // The anchor is set first, then the other end, then the row under the release; MouseUpP2P
        // works from all three.
        grid.setRow(from);
        grid.setRowSel(to);
        grid.setMouseRowForTesting(to);
        window.MouseUpP2P();
    };
    ASSERT_EQ(grid.textMatrix(5, kClsCol), "X");
    drag(3, 7);  // white to white: selected, the X row passed over
    EXPECT_EQ(selected(), "--ss-ss-");
    drag(7, 8);  // selected to white: the anchor's state
    EXPECT_EQ(selected(), "--ss-sss");
    drag(2, 4);  // white to selected: white
    EXPECT_EQ(selected(), "-----sss");
    drag(6, 6);  // a single click toggles
    EXPECT_EQ(selected(), "------ss");
    // A release over the headings is over no event row: nothing changes.
    grid.setRow(1);
    // The range runs from row 1 to row 3, yet the release at row 0 decides: rows 1 to 3 stay
    // unselected.
    grid.setRowSel(3);
    grid.setMouseRowForTesting(0);
    window.MouseUpP2P();
    EXPECT_EQ(selected(), "------ss");
}

// The view's own colours for its current row and a dragged range never show: a row looks
// selected exactly when the jobs take it.
TEST_F(frmP2PAdminTest, TheCurrentRowLooksAsItsSelectionIs) {
    setUnion(QStringLiteral("CBAI"), true);
    listedEvent("Monday Pairs", 1);
    listedEvent("Friday Pairs", 3);
    frmP2PAdmin window(nullptr, frmP2PAdmin::Mode::MasterPoints, 30);
    window.loadEvents();
    // The window has to be large enough to paint both rows and shown, because the test reads
    // colours from a picture of the grid.
    window.resize(900, 500);
    window.show();
    ListGrid& grid = *window.fgP2PEvents;
    window.clickRow(1);  // deselects the preselected row; it stays the current row
    grid.setCol(0);
    grid.setRow(1);
    // The range is extended only after the current cell is set, so that it runs from the first
    // column to the last.
    grid.setColSel(grid.cols() - 1);  // the view selects the whole first row
    // Both checks set up the contrast under test: the view has the first row selected, while the
    // jobs would take only the other row. The view's model counts rows from 0, so its row 0 is the
    // grid's row 1.
    ASSERT_TRUE(grid.selectionModel()->isRowSelected(0, {}));
    ASSERT_EQ(CountSelectedRows(grid), 1);
    const QImage picture = grid.viewport()->grab().toImage();
    const auto middleOf = [&](int row) {
        const QRect cell = grid.visualRect(grid.model()->index(row - 1, kNameCol));
        // The point lies a third of the cell's width right of the centre, past the end of these
        // short names, so it hits the background and not a letter.
        return QColor(picture.pixel(cell.center().x() + cell.width() / 3, cell.center().y()));
    };
    EXPECT_EQ(middleOf(1), kWhiteRowColour) << "the current row is not selected";
    EXPECT_EQ(middleOf(2), kSelectedRowColour);
}

TEST_F(frmP2PAdminTest, FeeBoxStoresAWholeNumberOfAtLeastOnePenny) {
    frmP2PAdmin window(nullptr, frmP2PAdmin::Mode::P2P, 0);
    // Text that is no number is stored as 1 and the box is corrected to 1. A typed 0 is also
    // stored as 1, but the box goes on showing 0.
    for (const auto& [typed, stored, shown] : std::vector<std::tuple<QString, int, QString>>{
             {"abc", 1, "1"}, {"0", 1, "0"}, {"35", 35, "35"}}) {
        window.txtP2PFee->setText(typed);
        // setText does not emit textEdited, and no focus change ends the editing, so both signals
        // are emitted by hand.
        emit window.txtP2PFee->textEdited(typed);
        emit window.txtP2PFee->editingFinished();
        EXPECT_EQ(clubValue("Unit_cost").toInt(), stored) << typed.toStdString();
        EXPECT_EQ(window.txtP2PFee->text(), shown);
    }
}

TEST_F(frmP2PAdminTest, DisplayIntervalRefillsAtOnceOutsidePayToPlayAndIsStoredInIt) {
    setClub({{"Display_events", 14}});
    listedEvent("Recent", 10);
    listedEvent("Older", 20);
    frmP2PAdmin handicaps(nullptr, frmP2PAdmin::Mode::Handicaps, 365);
    handicaps.loadEvents();
    // The headings count as a row, so two events make three. The 365 days given to the window
    // cover both, whatever interval the club has stored.
    EXPECT_EQ(handicaps.fgP2PEvents->rows(), 3);
    // The dialog proposes the club's stored 14 days and not the 365 the window was opened with.
    // Accepting that drops the event of 20 days ago and keeps the one of 10.
    typeInterval(QString(), "14");
    handicaps.clickHeading(kDateCol);
    EXPECT_EQ(handicaps.fgP2PEvents->rows(), 2);
    EXPECT_EQ(clubValue("Display_events").toInt(), 14);

    frmP2PAdmin p2p(nullptr, frmP2PAdmin::Mode::P2P, 0);
    // Only the leading number counts, so "30 days" is stored as 30. In this mode the list is not
    // refilled; the message asks the user to enter the screen again.
    typeInterval("30 days");
    ui.answerMessage(
        MsgResult::Ok,
        "In order for this change to take effect please exit and then re-enter this screen.");
    p2p.clickHeading(kDateCol);
    EXPECT_EQ(clubValue("Display_events").toInt(), 30);
    EXPECT_TRUE(ui.allAnswersUsed());
    EXPECT_EQ(LeadingNumber("letters"), 0);
}

TEST_F(frmP2PAdminTest, DisplayIntervalIsHeldBetweenNoDaysAndAHundredYears) {
    // 99999999999 does not fit in 32 bits, so the number must be limited before it is narrowed to
    // an int. 7.5 is rounded to 8 and not cut to 7, and a negative number becomes 0.
    const std::vector<std::pair<QString, int>> cases = {{"99999999999", kMaxDisplayDays},
                                                        {"36501", kMaxDisplayDays},
                                                        {"-5", 0},
                                                        {"7.5", 8},
                                                        {"letters", 0}};
    for (const auto& [typed, days] : cases) {
        EXPECT_EQ(ClampDisplayInterval(LeadingNumber(typed)), days) << typed.toStdString();
    }
    // This event lies ten days beyond the longest interval, so it would appear only if the limit
    // were not applied.
    listedEvent("A century ago", kMaxDisplayDays + 10);
    listedEvent("Last year", 300);
    frmP2PAdmin handicaps(nullptr, frmP2PAdmin::Mode::Handicaps, 365);
    typeInterval("99999999999");
    handicaps.clickHeading(kDateCol);
    // The window keeps the limited number of days, which is what the refilled list uses: the
    // headings and last year's event make two rows.
    EXPECT_EQ(handicaps.diDisplayInterval, kMaxDisplayDays);
    EXPECT_EQ(handicaps.fgP2PEvents->rows(), 2) << "a hundred years back, not every event";
    frmP2PAdmin p2p(nullptr, frmP2PAdmin::Mode::P2P, 0);
    typeInterval("99999999999");
    ui.answerMessage(MsgResult::Ok, "please exit and then re-enter this screen");
    p2p.clickHeading(kDateCol);
    // Pay to Play stores the interval, and what reaches the club's settings is the limited number,
    // not the one typed.
    EXPECT_EQ(clubValue("Display_events").toInt(), kMaxDisplayDays);
    EXPECT_TRUE(ui.allAnswersUsed());
}
}  // namespace
