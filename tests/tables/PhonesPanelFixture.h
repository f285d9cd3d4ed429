// The base of the tests that play a session on phones through the control panel: the program's
// own start-up registration, the table server on loopback at a port the system chooses, and the
// server and every window gone when the test ends.
#pragma once

#include "PanelFixture.h"

#include "support/ProgramRegistration.h"

#include <memory>

class UiScript;

// Starts the session on phones as the scorer does, the built server put where the settings say the
// smartphone family's server is, answering the start's question through the script; the address
// the phones open.
QString StartPhonesSession(UiScript& ui, qint64 event);

class PhonesPanelFixture : public PanelFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    QString startPhones(qint64 event) { return StartPhonesSession(ui, event); }

private:
    std::unique_ptr<ProgramRegistration> m_registration;
};
