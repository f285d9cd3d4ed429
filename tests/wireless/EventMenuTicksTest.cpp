// The wireless set-up reads the event window's scoring menus through the program's registration.
#include "support/ProgramRegistration.h"
#include "wireless/WirelessWindowHooks.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QWidget>

namespace {
QAction* menuEntry(QWidget& window, const QString& name, bool ticked) {
    auto* action = new QAction(name, &window);
    action->setObjectName(name);
    action->setCheckable(true);
    action->setChecked(ticked);
    return action;
}

TEST(EventMenuTicks, TheTicksOfTheOpenEventWindowAreRead) {
    const ProgramRegistration registration;
    const QString cross = QStringLiteral("mnuShowCrossImps");
    const QString travellers = QStringLiteral("mnuShowTravellers");
    {
        QWidget eventWindow;
        eventWindow.setObjectName(QStringLiteral("frmEvent"));
        menuEntry(eventWindow, cross, true);
        QAction* shown = menuEntry(eventWindow, travellers, false);
        EXPECT_TRUE(EventMenuChecked(cross));
        EXPECT_FALSE(EventMenuChecked(travellers));
        shown->setChecked(true);
        EXPECT_TRUE(EventMenuChecked(travellers));
    }
    // With the event window closed nothing is ticked.
    EXPECT_FALSE(EventMenuChecked(cross));
}
}  // namespace
