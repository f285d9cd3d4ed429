// The simultaneous-pairs club details window, with no details stored and filled in.
#include "EventFixture.h"
#include "Shots.h"

#include "transfer/frmEcats.h"

#include <QLineEdit>

namespace {

using TransferShots = EventFixture;

TEST_F(TransferShots, EcatsEmpty) {
    setClub({{"Ecats_session", ""},
             {"Ecats_country", ""},
             {"Club_country", 7},
             {"Contact_name", ""},
             {"Phone_no", ""},
             {"Contact_email", ""}});
    frmEcats form;
    Shot(form, QStringLiteral("frmEcats-empty"));
    EXPECT_TRUE(form.txtEcatsCountry->text().isEmpty());
}

TEST_F(TransferShots, EcatsFilled) {
    setClub({{"Ecats_session", "SIMS-2025-117"},
             {"Club_name", "Seaside Bridge Club of North Berwick"},
             {"Ecats_country", "Other"},
             {"Club_country", 5},
             {"Contact_name", "Ann Scorer"},
             {"Phone_no", "+44 1620 000000"},
             {"Contact_email", "scorer@seaside-bridge.example.org"}});
    frmEcats form;
    Shot(form, QStringLiteral("frmEcats-filled"));
    EXPECT_EQ(form.txtEcatsCountry->text(), QStringLiteral("Scotland"));
}
}  // namespace
