// Out of the box no service address is set but the few the bodies publish. Every step that
// needs one the scorer has not set says which, by its name in the Outside Services window, and
// where to set it, before it asks anything or sends anything.
#include "support/TestEnvironment.h"

#include "core/AppContext.h"
#include "core/ConstantTables.h"
#include "core/Database.h"
#include "national/MemberServiceClient.h"
#include "national/UnionFiles.h"
#include "national/UnionPages.h"
#include "shell/ClubAdmin.h"
#include "shell/OutsideServices.h"
#include "transfer/DirectWebsiteUpload.h"
#include "web/WebServiceUpload.h"

#include <functional>

namespace {

// Puts a club of a chosen country in the score database, makes it current, runs a step that would
// reach an outside service, and looks at the messages the step showed. The first test drives a
// table that pairs a step and a country with the settings field its message must name. The second
// covers the addresses that are there without any setting. The constant tables are built on top of
// the base set-up, and a club has to be current before a step runs.
class MissingAddressesTest : public TestEnvironment {
protected:
    void SetUp() override {
        TestEnvironment::SetUp();
        BuildConstantTables();
    }
    // A club of the body with that country code, current, with its national number.
    void clubOf(int country) {
        NewClubInput input;
        input.Club_name = QStringLiteral("Riverside");
        input.Club_country = country;
        // The counter gives riverside1, riverside2 and so on, so the clubs that one test adds
        // share a name but not this second argument.
        const auto key =
            DbInsert(QStringLiteral("tblClub"),
                     NewClubRow(input, QStringLiteral("riverside%1").arg(++m_clubs)), ScoreDb);
        ASSERT_TRUE(key.has_value());
        gCurrentClubKey = *key;
        // The national number is written by a second statement to the row just inserted, so the
        // key has to be stored first.
        ASSERT_TRUE(UpdateClub({{QStringLiteral("Club_union_id"), QStringLiteral("123")}},
                               gCurrentClubKey));
    }
    int m_clubs = 0;
};

// Country codes: 0 EBU, 1 ABF, 2 CBAI, 5 SBU, 6 WBU.
TEST_F(MissingAddressesTest, EachStepNamesTheMissingSettingBeforeAskingAnything) {
    const struct {
        const char* step;
        int country;
        std::function<void()> run;
        const char* field;
    } cases[] = {
        {"member service request", 0,
         [] {
             MemberReply reply;
             EbuApiGet(nullptr, QStringLiteral("members"), reply);
         },
         "txtMemberServiceHost"},
        {"English lists", 0, [] { GetUnionFiles(QStringLiteral("EBU"), true, true, false); },
         "txtEbuListsHost"},
        {"Welsh lists", 6, [] { GetUnionFiles(QStringLiteral("WBU"), true, true, false); },
         "txtWbuListsHost"},
        {"Scottish lists", 5, [] { GetUnionFiles(QStringLiteral("SBU"), true, true, false); },
         "txtSbuListsHost"},
        {"Australian lists", 1, [] { GetUnionFiles(QStringLiteral("ABF"), true, true, false); },
         "txtListDownloadHost"},
        {"Irish lists", 2, [] { GetUnionFiles(QStringLiteral("CBAI"), true, true, false); },
         "txtListDownloadHost"},
        {"Welsh upload page", 6,
         [] { OpenUnionUploadPage(QStringLiteral("Open the WBU Upload Page Now?")); },
         "txtWbuUploadHost"},
        {"Australian upload page", 1,
         [] { OpenUnionUploadPage(QStringLiteral("Open the ABF Upload Page Now?")); },
         "txtAbfUploadHost"},
        {"Scottish member page", 5, [] { OpenMemberLogin(); }, "txtSbuMembersHost"},
        {"club web-site upload", 0, [] { WebServiceUpload(false); }, "txtClubWebServiceAddress"},
        {"direct upload", 0,
         [this] { DirectWebsiteUpload(tempPath(QString()), QStringLiteral("r.xml"), QString()); },
         "txtDirectUploadAddress"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        clubOf(c.country);
        // A new script for each case means that shown() counts the messages of this step alone.
        UiScript script;
        script.answerMessage(MsgResult::Ok);
        c.run();
        // One message exactly: had the Welsh case first asked whether to open the upload page,
        // that question would be found here instead of the notice.
        ASSERT_EQ(script.shown().size(), 1u) << script.shownTexts().join('|').toStdString();
        const QString said = script.shown().front().text;
        // The expected text comes from the program's own function, so this line proves only the
        // field; the two checks below pin down the wording itself.
        EXPECT_EQ(said, ServiceSettingNotSetText(QString::fromLatin1(c.field)));
        // The result of the lookup is dereferenced at once, so a field in the table above must be
        // one that FindServiceField knows.
        EXPECT_TRUE(said.contains(
            QString::fromLatin1(FindServiceField(QString::fromLatin1(c.field))->page)));
        EXPECT_TRUE(said.endsWith(
            QStringLiteral("Please set it in Outside Services on the Club Admin screen.")));
    }
}

// The bodies whose pages are published are reached without a setting.
TEST_F(MissingAddressesTest, PublishedPagesNeedNoSetting) {
    EXPECT_EQ(UnionPageUrl(QStringLiteral("EBU")),
              QStringLiteral("https://www.ebu.co.uk/members/v2/"));
    EXPECT_EQ(UnionPageUrl(QStringLiteral("NZB")),
              QStringLiteral("https://www.nzbridge.co.nz/my-nzb.html?return=/home.html"));
    clubOf(0);
    // The question is reached because this address needs no setting, and the answer No makes the
    // step return false.
    ui.answerMessage(MsgResult::No, QStringLiteral("Open the EBU Upload Page Now?"));
    EXPECT_FALSE(OpenUnionUploadPage(QStringLiteral("Open the EBU Upload Page Now?")));
    EXPECT_EQ(ReadOutsideServices().value(QStringLiteral("txtUsebioDtdHost")),
              QStringLiteral("http://www.ebu.co.uk"));
}

}  // namespace
