/*
 * Checks the dialog in which a scorer ticks counties, and SelectCounties, which runs it and hands
 * the choice back. Row 0 is "ALL" and the counties follow in list order, so a county's row is one
 * more than its position in Club_county. The dialog's handler and the message answers are set up
 * before SelectCounties is called, because they are used while it runs.
 */
#include "NationalFixture.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "national/frmCountyCodes.h"

#include <QListWidget>
#include <QPushButton>

namespace {
class frmCountyCodesTest : public NationalFixture {
protected:
    void SetUp() override {
        NationalFixture::SetUp();
        useMemberList({}, {{"AVN", "Avon"}, {"BER", "Berks & Bucks"}, {"KEN", "Kent"}});
    }
    void setClubCounty(int index) {
        ASSERT_TRUE(UpdateClub({{QStringLiteral("Club_county"), index}}, gCurrentClubKey));
    }
    static QStringList ticked(const frmCountyCodes& dialog) {
        QStringList rows;
        for (int row = 0; row < dialog.lstCounties->count(); ++row) {
            if (dialog.lstCounties->item(row)->checkState() == Qt::Checked) {
                rows << dialog.lstCounties->item(row)->text();
            }
        }
        return rows;
    }
    static void tick(frmCountyCodes& dialog, int row, bool on) {
        dialog.lstCounties->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
};

TEST_F(frmCountyCodesTest, OpensWithTheClubsCountyTicked) {
    // Position 2 is Kent, in row 3. A negative position ticks ALL, and 7, past the end of three
    // counties, ticks the last one.
    const std::vector<std::pair<int, QString>> cases = {
        {2, "Kent"}, {-1, "ALL"}, {7, "Kent"}, {0, "Avon"}};
    for (const auto& [county, expected] : cases) {
        setClubCounty(county);
        frmCountyCodes dialog;
        EXPECT_EQ(ticked(dialog), QStringList{expected}) << county;
        // The dialog is never shown, so isVisible() would be false for any child; isVisibleTo()
        // tells whether the list itself is hidden.
        EXPECT_FALSE(dialog.lstCountyCodes->isVisibleTo(&dialog));
    }
}

TEST_F(frmCountyCodesTest, ExitHandsBackTheTickedCountiesInListOrder) {
    setClubCounty(2);
    ui.answerDialog([](QDialog& d) {
        auto& dialog = static_cast<frmCountyCodes&>(d);
        // Row 2 is ticked before row 1, yet Avon must come back first: the order is that of the
        // rows, not of the ticking. Row 3 is Kent, ticked on opening.
        tick(dialog, 2, true);
        tick(dialog, 3, false);
        tick(dialog, 1, true);
        dialog.cmdExit->click();
        return d.result();
    });
    std::vector<CodeNamePair> selected;
    ASSERT_TRUE(SelectCounties(nullptr, selected));
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(selected[0].code, QStringLiteral("AVN"));
    EXPECT_EQ(selected[1].name, QStringLiteral("Berks & Bucks"));
}

TEST_F(frmCountyCodesTest, ExitWithNothingTickedKeepsItOpenAndTheCloseBoxCancels) {
    setClubCounty(0);
    ui.answerDialog([this](QDialog& d) {
        auto& dialog = static_cast<frmCountyCodes&>(d);
        // Avon in row 1 is the only tick the dialog opened with, so nothing is left ticked.
        tick(dialog, 1, false);
        dialog.cmdExit->click();
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(ui.messages().constLast(), QStringLiteral("Select one or more counties or ALL"));
        // A valid choice is ticked before closing, so what cancels is the close box and not an
        // empty choice.
        tick(dialog, 0, true);
        d.reject();  // the close box
        return d.result();
    });
    ui.answerMessage(MsgResult::Ok);
    // Filled beforehand to show that a cancelled dialog leaves the caller's list alone.
    std::vector<CodeNamePair> selected = {{"X", "kept"}};
    EXPECT_FALSE(SelectCounties(nullptr, selected));
    EXPECT_EQ(selected.front().name, QStringLiteral("kept"));
}
}  // namespace
