// The results window's national-file command, driven headless as a scorer uses it: the event's
// Results, then Make, XML File, for a club of each national body, with every hook filled by the
// program's own registration. Only the outside things stand in: the browser, the mail program
// and the body's FTP server.
#include "LoopbackFtpServer.h"
#include "NationalFileFixture.h"
#include "XmlCheck.h"

#include "core/AppContext.h"
#include "core/ClubReaders.h"
#include "core/Database.h"
#include "core/ProtectedClubValue.h"
#include "platform/Settings.h"
#include "results/frmResults.h"
#include "shell/OutsideServices.h"
#include "shell/ShellHooks.h"
#include "support/CsvReader.h"
#include "support/MailProgram.h"
#include "support/ProgramRegistration.h"
#include "support/UrlCatcher.h"
#include "support/WaitFor.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <optional>

namespace {

const QString kNetwork = QStringLiteral("Network");

class NationalFileCommandTest : public NationalFileFixture {
protected:
    void SetUp() override {
        NationalFileFixture::SetUp();
        m_registration.emplace();
        writeClubLists();
        for (const char* setting : {"EbuMembersHost", "WbuUploadHost", "AbfUploadHost"}) {
            AppSettings::setValue(kNetwork, QLatin1String(setting), QStringLiteral("pages.test"));
        }
    }
    void TearDown() override {
        NationalFileFixture::TearDown();
        m_registration.reset();
    }
    // One of the body's lists in the reference folder, where the program reads it when the
    // main window opens on the club.
    static void writeReference(const QString& name, const QByteArray& text) {
        QDir().mkpath(gReferenceFolder);
        QFile file(gReferenceFolder + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // Each body's club list as a club keeps it, so that opening the club offers no sample club.
    static void writeClubLists() {
        writeReference(QStringLiteral("WBU_Clubs.csv"), "Test Club,5901,TC,S\r\n");
        writeReference(QStringLiteral("SBUclubs.csv"), "Code,Name\r\nY/TST,Test Club\r\n");
        writeReference(QStringLiteral("abfclubs.csv"),
                       "Name,State,Number\r\nTest Club,nsw,1234\r\n");
        writeReference(QStringLiteral("cbaiclubs.csv"),
                       "Name,Province,Region,Number\r\nTest Club,East,07,1234\r\n");
    }
    // A Scottish club's evening kept in USEBIO 1.2, its event types listed; the results window
    // open on it.
    frmResults* scottishEvening() {
        writeReference(QStringLiteral("SBUevents.csv"),
                       "Code,Name,Club\r\nFRE,Friendly,All Clubs\r\nCLB,Club Pairs,All Clubs\r\n");
        EXPECT_TRUE(UpdateClub({{"Usebio_12", 1}}, gCurrentClubKey));
        return eveningResults(QStringLiteral("SBU"));
    }
    // The New Zealand body's lists as a club keeps them, so that opening the club asks its
    // server for nothing.
    static void writeNewZealandLists() {
        writeReference(QStringLiteral("NZBmembers.csv"), "Number,Club,Surname\r\n");
        writeReference(QStringLiteral("nzbclubs.csv"), "1234,Test Club,9 - Sample Region\r\n");
    }
    // An evening of the body, three tables unless said, its players registered; the results
    // window open on it.
    frmResults* eveningResults(const QString& body, bool withClubNumber = true, int mpScale = 0,
                               int tables = 3) {
        setUnion(body, withClubNumber);
        const qint64 event = scoredMitchell(QStringLiteral("Tuesday Pairs"), tables);
        EXPECT_TRUE(UpdateEvent({{QStringLiteral("MP_scale"), mpScale}}, event));
        for (int pair = 1; pair <= tables; ++pair) {
            registerPlayer(QStringLiteral("North%1").arg(pair), QStringLiteral("Player"),
                           1000 + pair);
            registerPlayer(QStringLiteral("South%1").arg(pair), QStringLiteral("Player"), QString(),
                           pair == 2);
        }
        frmEvent* form = openEventThroughTheMainWindow(event);
        if (!form) {
            return nullptr;
        }
        // The main window's start-up, which the fixture holds back, ends by reading the body's
        // lists through the registered hook.
        EXPECT_TRUE(GetShellHooks().loadUnionFiles);
        GetShellHooks().loadUnionFiles(false, true);
        form->findChild<QPushButton*>(QStringLiteral("cmdScoreAndDisplay"))->click();
        frmResults* results = nullptr;
        EXPECT_TRUE(WaitFor([&] { return (results = visibleWindow<frmResults>()) != nullptr; }));
        // The event is closed once the window has written its results back.
        EXPECT_TRUE(WaitFor([&] { return eventValue(event, "Data_changed").toInt() == 0; }));
        return results;
    }
    void makeFile(frmResults* results) {
        ASSERT_NE(results, nullptr);
        ASSERT_TRUE(results->mnuP2PFile->isEnabled());
        results->mnuP2PFile->trigger();
    }
    // Each pair number plays in both directions under the same names: a list shows each once.
    static void expectEachOnce(const QString& message, std::initializer_list<const char*> lines) {
        for (const char* line : lines) {
            EXPECT_EQ(message.count(QString::fromLatin1(line) + "\r\n"), 1)
                << line << "\n"
                << message.toStdString();
        }
    }
    static QString clipboardText() { return QGuiApplication::clipboard()->text(); }
    static QByteArray readFile(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::optional<ProgramRegistration> m_registration;
    UrlCatcher m_browser;
};

// A club of each body from scoring to the body's next step: the file is made and named as the
// body expects, carries the body's name of the club, reads as its format, and the body's upload
// page is offered where the body has one.
TEST_F(NationalFileCommandTest, EachBodysClubGetsItsFileAndItsNextStepThroughTheProgram) {
    // The Scottish and Welsh bodies' lists name the club differently from its own row.
    writeReference(QStringLiteral("SBUclubs.csv"),
                   "Code,Name\r\n1234,Glen Listed BC\r\n9999,Other Club\r\n");
    writeReference(QStringLiteral("SBUevents.csv"),
                   "Code,Name,Club\r\nFRE,Friendly,All Clubs\r\nCLB,Club Pairs,All Clubs\r\n");
    writeNewZealandLists();
    writeReference(QStringLiteral("WBU_Clubs.csv"),
                   "Name,Number,Code,Region\r\nCaerwen Listed BC,1234,00001234,S\r\n");
    const QString usebioName = QStringLiteral("testclub_250307_tuesdaypairs.xml");
    const QString nzbName = QStringLiteral("testclub_1234-2025-03-07-tuesdaypairs.txt");
    // Club events of the Australian body earn green points, written to the green award file.
    const QString abfName = QStringLiteral("testclub_1234-2025-03-07-tuesdaypairs.grn");
    const QString uploadQuestion = QStringLiteral("Open the EBU Members Area Upload Page Now?");
    const QString pasteAdvice = QStringLiteral(
        "\r\n\r\nOn this page you can use the CTRL and V on "
        "the keyboard to Paste the Club Number into the "
        "'user' box");
    struct Case {
        QString body;
        bool usebio12;
        QString folder;  // below the club folder
        QString file;
        QString dtd;                                         // empty: not a USEBIO file
        QString clubName;                                    // USEBIO's CLUB_NAME
        std::vector<std::pair<MsgResult, QString>> answers;  // after the player lists
        QString page;                                        // the page opened on Yes; empty: none
    };
    const QString p2p = QStringLiteral("P2P");
    const std::vector<Case> cases = {
        {"EBU",
         true,
         p2p,
         usebioName,
         "usebio_v1_2.dtd",
         "Test Club",
         {{MsgResult::Ok, "The following players are marked as Guests:"},
          {MsgResult::Yes, uploadQuestion + pasteAdvice}},
         "https://pages.test/members/v2/"},
        {"SBU",
         true,
         p2p,
         "VELLOSCRIBEXML-1234-2025-03-07-FRE-TuesdayPairs.xml",
         "usebio_v1_2.dtd",
         "Glen Listed BC",
         {{MsgResult::No, "Do you wish to email it to SBU ("}},
         QString()},
        {"SBU",
         false,
         p2p,
         "VELLOSCRIBEXML-1234-2025-03-07-FRE-TuesdayPairs.xml",
         "usebio_v1_0.dtd",
         "Glen Listed BC",
         {{MsgResult::No, "Do you wish to email it to SBU ("}},
         QString()},
        {"WBU",
         false,
         p2p,
         usebioName,
         "usebio_v1_0.dtd",
         "Caerwen Listed BC",
         {{MsgResult::Yes, "Open the WBU Members Area Upload Page Now?" + pasteAdvice}},
         "https://pages.test/upload.aspx"},
        {"CBAI",
         true,
         p2p,
         usebioName,
         "usebio_v1_2.dtd",
         "Test Club",
         {{MsgResult::Ok, "XML file " + usebioName + " has been created in "}},
         QString()},
        {"NZB",
         false,
         p2p,
         nzbName,
         QString(),
         QString(),
         {{MsgResult::No, "Do you wish to upload results now?"}},
         QString()},
        {"ABF",
         false,
         QStringLiteral("MasterPoints"),
         abfName,
         QString(),
         QString(),
         {{MsgResult::Yes, "Open the ABF Upload Page Now?"}},
         "https://pages.test/managementlogin.asp?retpage=uploadmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.toStdString() + (c.usebio12 ? " 1.2" : ""));
        QDir(gClubFolder).removeRecursively();
        ASSERT_TRUE(ExecuteCommand("delete from tblNames", ScoreDb));
        ASSERT_TRUE(ExecuteCommand("delete from tblEvent", ScoreDb));
        ASSERT_TRUE(UpdateClub({{"Usebio_12", c.usebio12 ? 1 : 0}}, gCurrentClubKey));
        m_browser.urls.clear();
        // The Australian body awards a field of two winners from four tables up.
        frmResults* results = c.body == "ABF" ? eveningResults(c.body, true, 1, 4)
                                               : eveningResults(c.body);
        ASSERT_NE(results, nullptr);
        if (c.body != "SBU" && c.body != "CBAI") {
            ui.answerMessage(MsgResult::Ok, "The following players don't have a");
        }
        for (const auto& [answer, text] : c.answers) {
            ui.answerMessage(answer, text);
        }
        makeFile(results);
        EXPECT_TRUE(ui.allAnswersUsed());

        const QString path = gClubFolder + '/' + c.folder + '/' + c.file;
        EXPECT_EQ(QDir(gClubFolder + '/' + c.folder).entryList(QDir::Files), QStringList{c.file});
        if (!c.dtd.isEmpty()) {
            EXPECT_EQ(XmlValidationErrors(path, c.dtd), QString());
            EXPECT_TRUE(
                readFile(path).contains("<!DOCTYPE USEBIO SYSTEM \"http://www.ebu.co.uk/usebio/" +
                                        c.dtd.toLatin1() + "\">"))
                << "the published address of the document type, out of the box";
            EXPECT_EQ(XmlXPathText(path, "/USEBIO/CLUB/CLUB_NAME"), c.clubName);
        } else if (c.body == "NZB") {
            const QList<QStringList> records = CsvFileRecords(path);
            ASSERT_FALSE(records.isEmpty());
            EXPECT_EQ(records.first().value(1), "1234") << "the header names the club by number";
        } else {
            // One award line per numbered player: the member number in seven digits, then the
            // award in hundredths in six.
            const QStringList lines = QString::fromLatin1(readFile(path)).split("\r\n");
            EXPECT_EQ(lines.last(), QString());
            for (const QString& line : lines.mid(0, lines.size() - 1)) {
                EXPECT_TRUE(QRegularExpression("^000100[1-4][0-9]{6}$").match(line).hasMatch())
                    << line.toStdString();
            }
            EXPECT_GE(lines.size(), 2);
        }
        if (!c.page.isEmpty()) {
            ASSERT_EQ(m_browser.urls.size(), 1);
            EXPECT_EQ(m_browser.urls.first().toString(), c.page);
            EXPECT_EQ(clipboardText(), "1234");
        } else {
            EXPECT_TRUE(m_browser.urls.isEmpty());
        }
        delete results;
        delete eventWindow.data();
        main.reset();
    }
}

TEST_F(NationalFileCommandTest, EnglishClubGetsTheWarningsInOrderThenTheUploadQuestion) {
    frmResults* results = eveningResults(QStringLiteral("EBU"));
    const QString name = QStringLiteral("testclub_250307_tuesdaypairs.xml");
    ui.answerMessage(MsgResult::Ok,
                     "The following players don't have an EBU number and \r\n\r\n"
                     "will have to be resolved on the website upload page:\r\n\r\n")
        .answerMessage(MsgResult::Ok,
                       "The following players are marked as Guests:\r\n\r\nSouth2 Player\r\n")
        .answerMessage(MsgResult::No, "The P2P file " + name);
    makeFile(results);
    EXPECT_TRUE(ui.allAnswersUsed());
    expectEachOnce(ui.messages().value(0), {"South1 Player", "South3 Player"});
    EXPECT_EQ(
        ui.messages().value(2),
        "The P2P file " + name + " has been saved in the folder " + p2pFolder() +
            ".\r\n\r\nOpen the EBU Members Area Upload Page Now?\r\n\r\nOn this page you can use "
            "the CTRL and V on the keyboard to Paste the Club Number into the 'user' box");
    EXPECT_EQ(clipboardText(), "1234") << "the number is there even when the answer is No";
    EXPECT_TRUE(m_browser.urls.isEmpty());
    EXPECT_EQ(XmlValidationErrors(p2pFolder() + name, QStringLiteral("usebio_v1_2.dtd")),
              QString());
    EXPECT_EQ(XmlXPathText(p2pFolder() + name,
                           "//PLAYER[PLAYER_NAME='South2 Player'][1]/NATIONAL_ID_NUMBER"),
              "88888888");
}

TEST_F(NationalFileCommandTest, ScottishClubMailsTheFileThroughTheMailProgram) {
    QString mailed;
    useStandInMailer(mailed);
    AppSettings::setValue(QStringLiteral("NationalFiles"), QStringLiteral("SbuMailAddress"),
                          QStringLiteral("results@sbu.example"));
    frmResults* results = scottishEvening();
    ASSERT_NE(results, nullptr);
    const QString name = QStringLiteral("VELLOSCRIBEXML-1234-2025-03-07-FRE-TuesdayPairs.xml");
    ui.answerMessage(MsgResult::Yes,
                     "P2P file " + name + " has been created in " + p2pFolder() +
                         ".\r\n\r\nDo you wish to email it to SBU (results@sbu.example)?");
    makeFile(results);
    EXPECT_TRUE(ui.allAnswersUsed());
    const QStringList lines = mailedArguments(mailed).split('\n');
    EXPECT_TRUE(lines.contains("XML file for " + GetClub(gCurrentClubKey).Club_name +
                               ", Tuesday Pairs, 07/03/2025"));
    EXPECT_TRUE(lines.contains(p2pFolder() + name));
    EXPECT_TRUE(lines.contains("results@sbu.example"));
    EXPECT_EQ(XmlXPathText(p2pFolder() + name, "/USEBIO/EVENT/EVENT_IDENTIFIER"), "FRE");
}

// A mail program that fails as xdg-email does without one: the scorer reads why in plain words,
// where the file is and where it goes; the mail handler's own words are in the log.
TEST_F(NationalFileCommandTest, AScottishMailThatFailsSaysWhyAndWhereTheFileIs) {
    UseMailProgram(tempPath(QStringLiteral("failing-mailer.sh")),
                   "#!/bin/sh\necho 'xdg-email: no method available' >&2\nexit 3\n");
    AppSettings::setValue(QStringLiteral("NationalFiles"), QStringLiteral("SbuMailAddress"),
                          QStringLiteral("results@sbu.example"));
    frmResults* results = scottishEvening();
    ASSERT_NE(results, nullptr);
    const QString name = QStringLiteral("VELLOSCRIBEXML-1234-2025-03-07-FRE-TuesdayPairs.xml");
    ui.answerMessage(MsgResult::Yes, "Do you wish to email it to SBU (results@sbu.example)?")
        .answerMessage(MsgResult::Ok,
                       "The result file could not be mailed: the mail program did not take the "
                       "message.\r\n\r\nIt is saved as " +
                           p2pFolder() + name +
                           ": attach it to a message to results@sbu.example in your mail "
                           "program.");
    makeFile(results);
    EXPECT_TRUE(ui.allAnswersUsed()) << ui.messages().join('|').toStdString();
    EXPECT_FALSE(ui.messages().last().contains(QStringLiteral("Number:")));
    EXPECT_TRUE(QFile::exists(p2pFolder() + name));
    EXPECT_TRUE(logLines().join('\n').contains(QStringLiteral("no method available")));
}

// A Welsh club whose body's upload page has no address set: the file is said saved, and where,
// with the setting to set, in place of a question that would lead nowhere.
TEST_F(NationalFileCommandTest, AWelshFileSavedWithoutTheUploadAddressIsSaidSavedAndWhere) {
    AppSettings::setValue(kNetwork, QStringLiteral("WbuUploadHost"), QString());
    frmResults* results = eveningResults(QStringLiteral("WBU"));
    const QString name = QStringLiteral("testclub_250307_tuesdaypairs.xml");
    ui.answerMessage(MsgResult::Ok, "The following players don't have a")
        .answerMessage(MsgResult::Ok, "The P2P file " + name + " has been saved in the folder " +
                                          p2pFolder() + ".\r\n\r\n" +
                                          ServiceSettingNotSetText("txtWbuUploadHost"));
    makeFile(results);
    EXPECT_TRUE(ui.allAnswersUsed()) << ui.messages().join('|').toStdString();
    EXPECT_TRUE(ui.unexpected().isEmpty()) << ui.unexpected().join('|').toStdString();
    EXPECT_TRUE(QFile::exists(p2pFolder() + name));
}

TEST_F(NationalFileCommandTest, AClubWithoutNumberIsToldWhereTheFileIsWithoutWarnings) {
    frmResults* results = eveningResults(QStringLiteral("EBU"), false);
    ui.answerMessage(
        MsgResult::Ok,
        "XML file testclub_250307_tuesdaypairs.xml has been created in " + p2pFolder());
    makeFile(results);
    EXPECT_TRUE(ui.allAnswersUsed());
    EXPECT_EQ(ui.messages().size(), 1);
}

TEST_F(NationalFileCommandTest, AMissingPlayerIsListedAndNoQuestionFollows) {
    frmResults* results = eveningResults(QStringLiteral("EBU"));
    ASSERT_TRUE(ExecuteCommand("delete from tblNames where Firstname='North3'", ScoreDb));
    ui.answerMessage(MsgResult::Ok, "The following players don't have an EBU number and ")
        .answerMessage(MsgResult::Ok, "The following players are marked as Guests:")
        .answerMessage(MsgResult::Ok,
                       "The result file was not made: 2 players are not in the names register:\r\n"
                       "North3 Player (pair 3 N-S, North)\r\nNorth3 Player (pair 3 E-W, East)"
                       "\r\n\r\nAdd each one to the register with Names on the front screen");
    makeFile(results);
    EXPECT_TRUE(ui.allAnswersUsed());
    EXPECT_EQ(ui.messages().size(), 3) << "no upload question";
    EXPECT_TRUE(p2pFiles().isEmpty());
}

TEST_F(NationalFileCommandTest, NewZealandClubSendsTheFileToTheBodysServer) {
    LoopbackFtpServer server(tempPath(QStringLiteral("ftp")));
    ASSERT_TRUE(server.isRunning());
    AppSettings::setValue(kNetwork, QStringLiteral("CaFile"), server.certificatePath());
    ASSERT_TRUE(UpdateClub({{QStringLiteral("NZB_ftphost"), server.host()}}, gCurrentClubKey));
    StoreProtectedClubValue(QStringLiteral("NZB_ftpusername"), QStringLiteral("club"));
    StoreProtectedClubValue(QStringLiteral("NZB_ftppassword"), QStringLiteral("s3cret pw"));
    writeNewZealandLists();
    frmResults* results = eveningResults(QStringLiteral("NZB"));
    const QString name = QStringLiteral("testclub_1234-2025-03-07-tuesdaypairs.txt");
    ui.answerMessage(MsgResult::Ok, "The following players don't have an NZB number: ")
        .answerMessage(MsgResult::Yes, "The NZB result file " + name +
                                           " has been saved in the folder " + p2pFolder() +
                                           ".\r\n\r\nDo you wish to upload results now?")
        .answerMessage(MsgResult::Ok, QStringLiteral("Upload Complete"));
    makeFile(results);
    EXPECT_TRUE(ui.allAnswersUsed());
    EXPECT_EQ(readFile(server.clubFolder() + '/' + name), readFile(p2pFolder() + name));
}

TEST_F(NationalFileCommandTest, AustralianClubGetsItsAwardFileAndTheUploadQuestion) {
    frmResults* results = eveningResults(QStringLiteral("ABF"));
    const QString folder = gClubFolder + "/MasterPoints/";
    ui.answerMessage(MsgResult::Ok, "The following players don't have an ABF number: ")
        .answerMessage(MsgResult::No,
                       "The ABF masterpoint award file testclub_1234-2025-03-07-tuesdaypairs has "
                       "been saved in the folder " +
                           folder + ".\r\n\r\nOpen the ABF Upload Page Now?");
    makeFile(results);
    EXPECT_TRUE(ui.allAnswersUsed());
    EXPECT_TRUE(QFile::exists(folder + "testclub_1234-2025-03-07-tuesdaypairs"));
    EXPECT_TRUE(m_browser.urls.isEmpty());
}

TEST_F(NationalFileCommandTest, AnEventChangedSinceItsResultsGetsOnlyTheRefusal) {
    frmResults* results = eveningResults(QStringLiteral("EBU"));
    ASSERT_TRUE(ExecuteCommand("update tblEvent set Data_changed=1", ScoreDb));
    ui.answerMessage(
        MsgResult::Ok,
        "This event is not closed. Some data are still missing. P2P file will not be made.");
    makeFile(results);
    EXPECT_TRUE(ui.allAnswersUsed());
    EXPECT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(p2pFiles().isEmpty());
}

}  // namespace
