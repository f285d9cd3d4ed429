// The results window's national-file command, driven headless as a scorer uses it: the event's
// Results, then Make, XML File, for a club of each national body.
#include "NationalFileFixture.h"
#include "XmlCheck.h"

#include "core/AppContext.h"
#include "core/ClubReaders.h"
#include "core/Database.h"
#include "nationalfiles/NationalFilesHooks.h"
#include "nationalfiles/NationalFilesRegistration.h"
#include "platform/Settings.h"
#include "results/frmResults.h"

#include <QAction>
#include <QFile>
#include <QPushButton>
#include <QTest>

namespace {

class NationalFileCommandTest : public NationalFileFixture {
protected:
    void SetUp() override {
        NationalFileFixture::SetUp();
        RegisterNationalFiles();
    }
    void TearDown() override {
        GetNationalFilesHooks() = NationalFilesHooks{};
        NationalFileFixture::TearDown();
    }
    // A three-table evening of the body, its players registered; the results window open on it.
    frmResults* eveningResults(const QString& body, bool withClubNumber = true) {
        setUnion(body, withClubNumber);
        const qint64 event = scoredMitchell(QStringLiteral("Tuesday Pairs"), 3);
        for (int pair = 1; pair <= 3; ++pair) {
            registerPlayer(QStringLiteral("North%1").arg(pair), QStringLiteral("Player"),
                           1000 + pair);
            registerPlayer(QStringLiteral("South%1").arg(pair), QStringLiteral("Player"), QString(),
                           pair == 2);
        }
        frmEvent* form = openEventThroughTheMainWindow(event);
        if (!form) {
            return nullptr;
        }
        form->findChild<QPushButton*>(QStringLiteral("cmdScoreAndDisplay"))->click();
        frmResults* results = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return (results = visibleWindow<frmResults>()) != nullptr; }, 10000));
        // The event is closed once the window has written its results back.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return eventValue(event, "Data_changed").toInt() == 0; }, 10000));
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
};

TEST_F(NationalFileCommandTest, EnglishClubGetsTheWarningsInOrderThenTheUploadQuestion) {
    QString question;
    GetNationalFilesHooks().openUnionUploadPage = [&question](QWidget*, const QString& text) {
        question = text;
    };
    frmResults* results = eveningResults(QStringLiteral("EBU"));
    ui.answerMessage(MsgResult::Ok,
                     "The following players don't have an EBU number and \r\n\r\n"
                     "will have to be resolved on the website upload page:\r\n\r\n")
        .answerMessage(MsgResult::Ok,
                       "The following players are marked as Guests:\r\n\r\nSouth2 Player\r\n");
    makeFile(results);
    EXPECT_TRUE(ui.allAnswersUsed());
    expectEachOnce(ui.messages().value(0), {"South1 Player", "South3 Player"});
    const QString name = QStringLiteral("testclub_250307_tuesdaypairs.xml");
    EXPECT_EQ(
        question,
        "The P2P file " + name + " has been saved in the folder " + p2pFolder() +
            ".\r\n\r\nOpen the EBU Members Area Upload Page Now?\r\n\r\nOn this page you can use "
            "the CTRL and V on the keyboard to Paste the Club Number into the 'user' box");
    EXPECT_EQ(XmlValidationErrors(p2pFolder() + name, QStringLiteral("usebio_v1_2.dtd")),
              QString());
    EXPECT_EQ(XmlXPathText(p2pFolder() + name,
                           "//PLAYER[PLAYER_NAME='South2 Player'][1]/NATIONAL_ID_NUMBER"),
              "88888888");
}

TEST_F(NationalFileCommandTest, WithoutTheUploadServiceTheScorerIsToldWhereTheFileIs) {
    frmResults* results = eveningResults(QStringLiteral("WBU"));
    results->mnuUsebio12->setChecked(true);
    ui.answerMessage(MsgResult::Ok, "The following players don't have a WBU number: \r\n\r\n")
        .answerMessage(MsgResult::Ok,
                       "The upload page cannot be opened from this version of the program");
    makeFile(results);
    EXPECT_TRUE(ui.allAnswersUsed());
    expectEachOnce(ui.messages().value(0), {"South1 Player", "South3 Player"});
    EXPECT_EQ(p2pFiles().size(), 1);
}

TEST_F(NationalFileCommandTest, ScottishClubMailsTheFileThroughTheMailProgram) {
    QString mailed;
    useStandInMailer(mailed);
    AppSettings::setValue(QStringLiteral("NationalFiles"), QStringLiteral("SbuMailAddress"),
                          QStringLiteral("results@sbu.example"));
    GetNationalFilesHooks().sbuEventTypeCodes = [] {
        return QStringList{QStringLiteral("FRE"), QStringLiteral("CLB")};
    };
    frmResults* results = eveningResults(QStringLiteral("SBU"));
    results->mnuUsebio12->setChecked(true);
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

TEST_F(NationalFileCommandTest, IrishClubIsToldWhereTheFileIs) {
    frmResults* results = eveningResults(QStringLiteral("CBAI"));
    ui.answerMessage(
        MsgResult::Ok,
        "XML file testclub_250307_tuesdaypairs.xml has been created in " + p2pFolder());
    makeFile(results);
    EXPECT_TRUE(ui.allAnswersUsed());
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
    QString question;
    GetNationalFilesHooks().openUnionUploadPage = [&question](QWidget*, const QString& text) {
        question = text;
    };
    frmResults* results = eveningResults(QStringLiteral("EBU"));
    ASSERT_TRUE(ExecuteCommand("delete from tblNames where Firstname='North3'", ScoreDb));
    ui.answerMessage(MsgResult::Ok, "The following players don't have an EBU number and ")
        .answerMessage(MsgResult::Ok, "The following players are marked as Guests:")
        .answerMessage(MsgResult::Ok,
                       "The following names are missing from the Names database:\r\n\r\n"
                       "North3 Player\r\n\r\nThey have to be added");
    makeFile(results);
    EXPECT_TRUE(ui.allAnswersUsed());
    EXPECT_TRUE(question.isEmpty());
    EXPECT_TRUE(p2pFiles().isEmpty());
}

TEST_F(NationalFileCommandTest, NewZealandClubIsOfferedTheUpload) {
    QString uploaded;
    GetNationalFilesHooks().uploadNZBResultFile = [&uploaded](QWidget*, const QString& folder,
                                                              const QString& name) {
        uploaded = folder + name;
    };
    frmResults* results = eveningResults(QStringLiteral("NZB"));
    const QString name = QStringLiteral("testclub_1234-2025-03-07-tuesdaypairs.txt");
    ui.answerMessage(MsgResult::Ok, "The following players don't have an NZB number: ")
        .answerMessage(MsgResult::Yes, "The NZB result file " + name +
                                           " has been saved in the folder " + p2pFolder() +
                                           ".\r\n\r\nDo you wish to upload results now?");
    makeFile(results);
    EXPECT_TRUE(ui.allAnswersUsed());
    EXPECT_EQ(uploaded, p2pFolder() + name);
}

TEST_F(NationalFileCommandTest, AustralianClubGetsItsAwardFileAndTheUploadQuestion) {
    QString question;
    GetNationalFilesHooks().openUnionUploadPage = [&question](QWidget*, const QString& text) {
        question = text;
    };
    frmResults* results = eveningResults(QStringLiteral("ABF"));
    ui.answerMessage(MsgResult::Ok, "The following players don't have an ABF number: ");
    makeFile(results);
    EXPECT_TRUE(ui.allAnswersUsed());
    const QString folder = gClubFolder + "/MasterPoints/";
    EXPECT_EQ(question,
              "The ABF masterpoint award file testclub_1234-2025-03-07-tuesdaypairs has been saved "
              "in the "
              "folder " +
                  folder + ".\r\n\r\nOpen the ABF Upload Page Now?");
    EXPECT_TRUE(QFile::exists(folder + "testclub_1234-2025-03-07-tuesdaypairs"));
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
