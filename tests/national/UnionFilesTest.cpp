/*
 * Tests the fetching, checking, keeping and reading of the member and club lists of the national
 * unions, against a local server and a fixed clock. LoadUnionFiles stands for program start: it
 * may fetch lists silently and reads the clubs. EnsureUnionMembersLoaded serves a lookup: it may
 * ask or report, then reads the members into gUnionMembers and sets gUnionFilesLoaded, after which
 * it does nothing more until that flag is reset. The tests compare those globals, the kept files,
 * the recorded download date and the messages shown. The last test covers the conversion of the
 * New Zealand master file.
 */
#include "MemberDataFixture.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Database.h"
#include "national/ListDownloads.h"
#include "national/ServiceProgress.h"
#include "national/UnionFiles.h"
#include "national/UnionLists.h"
#include "platform/Settings.h"
#include "support/ClosedPort.h"

#include <QApplication>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTcpServer>
#include <QTimer>

namespace {
// The served lists end their lines with a bare line feed and the kept ones below with carriage
// return and line feed, so a kept file shows whether its line ends were converted. A member's Club
// matches a club's Code, and that club supplies the region: CF gives S, BG gives N.
const QByteArray kWelshMembers =
    "No,First,Sur,Club,x,Town\n"
    "101,Ann,Smith,CF,x,Cardiff\n"
    "102,Bob,Jones,BG,x,Bangor\n";
const QByteArray kWelshClubs =
    "Name,Number,Code,Region\nCardiff BC,5901,CF,S\nBangor BC,5902,BG,N\n";
const QByteArray kOldMembers = "No,First,Sur,Club,x,Town\r\n900,Old,Member,CF,x,Cardiff\r\n";
const QByteArray kOldClubs = "Name,Number,Code,Region\r\nOld BC,5900,CF,S\r\n";

class UnionFilesTest : public MemberDataFixture {
protected:
    // With the time fixed at noon on 10 March 2026, recorded dates and list ages come out exactly.
    // The base set-up runs first.
    void SetUp() override {
        MemberDataFixture::SetUp();
        setUnion(QStringLiteral("WBU"), true);
        SetClockForTesting(QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
    }
    void TearDown() override {
        // The test clock outlives the fixture, so it has to be released or later tests in the same
        // process would keep this time.
        SetClockForTesting(std::nullopt);
        MemberDataFixture::TearDown();
    }
    void serveWelsh(const QByteArray& members = kWelshMembers) {
        serveList("/MembershipCurrent/WBUMembersList.csv", members);
        serveList("/MembershipCurrent/WBU_Clubs.csv", kWelshClubs);
    }
    // Puts one old member, one old club and a chosen download date in place, as an earlier
    // download would have left them.
    void keepOldWelshLists(const QString& downloaded) {
        writeReference(QStringLiteral("WBUMembersList.csv"), kOldMembers);
        writeReference(QStringLiteral("WBU_Clubs.csv"), kOldClubs);
        ASSERT_TRUE(UpdateSystem({{QStringLiteral("WBU_download"), downloaded}}));
    }
    // Joins surname and region in the order the members are held, so one comparison covers the
    // order, the reading and the link from club to region.
    static QStringList surnames() {
        QStringList list;
        for (const MemberRecord& m : gUnionMembers) {
            list << m.surname + QLatin1Char('/') + m.countyCode;
        }
        return list;
    }
    // Every list host on a port where nothing listens.
    void serversDown() {
        // Port 0 would mean that no port was obtained, and the addresses built from it would prove
        // nothing.
        ASSERT_NE(m_closed.port(), 0);
        const QString base = QStringLiteral("https://127.0.0.1:%1").arg(m_closed.port());
        for (const QString& host :
             {kEbuListsHost, kWbuListsHost, kSbuListsHost, kListDownloadHost}) {
            // The host name is itself the key of the setting that redirects it, so every host in
            // the list is pointed at the closed port.
            AppSettings::setValue(QStringLiteral("Network"), host, base);
        }
    }
    const ClosedPort m_closed;
};

TEST_F(UnionFilesTest, StartUpFetchesAMissingWelshListSilentlyAndTheLookupReadsIt) {
    // A leftover entry shows that loading replaces the county names and doesn't add to them.
    gCountyNames = {{"X", "stale"}};
    serveWelsh();
    LoadUnionFiles(false, true);
    EXPECT_TRUE(ui.messages().isEmpty());
    // The flag stays false because only clubs were read; the first lookup still has the members to
    // load.
    EXPECT_FALSE(gUnionFilesLoaded);
    EXPECT_TRUE(gUnionMembers.empty()) << "start-up never reads the member list";
    ASSERT_EQ(gUnionClubs.size(), 2u);
    EXPECT_EQ(gUnionClubs[1].shortCode, QStringLiteral("BG"));
    EXPECT_EQ(gCountyNames.size(), 1u);
    EXPECT_EQ(gCountyNames[0].code, QStringLiteral("T")) << "replaced by the Welsh sample region";
    EXPECT_EQ(GetSystemValue(QStringLiteral("WBU_download")),
              QStringLiteral("2026-03-10T12:00:00"));
    // Served with a bare line feed, kept with carriage return and line feed.
    EXPECT_TRUE(readReference(QStringLiteral("WBUMembersList.csv"))
                    .contains("101,Ann,Smith,CF,x,Cardiff\r\n"));
    EXPECT_EQ(requestedPaths(), QList<QByteArray>({"/MembershipCurrent/WBUMembersList.csv",
                                                   "/MembershipCurrent/WBU_Clubs.csv"}));

    // The list was fetched today: no question, and the members are read with their clubs' regions.
    ASSERT_TRUE(EnsureUnionMembersLoaded(nullptr, 1));
    EXPECT_TRUE(ui.messages().isEmpty());
    // Jones comes first although the file lists Smith first. Jones belongs to BG, which lies in
    // region N, and Smith to CF in region S.
    EXPECT_EQ(surnames(), QStringList({"Jones/N", "Smith/S"}));
    EXPECT_TRUE(gUnionFilesLoaded);
    const qsizetype asked = requestedPaths().size();
    EXPECT_TRUE(EnsureUnionMembersLoaded(nullptr, 1));
    EXPECT_EQ(requestedPaths().size(), asked) << "loaded once until the flag is reset";
}

// Whatever comes instead of a member list, the kept list, its date and the members read stay as
// they were; a file that came and was refused is named for what was wrong with it.
TEST_F(UnionFilesTest, BadDownloadsKeepTheOldListAndItsDate) {
    // Shared by the cases where no complete file arrived: cut short, not found or empty. There is
    // no file to find fault with, so the message speaks of the connection.
    const QString connection =
        QStringLiteral("Couldn't download files from WBU. Please check Internet connection");
    const auto refused = [](const char* fault) {
        return QStringLiteral("The file downloaded from WBU was not a member list: ") +
               QLatin1String(fault) +
               QStringLiteral(".\r\nThe member list downloaded on 01 Mar 2026 is kept.");
    };
    // Five kept members against the two that are served make the new list far shorter.
    QByteArray fiveKept = "No,First,Sur,Club,x,Town\r\n";
    for (int i = 1; i <= 5; ++i) {
        fiveKept += QByteArray::number(900 + i) + ",Old" + QByteArray::number(i) +
                    ",Member,CF,x,Cardiff\r\n";
    }
    QByteArray oversized = kWelshMembers;
    // The added lines are well formed, and the loop stops just past the limit, so size is the only
    // thing wrong with this list.
    while (oversized.size() <= kMaxListBytes) {
        oversized += "103,Padding,Line,CF,x,Somewhere far away from anywhere at all\n";
    }
    // Values a row leaves out fall back to these defaults: a normal reply sent whole, one old
    // member kept and a good club list.
    struct Case {
        const char* what;
        QByteArray body;
        int status = 200;
        int sentBytes = -1;
        QString message;
        QByteArray kept = kOldMembers;
        QByteArray clubs = kWelshClubs;
    };
    // The truncated case sends 60 bytes of a body of more than 4000. In "lines unread" the line
    // starting with ABC is the one that fails, hence 1 of 4. In "clubs page" the member list is
    // good and only the club list is refused, so this is the one case where the kept member list
    // changes.
    const Case cases[] = {
        {"truncated", kWelshMembers + QByteArray(4000, ' ') + "\n", 200, 60, connection},
        {"404", "Not found", 404, -1, connection},
        {"empty", "", 200, -1, connection},
        {"HTML page", "<!DOCTYPE html><html><body>Sorry</body></html>", 200, -1,
         refused("it is a web page")},
        {"semicolons",
         "No;First;Sur;Club;x;Town\n101;Ann;Smith;CF;x;Cardiff\n102;Bob;Jones;BG;x;Bangor\n", 200,
         -1, refused("it names no members")},
        {"two fields", "No,Name\n101,Ann Smith\n102,Bob Jones\n", 200, -1,
         refused("it names no members")},
        {"numbers only", "No\n101\n102\n", 200, -1, refused("it names no members")},
        {"lines unread", kWelshMembers + "103,Cy,Day,CF,x,Cardiff\nABC,Dee,Fox,CF,x,Cardiff\n", 200,
         -1, refused("1 of its 4 lines could not be read")},
        {"far shorter", kWelshMembers, 200, -1,
         refused("it names 2 members where the kept list names 5"), fiveKept},
        {"oversized", oversized, 200, -1, refused("it is larger than 8 MB")},
        {"clubs page", kWelshMembers + "103,Cy,Day,CF,x,Cardiff\n", 200, -1,
         QStringLiteral("The file WBU_Clubs.csv downloaded from WBU was not a list: it is a web "
                        "page.\r\nThe copy kept before is still used."),
         kOldMembers, "<html><body>Sorry</body></html>"},
    };
    for (const Case& c : cases) {
        keepOldWelshLists(QStringLiteral("2026-03-01T09:00:00"));
        // Replaces the single old member that keepOldWelshLists has just written, since one case
        // needs five.
        writeReference(QStringLiteral("WBUMembersList.csv"), c.kept);
        // Without this reset the call below would find the lists loaded and return without asking
        // or fetching.
        gUnionFilesLoaded = false;
        gUnionMembers.clear();
        serveList("/MembershipCurrent/WBUMembersList.csv", c.body, c.status, c.sentBytes);
        serveList("/MembershipCurrent/WBU_Clubs.csv", c.clubs);
        // Messages pile up over the cases. The one at this index is the question about the
        // download, so everything after it must be exactly the expected report.
        const qsizetype before = ui.messages().size();
        ui.answerMessage(MsgResult::Yes,
                         QStringLiteral("The WBU files were last downloaded on 01 Mar 2026"));
        ui.answerMessage(MsgResult::Ok, c.message);
        // A refused download still returns true, because the kept list is read in its place.
        EXPECT_TRUE(EnsureUnionMembersLoaded(nullptr, 1)) << c.what;
        EXPECT_EQ(ui.messages().mid(before + 1), QStringList({c.message})) << c.what;
        const bool listFetched = QByteArray(c.what) == "clubs page";
        EXPECT_EQ(
            readReference(QStringLiteral("WBUMembersList.csv")),
            listFetched
                ? QByteArray(kWelshMembers + "103,Cy,Day,CF,x,Cardiff\n").replace("\n", "\r\n")
                : c.kept)
            << c.what;
        EXPECT_EQ(GetSystemValue(QStringLiteral("WBU_download")),
                  listFetched ? QStringLiteral("2026-03-10T12:00:00")
                              : QStringLiteral("2026-03-01T09:00:00"))
            << c.what;
        // Three members come from the newly fetched list, five from the longer kept one and one
        // from the ordinary kept one.
        EXPECT_EQ(gUnionMembers.size(), listFetched ? 3u : c.kept == fiveKept ? 5u : 1u) << c.what;
        // The download goes through a work copy, which must be gone afterwards whether the list
        // was taken or refused.
        EXPECT_FALSE(QFile::exists(WorkCopyPath(QStringLiteral("WBUMembersList.csv")))) << c.what;
    }
    EXPECT_TRUE(ui.allAnswersUsed());
    EXPECT_TRUE(ui.unexpected().isEmpty())
        << ui.unexpected().join(QStringLiteral("\n")).toStdString();
}

// A slow download shows its progress, the program keeps answering while it waits, and Cancel
// stops it with the kept list as it was. The list is held back until the test ends, so that
// however slowly the machine runs, Cancel comes before the list could.
TEST_F(UnionFilesTest, SlowDownloadShowsProgressAndCanBeCancelled) {
    keepOldWelshLists(QStringLiteral("2026-03-01T09:00:00"));
    serveWelsh();
    LoopbackHttpsServer::Reply slow;
    slow.body = kWelshMembers;
    slow.held = true;
    // Has to follow serveWelsh, which sets an immediate reply for the same path.
    service().route("GET", "/MembershipCurrent/WBUMembersList.csv", slow);
    // The watcher runs only if the event loop turns while the download waits on the server.
    bool shown = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&shown] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* progress = qobject_cast<QProgressDialog*>(window);
            // The label must name the member list, so that no other progress window is taken for
            // this one, and the flag limits the watcher to a single click.
            if (!shown && progress != nullptr && progress->isVisible() &&
                progress->labelText().contains(QStringLiteral("WBUMembersList.csv"))) {
                shown = true;
                // Takes the first button found in the progress dialog, which is its Cancel.
                progress->findChild<QPushButton*>()->click();
            }
        }
    });
    watcher.start(50);
    ui.answerMessage(MsgResult::Yes, QStringLiteral("Do you wish to download latest copy?"));
    EXPECT_TRUE(EnsureUnionMembersLoaded(nullptr, 1));
    service().releaseHeld();
    EXPECT_TRUE(shown) << "the progress showed while the download waited, and took Cancel";
    // The single message is the question answered with Yes.
    EXPECT_EQ(ui.messages().size(), 1) << "a cancelled download needs no message";
    EXPECT_EQ(readReference(QStringLiteral("WBUMembersList.csv")), kOldMembers);
    EXPECT_EQ(GetSystemValue(QStringLiteral("WBU_download")),
              QStringLiteral("2026-03-01T09:00:00"));
    // The old member is read after the cancelled download, and the club CF in the old club list
    // gives region S.
    EXPECT_EQ(surnames(), QStringList({"Member/S"}));
}

TEST_F(UnionFilesTest, WithoutAProgressWindowTheListIsStillFetched) {
    // A program without windows registers no progress window: the download goes on unseen.
    const ServiceProgressHooks registered = GetServiceProgressHooks();
    // The hooks are reached through a reference to shared state, so this empties them for the
    // whole process until they are put back.
    GetServiceProgressHooks() = {};
    keepOldWelshLists(QStringLiteral("2026-03-01T09:00:00"));
    serveWelsh();
    ui.answerMessage(MsgResult::Yes, QStringLiteral("Do you wish to download latest copy?"));
    const bool loaded = EnsureUnionMembersLoaded(nullptr, 1);
    // Put back before any check, because a failing ASSERT leaves the test at once and later tests
    // would run without a progress window.
    GetServiceProgressHooks() = registered;
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(ui.allAnswersUsed());
    EXPECT_EQ(GetSystemValue(QStringLiteral("WBU_download")),
              QStringLiteral("2026-03-10T12:00:00"));
    ASSERT_EQ(gUnionMembers.size(), 2u);
    EXPECT_EQ(gUnionMembers[0].surname + gUnionMembers[1].surname, QStringLiteral("JonesSmith"));
}

TEST_F(UnionFilesTest, ServerDownAtStartUpIsSilentAndTheOldListsAreRead) {
    keepOldWelshLists(QStringLiteral("2026-03-01T09:00:00"));
    serversDown();
    LoadUnionFiles(false, true);
    EXPECT_TRUE(ui.messages().isEmpty());
    ASSERT_EQ(gUnionClubs.size(), 1u);
    // The clubs come from the copy kept on disk, as no server answered.
    EXPECT_EQ(gUnionClubs[0].name, QStringLiteral("Old BC"));
    EXPECT_EQ(GetSystemValue(QStringLiteral("WBU_download")),
              QStringLiteral("2026-03-01T09:00:00"));
    EXPECT_EQ(readReference(QStringLiteral("WBUMembersList.csv")), kOldMembers);
}

TEST_F(UnionFilesTest, AgeRoundsToWholeDaysBeforeItIsCompared) {
    struct Case {
        const char* downloaded;
        bool asks;
    };
    serveWelsh();
    // Counted back from noon on 10 March, midnight on the 9th is 36 hours away and 02:24 is 33.6
    // hours. Rounded, the first is two days and brings the question; the second is one day and
    // doesn't. One hour rounds to 0, and an empty date always asks because no age can be worked
    // out.
    for (const Case& c : {Case{"2026-03-09T00:00:00", true},   // 1.5 days rounds to 2
                          Case{"2026-03-09T02:24:00", false},  // 1.4 days
                          Case{"2026-03-10T11:00:00", false}, Case{"", true}}) {
        keepOldWelshLists(QLatin1String(c.downloaded));
        gUnionFilesLoaded = false;
        const qsizetype before = ui.messages().size();
        // An answer is queued only where a question is expected; the count of new messages below
        // covers both outcomes.
        if (c.asks) {
            ui.answerMessage(MsgResult::No, QStringLiteral("Do you wish to download latest copy?"));
        }
        EXPECT_TRUE(EnsureUnionMembersLoaded(nullptr, 1));
        EXPECT_EQ(ui.messages().size() - before, c.asks ? 1 : 0) << c.downloaded;
        EXPECT_EQ(readReference(QStringLiteral("WBUMembersList.csv")), kOldMembers)
            << "No fetches nothing";
    }
    // The last case is the one with the empty date, so the last message is the wording for a
    // missing date.
    EXPECT_EQ(ui.messages().constLast(),
              QStringLiteral("The WBU files have no recorded download date.\r\n\r\n"
                             "Do you wish to download latest copy?"));
}

TEST_F(UnionFilesTest, MissingListIsAnnouncedAndFetched) {
    serveWelsh();
    // With no kept list there is nothing to fall back on, so a lookup announces the download and
    // offers no choice; at program start the same fetch is silent.
    ui.answerMessage(MsgResult::Ok,
                     QStringLiteral("Cannot find WBU files, will try to download from WBU."));
    ASSERT_TRUE(EnsureUnionMembersLoaded(nullptr, 1));
    EXPECT_EQ(surnames(), QStringList({"Jones/N", "Smith/S"}));
    EXPECT_EQ(GetSystemValue(QStringLiteral("WBU_download")),
              QStringLiteral("2026-03-10T12:00:00"));
}

TEST_F(UnionFilesTest, BodiesWithoutMemberListsFetchNothing) {
    // The Welsh lists are on offer, so an empty list of requests at the end shows that nothing was
    // asked for, not that nothing could be had.
    serveWelsh();
    for (const char* body : {"NIBU", "NBU"}) {
        setUnion(QLatin1String(body), true);
        // Cleared for each body, so the single rank code found below was loaded by this round.
        gRankCodes.clear();
        LoadUnionFiles(false, false);
        EXPECT_FALSE(EnsureUnionMembersLoaded(nullptr, 1));
        EXPECT_EQ(gRankCodes.size(), 1u) << body;
        EXPECT_TRUE(gCountyNames.empty()) << body;
    }
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_TRUE(requestedPaths().isEmpty());
}

TEST_F(UnionFilesTest, EnglishClubNeverAnswersFromAnotherBodysClubs) {
    serveWelsh();
    LoadUnionFiles(false, true);
    // Makes sure the Welsh clubs really are loaded; otherwise "Unknown" further down would prove
    // nothing.
    ASSERT_EQ(UnionClubNameOfCode(QStringLiteral("CF")), QStringLiteral("Cardiff BC"));
    setUnion(QStringLiteral("EBU"), true);
    // The English list can't be fetched now, which leaves only the built-in club to answer from.
    serversDown();
    LoadUnionFiles(false, true);
    EXPECT_EQ(UnionClubNameOfCode(QStringLiteral("CF")), QStringLiteral("Unknown"));
    EXPECT_EQ(gEbuClubs.size(), 1u) << "the built-in English club";
}

TEST_F(UnionFilesTest, NewZealandMasterFileIsConvertedToTheMemberLayout) {
    const QString source = tempPath(QStringLiteral("master.txt"));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The first line is a heading and the third is blank; neither gives a member. One record is
    // plain with stray blanks, the other fully quoted, so both forms go through the same
    // conversion.
    file.write(
        "Header,line\r\n"
        " x, 4321 ,Ann , y, Smith , 301 , 3 ,2, 17 \r\n"
        "   \r\n"
        "\"x\",\"77\",\"Bob\",\"y\",\"Jones\",\"302\",\"12\",\"0\",\"4\"\r\n");
    // Closing writes out what is still buffered before the converter opens the same path.
    file.close();
    const QString converted = ConvertNZBFile(source);
    ASSERT_EQ(converted, WorkCopyPath(QStringLiteral("NZBmembers.csv")));
    QFile out(converted);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    // Counting from one, the output takes fields 2, 3, 5, 7, 9, 8 and 6 of the source. Fields 7 to
    // 9 are set to two places, so 3 becomes a blank and 3 while 17 stays as it is. The number
    // loses its blanks, but the first name keeps the one behind it.
    EXPECT_EQ(out.readAll(),
              QByteArray("4321,Ann ,Smith, 3,17, 2,301\r\n77,Bob,Jones,12, 4, 0,302\r\n"));

    // Opening for writing alone empties the file, so the good records are gone before the short
    // one is written.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Header\r\n1,2,3,4,5,6,7\r\n");
    file.close();
    ui.answerMessage(MsgResult::Ok,
                     QStringLiteral("The New Zealand member list that came from the FTP server "
                                    "could not be read (Line 2 holds fewer than eight fields.)"));
    EXPECT_TRUE(ConvertNZBFile(source).isEmpty());
}
}  // namespace
