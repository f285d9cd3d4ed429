// The wireless control panel with one and five sections and stopped, its restart offer, and the
// scrolling results window with one to three panes.
#include "PanelFixture.h"
#include "Shots.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/WindowChain.h"
#include "wireless/ScorerFamilies.h"
#include "wireless/ScrollPages.h"
#include "wireless/frmBPControlPanel.h"
#include "wireless/frmBrowserPage.h"
#include "wireless/frmReStartWlControl.h"

#include <QDialog>
#include <QProcess>
#include <QPushButton>

namespace {
// Pictures the wireless control panel and the scrolling results window with made-up scores.
// shownPanel opens the panel for the first session key, enters two scores per section, has the
// panel show the progress and sets up a refusal for a dialog; the tests that use it then picture
// the panel, some after changing its state. The scrolling test goes round the panel: page() makes
// ranked pairs, which become pages, then a file, then a browser window.
class ControlPanelShots : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        SetProgramEndForTesting([] {});
        enableFamilies({BridgepadDb, SmartphoneDb});
    }
    void TearDown() override {
        PanelFixture::TearDown();
        // The empty program-end function stays until the base teardown is over, so a program end
        // asked for while that runs still lands there.
        SetProgramEndForTesting({});
    }
    // The panel on screen, its restart offer declined, with some progress in each section.
    frmBPControlPanel& shownPanel(const std::vector<qint64>& keys) {
        // keys must not be empty and must follow the panel's section order, since key i is used
        // for section i.
        frmBPControlPanel& form = openPanel(keys.front());
        for (int i = 0; i < form.SectionCount(); ++i) {
            setScore(keys[size_t(i)], 1, 1, 420);
            setScore(keys[size_t(i)], 2, 1, -50);
            QString complete;
            form.ShowWlProgress(keys[size_t(i)], i, complete);
        }
        ui.answerDialog([](QDialog&) { return int(QDialog::Rejected); });
        return form;
    }
    static ScrollRankInput page(const QString& description, int pairs) {
        ScrollRankInput in;
        in.status = QStringLiteral("3 score(s) missing");
        in.now = QDateTime(QDate(2026, 12, 15), QTime(21, 40));
        in.description = description;
        in.winners = QStringLiteral("Two");
        in.nameWidth = 30;
        for (int n = 1; n <= pairs; ++n) {
            PairRecord p;
            // Two records share each pair number: n = 1 and 2 give pair 1 N/S and pair 1 E/W, n =
            // 3 gives pair 2 N/S. Position uses the same sum, so each direction is ranked from 1
            // on its own.
            p.Pair_Number = (n + 1) / 2;
            p.Pair_direction = n % 2 ? QStringLiteral("N/S") : QStringLiteral("E/W");
            p.Names.Nick1 =
                n == 3 ? QStringLiteral("Anne O'Brien") : QStringLiteral("Anne Player%1").arg(n);
            p.Names.Nick2 = QStringLiteral("Bill Partner");
            p.Position = (n + 1) / 2;
            p.Total_percent = 65.0f - float(n);
            p.Boards_played = 24;
            in.pairs.push_back(p);
        }
        // Descending text order puts N/S before E/W, and the stable sort keeps each direction in
        // position order: n = 1, 2, 3, 4 comes out as 1, 3, 2, 4.
        std::stable_sort(in.pairs.begin(), in.pairs.end(),
                         [](const PairRecord& a, const PairRecord& b) {
                             return a.Pair_direction > b.Pair_direction;
                         });
        return in;
    }
};

TEST_F(ControlPanelShots, OneSection) {
    Shot(shownPanel(session(1, 5)), QStringLiteral("frmBPControlPanel-one-section"));
}

TEST_F(ControlPanelShots, FiveSections) {
    Shot(shownPanel(session(5, 4)), QStringLiteral("frmBPControlPanel-five-sections"));
}

TEST_F(ControlPanelShots, StoppedWhileTheResultsWindowIsOpen) {
    frmBPControlPanel& form = shownPanel(session(2, 4));
    form.BridgePadsDisable();
    form.sections[0].optRetrieveOFF->click();
    Shot(form, QStringLiteral("frmBPControlPanel-stopped"));
}

// Two rows the tables sent that were refused, a scorer file that cannot be read, and the list the
// scorer opens from the panel.
TEST_F(ControlPanelShots, RefusedResultsAndAnUnreadableFile) {
    const std::vector<qint64> keys = session(2, 4);
    QProcess sqlite;
    // With its ReceivedData table renamed, 2.bws still exists but can no longer be read by that
    // table name. This needs the sqlite3 command on the path and has to finish before the panel
    // opens.
    sqlite.start(QStringLiteral("sqlite3"),
                 {WlFilePath(SmartphoneDb, QStringLiteral("2.bws")),
                  QStringLiteral("alter table ReceivedData rename to Kept")});
    ASSERT_TRUE(sqlite.waitForFinished(30000));
    frmBPControlPanel& form = shownPanel(keys);
    receive(BridgepadDb, 1, 1, 1, 1, 9, 9, QStringLiteral("4S"), QStringLiteral("="),
            QStringLiteral("N"));
    receive(BridgepadDb, 1, 1, 1, 2, 1, 1, QStringLiteral("0ABCDE"), QStringLiteral("="),
            QStringLiteral("N"));
    // Calls the timer's handler directly, so the test does not wait for a tick.
    form.timRetrieveTimer();
    Shot(form, QStringLiteral("frmBPControlPanel-refused"));
    // The click below does not return until the list closes, so the list is pictured inside this
    // answer, which must be set up first.
    ui.answerDialog([](QDialog& dialog) {
        Shot(dialog, QStringLiteral("frmRefusedResults"));
        return int(QDialog::Accepted);
    });
    form.sections[0].cmdRefusedResults->click();
}

TEST_F(ControlPanelShots, RestartOffer) {
    frmReStartWlControl dialog(nullptr);
    Shot(dialog, QStringLiteral("frmReStartWlControl"));
}

TEST_F(ControlPanelShots, ScrollingWindowWithOneToThreePanes) {
    for (int panes = 1; panes <= 3; ++panes) {
        std::vector<ScrollPage> pages;
        for (int n = 1; n <= panes; ++n) {
            // 8 + 4 * n gives 12, 16 and 20 records for sections 1 to 3, so the panes differ in
            // length.
            pages.push_back(
                MakeScrollPage(page(QStringLiteral("Section %1 Pairs").arg(n), 8 + 4 * n)));
        }
        DeleteScrollPages();
        ASSERT_TRUE(MakeScrollFile(pages));
        frmBrowserPage::Reshow();
        Shot(*frmBrowserPage::Loaded(), QStringLiteral("frmBrowserPage-%1-panes").arg(panes));
        // Each pass deletes its window, so the next number of panes does not start from the old
        // one.
        delete frmBrowserPage::Loaded();
    }
}
}  // namespace
