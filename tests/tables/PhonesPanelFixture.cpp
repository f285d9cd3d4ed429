/*
 * Sets up and clears away a phones session around each test. SetUp registers the program and
 * writes the server's settings, StartPhonesSession puts the server in place and starts scoring,
 * and TearDown undoes this with the server stopped first and the registration dropped after the
 * windows.
 */
#include "PhonesPanelFixture.h"

#include "core/AppContext.h"
#include "core/ProcessHelpers.h"
#include "core/WindowChain.h"
#include "platform/Settings.h"
#include "support/WaitFor.h"
#include "wireless/ScorerDatabase.h"
#include "wireless/ScorerFamilies.h"
#include "wireless/WlSession.h"
#include "wireless/frmBPControlPanel.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <vector>

void PhonesPanelFixture::SetUp() {
    PanelFixture::SetUp();
    SetProgramEndForTesting([] {});
    m_registration = std::make_unique<ProgramRegistration>();
    AppSettings::setValue(QStringLiteral("Wireless"), QStringLiteral("TableServerAddress"),
                          QStringLiteral("127.0.0.1"));
    // With port 0 the real port is known only once the server runs, so the address is read from
    // its file.
    AppSettings::setValue(QStringLiteral("Wireless"), QStringLiteral("TableServerPort"), 0);
}

void PhonesPanelFixture::TearDown() {
    KillProcessByName(GetScorerFamily(SmartphoneDb).program);
    // Deleting a window also deletes the windows it owns, which may be in this list too; their
    // QPointers turn null and deleting null does nothing.
    std::vector<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        windows.emplace_back(window);
    }
    for (const QPointer<QWidget>& window : windows) {
        delete window.data();
    }
    m_registration.reset();
    SetProgramEndForTesting({});
    PanelFixture::TearDown();
}

QString StartPhonesSession(UiScript& ui, qint64 event) {
    EXPECT_TRUE(QDir().mkpath(WlProgramFolder(SmartphoneDb)));
    // QFile::copy does not overwrite, so a server left there has to go first.
    QFile::remove(WlProgramPath(SmartphoneDb));
    EXPECT_TRUE(QFile::copy(QStringLiteral(VS_TABLE_SERVER), WlProgramPath(SmartphoneDb)));
    gCurrentEventKey = event;
    // The answer is queued before the call that asks the question.
    ui.answerMessage(MsgResult::Yes, QStringLiteral("Start wireless scoring?"));
    StartWlScoring(event);
    EXPECT_NE(frmBPControlPanel::Loaded(), nullptr);
    const QString addressFile =
        GetSmartphoneServerFolder() + QStringLiteral("velloscribe-tables.address");
    EXPECT_TRUE(WaitFor([&] { return QFile::exists(addressFile); }));
    QFile address(addressFile);
    return address.open(QIODevice::ReadOnly) ? QString::fromUtf8(address.readAll()).trimmed()
                                             : QString();
}
