// Every dialog opens centred on the window it belongs to and whole on that window's screen,
// however it was made: a question from a work window, a modal work dialog over the main window,
// and one asked for through a hook with the hidden main window as its owner while a work window
// is in front.
#include "shell/ShellTestEnvironment.h"

#include "core/AppContext.h"
#include "core/WindowChain.h"
#include "platform/Messages.h"
#include "shell/ClubMenu.h"
#include "shell/frmClub.h"
#include "support/ProgramRegistration.h"

#include <QDialog>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>
#include <functional>

namespace {
class DialogPlacementTest : public MainWindowTestEnvironment {
protected:
    // The next message box or modal dialog is shown as the program shows it; its frame and title
    // are kept and it is closed again.
    void catchNext(bool messageBox) {
        const auto seen = [this](QWidget& dialog) {
            dialog.show();
            shown = dialog.frameGeometry();
            title = dialog.windowTitle();
            screen = dialog.screen()->availableGeometry();
            dialog.hide();
        };
        if (messageBox) {
            ui.inspectMessage([seen](QMessageBox& box) {
                seen(box);
                return MsgResult::Ok;
            });
        } else {
            ui.answerDialog([seen](QDialog& dialog) {
                seen(dialog);
                return int(QDialog::Rejected);
            });
        }
    }

    QRect shown;
    QString title;
    QRect screen;
};

TEST_F(DialogPlacementTest, DialogsOpenCentredOnTheirWindowAndWholeOnItsScreen) {
    const ProgramRegistration registration;
    gCurrentClubKey = addClub(QStringLiteral("Kiwi"), 3);
    const QRect area = main->screen()->availableGeometry();
    auto* clubAdmin = new frmClub(main.get());
    struct Case {
        const char* dialog;
        QWidget* owner;
        QRect ownerAt;  // the owner's frame, at a corner or partly off the screen
        bool messageBox;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"Change Club", main.get(), QRect(area.topLeft(), QSize(420, 320)), false,
         [this] { ChangeClubCommand(main.get()); }},
        {"Set NZB FTP Credentials", clubAdmin,
         QRect(area.bottomRight() - QPoint(400, 300), QSize(400, 300)), false,
         [this] { ClearPasswordCommand(main.get()); }},
        {"Velloscribe", clubAdmin, QRect(area.topLeft() + QPoint(20, 10), QSize(380, 300)), true,
         [] { MsgBox(QStringLiteral("Please set Club EBU Number on the Club Admin screen")); }},
        {"Change Club", main.get(), QRect(area.right() - 100, area.bottom() - 80, 420, 320), false,
         [this] { ChangeClubCommand(main.get()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        main->setVisible(c.owner == main.get());
        clubAdmin->setVisible(c.owner == clubAdmin);
        c.owner->setGeometry(c.ownerAt);
        c.owner->activateWindow();
        shown = QRect();
        catchNext(c.messageBox);
        c.open();
        ASSERT_TRUE(shown.isValid()) << "no dialog was shown";
        EXPECT_EQ(title, QString::fromLatin1(c.dialog));
        EXPECT_TRUE(screen.contains(shown)) << shown.x() << "," << shown.y();
        // Centred on the owner, except where the screen's edge holds it back.
        const QPoint centre = c.owner->frameGeometry().center();
        const int left = std::clamp(centre.x() - shown.width() / 2, screen.left(),
                                    screen.right() + 1 - shown.width());
        const int top = std::clamp(centre.y() - shown.height() / 2, screen.top(),
                                   screen.bottom() + 1 - shown.height());
        EXPECT_LE((shown.topLeft() - QPoint(left, top)).manhattanLength(), 2)
            << shown.x() << "," << shown.y() << " for " << left << "," << top;
    }
    delete clubAdmin;
}
}  // namespace
