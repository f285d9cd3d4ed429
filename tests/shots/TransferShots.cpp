// The simultaneous-pairs club details window, with no details stored and filled in; the Export
// File window after an event was exported.
#include "EventFixture.h"
#include "Shots.h"

#include "core/ExportFile.h"
#include "transfer/frmEcats.h"
#include "web/frmMapiMail.h"

#include <QLineEdit>
#include <QPushButton>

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

TEST_F(TransferShots, ExportFileOfAnEvent) {
    // Only the label shows the path: a scorer's own folder reads better in the guide than the
    // test's temporary one.
    gExportFilePath = QStringLiteral("/home/scorer/Velloscribe/Seaside/Pairs_250304.otx");
    gExportKindName = QStringLiteral(" Event ");
    gExportFileExtension = QStringLiteral(".otx");
    gMailNoteText = QStringLiteral("These are results from Seaside Bridge Club");
    frmMapiMail form;
    Shot(form, QStringLiteral("export-file-event"));
    EXPECT_TRUE(form.cmdExportEBUScore->isVisible());
    gExportFilePath.clear();
    gExportKindName.clear();
    gExportFileExtension.clear();
    gMailNoteText.clear();
}
}  // namespace
