// Work windows land fully on the screen they open on, whatever their size and wherever their
// parent was. Run on the default screen and again on the virtual screens of tests/core/screens.
#include "core/WindowChain.h"

#include <QApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

class ChildForm : public WorkForm {
public:
    using WorkForm::WorkForm;
};

QString ScreensUnderTest()
{
    return qEnvironmentVariable("VS_TEST_SCREENS");
}

// Opens a work window over a parent at the given place and returns where its frame lands.
QRect OpenOverParentAt(const QRect& parentRect, QScreen** landedOn)
{
    QWidget parent;
    parent.setGeometry(parentRect);
    auto* child = new ChildForm(&parent);
    child->OpenOver();
    const QRect frame = child->frameGeometry();
    *landedOn = QGuiApplication::screenAt(child->geometry().center());
    child->dbExit = true;
    child->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return frame;
}

class ScreenPlacement : public ::testing::Test {
protected:
    void SetUp() override
    {
        gSavedFormSize = {};
        gSavedFormLeft = gSavedFormTop = 0;
    }
};

TEST_F(ScreenPlacement, TheVirtualScreensAreThere)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_FALSE(screens.isEmpty());
    if (ScreensUnderTest() == QLatin1String("small")) {
        EXPECT_EQ(screens.first()->availableGeometry().size(), QSize(640, 480));
    } else if (ScreensUnderTest() == QLatin1String("large")) {
        ASSERT_EQ(screens.size(), 2);
        EXPECT_EQ(screens.last()->availableGeometry(), QRect(1280, 0, 2560, 1440));
    }
}

TEST_F(ScreenPlacement, AChildOfAParentHalfOffTheScreenOpensFullyOnIt)
{
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        const QRect corners[] = {
            QRect(area.topLeft() - QPoint(60, 40), kWorkFormSize),
            QRect(area.bottomRight() - QPoint(200, 150), kWorkFormSize),
            QRect(area.left() + 10, area.top() + 10, 300, 200),
        };
        for (const QRect& parent : corners) {
            // the child opens on the screen that holds the middle of the window it replaces
            QScreen* expected = QGuiApplication::screenAt(parent.center());
            if (!expected)
                expected = screen;
            const QRect expectedArea = expected->availableGeometry();
            QScreen* landed = nullptr;
            const QRect frame = OpenOverParentAt(parent, &landed);
            EXPECT_TRUE(expectedArea.contains(frame))
                << expected->name().toStdString() << ": parent at " << parent.x() << ","
                << parent.y() << " child frame " << frame.x() << "," << frame.y() << " "
                << frame.width() << "x" << frame.height();
            EXPECT_EQ(landed, expected) << expected->name().toStdString();
            // it keeps its designed size where the screen has room for it
            if (expectedArea.width() >= kWorkFormSize.width() + 10 &&
                expectedArea.height() >= kWorkFormSize.height() + 40) {
                EXPECT_GE(frame.width(), kWorkFormSize.width());
            }
        }
    }
}

TEST_F(ScreenPlacement, AWindowLargerThanTheScreenShrinksToIt)
{
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        ChildForm form(nullptr);
        form.setGeometry(QRect(area.topLeft(), area.size() + QSize(300, 200)));
        form.show();
        EXPECT_TRUE(area.contains(form.frameGeometry())) << screen->name().toStdString();
        EXPECT_LE(form.frameGeometry().width(), area.width());
        form.dbExit = true;
        form.hide();
    }
}

TEST_F(ScreenPlacement, CentredOnTheScreenOnFirstShowing)
{
    QWidget form;
    form.resize(kWorkFormSize);
    form.move(-500, -500);
    CentreOnScreen(&form);
    const QScreen* screen = form.screen();
    ASSERT_NE(screen, nullptr);
    const QRect area = screen->availableGeometry();
    EXPECT_TRUE(area.contains(form.geometry()));
    if (area.width() > kWorkFormSize.width() && area.height() > kWorkFormSize.height()) {
        EXPECT_LE((form.geometry().center() - area.center()).manhattanLength(), 2);
    }
}

}  // namespace
