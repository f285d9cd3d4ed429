/*
 * Tests how windows are placed and how control passes between a parent window and the one opened
 * over it. Opening a window records its parent's rectangle in the gSavedForm globals, and
 * CentreForm centres on that rectangle once it is set. The fixture zeroes those globals before
 * each test and replaces the end of the program with a counter, so a test can tell going back from
 * ending.
 */
#include "core/ErrorLog.h"
#include "core/WindowChain.h"
#include "support/TestEnvironment.h"
#include "platform/Ui.h"

#include <QScreen>

namespace {
class ChildForm : public WorkForm {
public:
    using WorkForm::WorkForm;
    int unloads = 0;

protected:
    void FormUnload() override { ++unloads; }
};
}  // namespace

class WindowChainTest : public TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        // A rectangle left by an earlier test would make CentreForm ignore the owner and the
        // screen.
        gSavedFormSize = {};
        gSavedFormLeft = gSavedFormTop = 0;
        SetProgramEndForTesting([this] { ++programEnds; });
    }
    void TearDown() override
    {
        // The handler captures this, so it is taken out before the fixture is destroyed.
        SetProgramEndForTesting({});
        TestEnvironment::TearDown();
    }
    int programEnds = 0;
};

TEST_F(WindowChainTest, CentreFormCentresOnItsOwnerOrTheScreenUntilAWindowIsLeft) {
    QWidget form;
    form.setGeometry(0, 0, 200, 100);
    CentreForm(&form);
    EXPECT_EQ(form.geometry().center(), form.screen()->availableGeometry().center());

    QWidget owner;
    owner.setGeometry(40, 60, 600, 400);
    // Declared after its owner so that it is destroyed first; the owner would otherwise delete a
    // child that lives on the stack.
    QWidget dialog(&owner, Qt::Dialog);
    dialog.setGeometry(0, 0, 200, 100);
    CentreForm(&dialog);  // its owner is hidden: the screen
    EXPECT_EQ(dialog.geometry().center(), dialog.screen()->availableGeometry().center());
    owner.show();
    CentreForm(&dialog);
    EXPECT_EQ(dialog.geometry().center(), owner.geometry().center());

    // The height comes first: a 200 by 100 form centred on 600 by 400 moves in by (600-200)/2 =
    // 200 and (400-100)/2 = 150.
    gSavedFormSize = {400, 600};
    gSavedFormLeft = 100;
    gSavedFormTop = 50;
    CentreForm(&form);
    EXPECT_EQ(form.geometry().topLeft(), QPoint(100 + 200, 50 + 150));

    // a larger window would spill over the top of the screen: it is pulled down onto it
    QWidget big;
    // Plain centring would put the top at 50 + (400-600)/2 = -50.
    big.setGeometry(0, 0, 800, 600);
    CentreForm(&big);
    const QRect screen = big.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(big.geometry())) << big.geometry().top();
    EXPECT_EQ(big.geometry().top(), screen.top());
}

TEST(FitInside, MovesAndShrinksOntoTheArea)
{
    const QRect area(100, 0, 640, 480);
    // The width of 660 is cut to 640, while the height of 477 fits and is kept.
    EXPECT_EQ(FitInside(QRect(-60, -40, 660, 477), area), QRect(100, 0, 640, 477));
    // The area ends at x = 740, so the left edge moves back to 740 - 200 = 540.
    EXPECT_EQ(FitInside(QRect(600, 300, 200, 100), area), QRect(540, 300, 200, 100));
    EXPECT_EQ(FitInside(QRect(150, 20, 200, 100), area), QRect(150, 20, 200, 100));
    EXPECT_EQ(FitInside(QRect(0, 0, 2000, 2000), area), area);
}

TEST_F(WindowChainTest, ExitWalksBackToTheParentWhereTheChildWas)
{
    QWidget parent;
    parent.setGeometry(100, 100, 660, 477);
    parent.show();
    auto* child = new ChildForm(&parent);
    child->OpenOver();
    EXPECT_FALSE(parent.isVisible());
    EXPECT_TRUE(child->isVisible());
    EXPECT_EQ(gSavedFormSize.width, 660);
    EXPECT_EQ(gSavedFormLeft, 100);

    QPointer<ChildForm> guard(child);
    child->move(40, 50);  // somewhere else, still on the screen
    const QRect childRect = child->geometry();
    child->ExitForm();
    // No event loop runs here, so the deferred deletion has to be delivered by hand before the
    // guard can turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    EXPECT_TRUE(parent.isVisible());
    EXPECT_EQ(gSavedFormLeft, childRect.left());
    EXPECT_EQ(parent.geometry().center(), childRect.center());
    EXPECT_EQ(programEnds, 0);
}

TEST_F(WindowChainTest, CloseBoxEndsTheProgramAfterTheWindowsOwnWork)
{
    QWidget parent;
    auto* child = new ChildForm(&parent);
    child->OpenOver();
    int unloads = 0;
    // Recorded in a local, since the child itself is gone when the result is checked.
    QObject::connect(child, &QObject::destroyed, [&] { unloads = 1; });
    const int before = int(logLines().size());
    child->close();  // not through Exit
    EXPECT_EQ(programEnds, 1);
    ASSERT_EQ(logLines().size(), before + 1);
    EXPECT_TRUE(logLines().last().endsWith(QStringLiteral("  Velloscribe exit via UnloadForm")));
    EXPECT_FALSE(parent.isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(unloads, 1);
}

TEST_F(WindowChainTest, ShowFormOwnerModes)
{
    QWidget parent;
    parent.setGeometry(5, 6, 300, 200);
    QWidget stray;
    // The parent's rectangle is saved even though this owner mode leaves the window hidden.
    ShowForm(&parent, &stray, QStringLiteral("Other"), 0);
    EXPECT_FALSE(stray.isVisible());
    EXPECT_EQ(gSavedFormSize.width, 300);
    EXPECT_EQ(gSavedFormTop, 6);

    // Allocated on the heap because ShowForm makes it a child of parent, which then deletes it.
    auto* owned = new QWidget;
    ShowForm(&parent, owned, QStringLiteral("Me"), 0);
    EXPECT_TRUE(owned->isVisible());
    EXPECT_EQ(owned->parentWidget(), &parent);
    EXPECT_TRUE(owned->isWindow());

    QDialog dialog;
    // Queued beforehand, because the modal call returns only after the dialog is answered.
    ui.answerDialog([](QDialog&) { return int(QDialog::Accepted); });
    ShowForm(&parent, &dialog, QStringLiteral("Me"), 1);
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
}

TEST_F(WindowChainTest, CornerPlacement)
{
    QWidget wide;
    const int screen = wide.screen()->geometry().width();
    wide.resize(screen + 100, 50);
    // Wider than the screen: shrunk to lie wholly on it, rather than hanging off its left edge.
    PlaceFormTopRight(&wide);
    const QRect area = wide.screen()->availableGeometry();
    EXPECT_TRUE(area.contains(wide.frameGeometry()));
    EXPECT_EQ(wide.frameGeometry().topRight(), area.topRight());
    PlaceFormTopLeft(&wide);
    EXPECT_EQ(wide.geometry().topLeft(), QPoint(0, 0));
}
