// The outside-services window: the checks on its addresses, saving (sealed passwords, nothing
// saved while one field is wrong), and its Test buttons against loopback stand-ins of an HTTPS
// service and an FTP server, a closed port and a listener that never answers.
#include "shell/ShellTestEnvironment.h"

#include "LoopbackFtpServer.h"
#include "LoopbackHttpsServer.h"
#include "OutsideServicesMakings.h"
#include "core/AppContext.h"
#include "core/DataPath.h"
#include "platform/SecretStore.h"
#include "platform/Settings.h"
#include "shell/OutsideServices.h"
#include "shell/ServiceTrial.h"
#include "shell/frmClub.h"
#include "shell/frmOutsideServices.h"
#include "support/ClosedPort.h"
#include "support/WaitFor.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <random>
#include <thread>

namespace {
// The log check in the saving test searches for "s3cret", the first part of this password, so
// changing the password means changing that search text too.
const QString kFtpUser = QStringLiteral("club");
const QString kFtpPassword = QStringLiteral("s3cret pw");

// Looks a field up by the name that also keys ServiceValues and the window's boxes, such as
// txtCaFile. A name without a field is reported as a test failure that quotes the name.
const ServiceField& field(const char* name) {
    const ServiceField* found = FindServiceField(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

QString loopback(quint16 port) {
    return QStringLiteral("127.0.0.1:") + QString::number(port);
}

// Gives the tests a main-window environment with one club already current. The FTP account is kept
// in that club's columns and the other settings under AppSettings, so a test may have to look in
// both places to see what a save did.
class OutsideServicesTest : public MainWindowTestEnvironment {
protected:
    void SetUp() override {
        MainWindowTestEnvironment::SetUp();
        gCurrentClubKey = addClub(QStringLiteral("Riverside Bridge Club"));
    }
    // Reads a stored setting as text. Tests that expect nothing to have been saved rely on an
    // absent setting coming back as an empty string, so this helper must not put in a default of
    // its own.
    static QString setting(const char* section, const char* key) {
        return AppSettings::value(QString::fromLatin1(section), QString::fromLatin1(key))
            .toString();
    }
    // A folder of its own for a stand-in server.
    QString folder(const QString& name) const {
        // mkpath also succeeds when the folder already exists, so the same name may be asked for
        // twice within a test.
        QDir().mkpath(tempPath(name));
        return tempPath(name);
    }
    // The window's values with the given time-outs: a second, so that silence is told quickly;
    // the answering services get longer, as a loaded or sanitized test run is slow to shake hands.
    static ServiceValues withTimeOuts(ServiceValues values, int seconds) {
        // Both time-outs get the same number, so a trial is bounded alike whichever of the two its
        // service uses. The values were passed by copy, which leaves the caller's set as it was.
        values[QStringLiteral("txtConnectTimeout")] = QString::number(seconds);
        values[QStringLiteral("txtMemberServiceTimeout")] = QString::number(seconds);
        return values;
    }
};

TEST(OutsideServiceChecks, EachAddressIsCheckedForItsServiceAndTheProblemNamesTheField) {
    const struct {
        const char* field;
        const char* text;
        bool accepted;
    } cases[] = {
        {"txtClubWebServiceAddress", "https://service.example.org/upload", true},
        {"txtClubWebServiceAddress", "http://service.example.org/upload", false},
        {"txtClubWebServiceAddress", "service.example.org", false},
        {"txtClubWebServiceAddress", "https://user:pw@service.example.org/", false},
        {"txtClubWebServiceAddress", "", true},  // not set: the service is not used
        {"txtEbuListsHost", "http://lists.example.org", true},
        {"txtEbuListsHost", "ftp://lists.example.org", false},
        {"txtMemberServiceHost", "members.example.org", true},
        {"txtMemberServiceHost", "127.0.0.1:8443", true},
        {"txtMemberServiceHost", "https://members.example.org", false},
        {"txtMemberServiceHost", "members.example.org/api", false},
        {"txtNzbFtpHost", "ftp.example.org", true},
        {"txtNzbFtpHost", "FTP://ftp.example.org:2121", true},
        {"txtNzbFtpHost", "ftp.example.org/results", false},
        {"txtDownloadServer", "http://downloads.example.org", false},
        {"txtEcatsMailAddress", "results@example.org", true},
        {"txtEcatsMailAddress", "results.example.org", false},
        {"txtCaFile", "/no/such/authorities.pem", false},
        {"txtConnectTimeout", "30", true},
        {"txtConnectTimeout", "0", false},
        {"txtConnectTimeout", "ten", false},
        {"txtConnectTimeout", "", false},
    };
    for (const auto& c : cases) {
        const ServiceField& checked = field(c.field);
        // An empty problem means the text is accepted, so isEmpty() can be compared directly with
        // the table's accepted column.
        const QString problem = ServiceFieldProblem(checked, QString::fromUtf8(c.text));
        EXPECT_EQ(problem.isEmpty(), c.accepted) << c.field << " " << c.text;
        if (!c.accepted) {
            // The message has to open with the field's label and a colon, because the window shows
            // it in a message box where nothing else says which of its many fields is meant.
            EXPECT_TRUE(problem.startsWith(QString::fromLatin1(checked.label) + QLatin1Char(':')))
                << problem.toStdString();
        }
    }
}

// Follows one save through to both stores, then opens a second window to prove that what was
// stored can be read back.
TEST_F(OutsideServicesTest, SavingKeepsEverySettingAndSealsThePasswords) {
    frmOutsideServices window;
    EXPECT_EQ(window.box(QStringLiteral("txtNzbFtpPassword"))->echoMode(), QLineEdit::Password);
    EXPECT_EQ(window.box(QStringLiteral("txtDirectUploadPassword"))->echoMode(),
              QLineEdit::Password);
    // No time-out has been saved in this test yet, so the 30 comes from the window's own reading
    // of an unset value.
    EXPECT_EQ(window.box(QStringLiteral("txtConnectTimeout"))->text(), QStringLiteral("30"));
    // The address is typed with a blank at either end. The stored value is expected without them,
    // which shows that saving trims what was typed.
    window.box(QStringLiteral("txtClubWebServiceAddress"))
        ->setText(QStringLiteral(" https://service.example.org/upload "));
    window.box(QStringLiteral("txtMemberServiceHost"))
        ->setText(QStringLiteral("members.example.org"));
    window.box(QStringLiteral("txtStallTimeout"))->setText(QStringLiteral("45"));
    window.box(QStringLiteral("txtNzbFtpHost"))->setText(QStringLiteral("ftp.example.org"));
    window.box(QStringLiteral("txtNzbFtpUser"))->setText(kFtpUser);
    window.box(QStringLiteral("txtNzbFtpPassword"))->setText(kFtpPassword);
    window.box(QStringLiteral("txtDirectUploadPassword"))->setText(QStringLiteral("upload pw"));
    window.flag(QStringLiteral("chkNzbFtpPlain"))->setChecked(true);
    window.cmdSave->click();

    // A successful save is silent: it closes the window as accepted and shows no message. A
    // message here would be the reason for a failure, so its text is printed.
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(setting("ClubWebService", "Address"),
              QStringLiteral("https://service.example.org/upload"));
    EXPECT_EQ(setting("Network", "MemberServiceHost"), QStringLiteral("members.example.org"));
    EXPECT_EQ(AppSettings::value(QStringLiteral("Network"), QStringLiteral("StallTimeout")).toInt(),
              45);
    EXPECT_TRUE(
        AppSettings::value(QStringLiteral("Network"), QStringLiteral("NzbFtpPlain")).toBool());
    // The FTP host belongs to the club and is looked for in its row, unlike the values checked
    // above, which are in the settings.
    EXPECT_EQ(clubValue(gCurrentClubKey, QStringLiteral("NZB_ftphost")),
              QStringLiteral("ftp.example.org"));
    // These are the raw stored texts, one from the settings and one from the club's row, because a
    // password could be sealed in one store and forgotten in the other.
    const QString storedUpload = setting("DirectUpload", "DirectUploadPassword");
    const QString storedFtp = clubValue(gCurrentClubKey, QStringLiteral("NZB_ftppassword"));
    for (const QString& stored : {storedUpload, storedFtp}) {
        EXPECT_TRUE(SecretStore::isSealed(stored)) << stored.toStdString();
    }
    // Being sealed is not enough: opening must give back exactly what was typed, including the
    // space inside each password.
    EXPECT_EQ(SecretStore::open(storedUpload), QStringLiteral("upload pw"));
    EXPECT_EQ(SecretStore::open(storedFtp), kFtpPassword);
    EXPECT_FALSE(logLines().join(QLatin1Char('\n')).contains(QStringLiteral("s3cret")));

    // Shown again, masked, as stored.
    frmOutsideServices again;
    // The new window has read everything from the stores, so this also proves that a sealed
    // password is opened before it is put in its box. Saving again would otherwise seal the sealed
    // text.
    EXPECT_EQ(again.box(QStringLiteral("txtNzbFtpPassword"))->text(), kFtpPassword);
    EXPECT_TRUE(again.flag(QStringLiteral("chkNzbFtpPlain"))->isChecked());
    EXPECT_EQ(again.box(QStringLiteral("txtStallTimeout"))->text(), QStringLiteral("45"));
}

// The values as the program reads them in a process of its own, as after a restart.
ServiceValues valuesReadAfresh(const QStringList& arguments) {
    // A separate process holds none of this test's cached settings or open database state, so it
    // sees what really reached the disk. The arguments follow the saver's usage after the mode:
    // data path, settings file, club key.
    QProcess reader;
    reader.start(QStringLiteral(VS_OUTSIDE_SERVICES_SAVER), QStringList{"read"} + arguments);
    EXPECT_TRUE(reader.waitForFinished(60000));
    EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    ServiceValues values;
    for (const QString& line : QString::fromUtf8(reader.readAllStandardOutput()).split('\n')) {
        // The line is split at its first equals sign, so a value may contain further ones. The
        // empty piece after the last line break gives -1 and is skipped, while "txtCaFile=" gives
        // 9 and is kept with an empty value, which compares equal to the unset one in the expected
        // set.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0) {
            values.insert(line.left(equals), line.mid(equals + 1));
        }
    }
    return values;
}

// A save killed at any moment leaves the settings, the sealed passwords and the club's columns
// all as they were or all as saved, never a new host with the old account.
TEST_F(OutsideServicesTest, ASaveKilledAtAnyMomentLeavesTheOldValuesOrTheNewWhole) {
    // Stores a complete first set before any child runs, so the stores start out whole.
    // SaveOutsideServices returns a problem or nothing, hence the check for false.
    ASSERT_FALSE(SaveOutsideServices(OutsideServicesMaking(0)));
    const QStringList arguments{gDataPath, tempPath(QStringLiteral("settings.ini")),
                                QString::number(gCurrentClubKey)};
    // The two sets differ in every field but txtCaFile, which is empty in both. The connect
    // time-out, for example, is 10 in the first and 11 in the second, so a mixture of them equals
    // neither.
    const ServiceValues makings[] = {OutsideServicesMaking(0), OutsideServicesMaking(1)};
    // The seed is drawn afresh for each run to vary the moments of the kills, and the trace prints
    // it with a failure. The same seed repeats the delays but not the exact point a save had
    // reached.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // A save takes tens of milliseconds: the kills fall anywhere in a few of them.
    std::uniform_int_distribution<int> delayMicroseconds(0, 200000);
    int mixed = 0;
    for (int kill = 0; kill < 25; ++kill) {
        QProcess saver;
        saver.start(QStringLiteral(VS_OUTSIDE_SERVICES_SAVER), QStringList{"save"} + arguments);
        ASSERT_TRUE(saver.waitForStarted(kGenerousWaitMs));
        // The child prints "ready" after its first complete save. Waiting for that output keeps
        // the kill out of its start-up, where no save would be under way to interrupt.
        ASSERT_TRUE(saver.waitForReadyRead(60000)) << saver.readAllStandardError().toStdString();
        // The delay is drawn from 0 to 200000 microseconds, up to a fifth of a second. Meanwhile
        // the child goes on saving set 0, set 1, set 0 and so on without a pause.
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        saver.kill();  // SIGKILL: nothing of the save runs after it
        // The reader must not start while the killed process still exists, or two processes could
        // be using the same files.
        ASSERT_TRUE(HasEnded(saver));

        const ServiceValues read = valuesReadAfresh(arguments);
        // Either set is a good result, since the kill may fall before or after the save took
        // effect. Which one it should be cannot be known from here, so just a mixture counts.
        if (read != makings[0] && read != makings[1]) {
            ++mixed;
            // Names the values that equal the first set's, to show where the save was cut in two.
            // txtCaFile tells nothing here, being the same in both sets.
            QStringList first;
            for (const QString& name : read.keys()) {
                if (read.value(name) == makings[0].value(name)) {
                    first << name;
                }
            }
            // ADD_FAILURE records the mixture without ending the test, so the remaining kills
            // still run and the total below shows how often it happens.
            ADD_FAILURE() << "kill " << kill << ": of " << read.size()
                          << " values these are the first set's: "
                          << first.join(QLatin1Char(' ')).toStdString();
        }
    }
    EXPECT_EQ(mixed, 0) << "kills that left old and new values mixed, of 25";
}

// One good and one bad value are entered together. The good one must stay unsaved as well, which
// holds as long as the whole window is checked before anything is written.
TEST_F(OutsideServicesTest, OneWrongAddressSavesNothingAndItsFieldIsShown) {
    frmOutsideServices window;
    window.show();
    window.box(QStringLiteral("txtMemberServiceHost"))
        ->setText(QStringLiteral("members.example.org"));
    window.box(QStringLiteral("txtDirectUploadAddress"))
        ->setText(QStringLiteral("http://results.example.org/upload"));
    // The answer is queued before the click because the message appears and is answered while
    // click() is still running.
    ui.answerMessage(MsgResult::Ok);
    window.cmdSave->click();

    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages().front().startsWith(QStringLiteral(
        "Results site upload address: \"http://results.example.org/upload\" is not an https:// "
        "address.")))
        << ui.messages().front().toStdString();
    EXPECT_NE(window.result(), QDialog::Accepted);
    // This host was valid by itself, so finding it empty proves that the save was refused as a
    // whole.
    EXPECT_TRUE(setting("Network", "MemberServiceHost").isEmpty());
    EXPECT_TRUE(setting("DirectUpload", "Address").isEmpty());
    QLineEdit* wrong = window.box(QStringLiteral("txtDirectUploadAddress"));
    // The box sits directly on its tab page, so its parent is the page that must have been brought
    // to the front. An error on a hidden page would leave the user searching for the field.
    EXPECT_EQ(window.tabPages->currentWidget(), wrong->parentWidget());
}

TEST_F(OutsideServicesTest, WithoutACurrentClubTheClubsFtpAccountIsLeftAlone) {
    // The key is cleared before the window is built, because the window is expected to come up
    // with the club's FTP fields already disabled.
    gCurrentClubKey = 0;
    frmOutsideServices window;
    EXPECT_FALSE(window.box(QStringLiteral("txtNzbFtpPassword"))->isEnabled());
    EXPECT_FALSE(window.testButton(QStringLiteral("txtNzbFtpHost"))->isEnabled());
    // Settings that belong to no club can still be changed and saved while the FTP account is out
    // of reach.
    window.box(QStringLiteral("txtConnectTimeout"))->setText(QStringLiteral("20"));
    window.cmdSave->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(setting("Network", "ConnectTimeout"), QStringLiteral("20"));
}

TEST_F(OutsideServicesTest, TheClubWindowOpensIt) {
    gCurrentClubKey = 0;
    QString title;
    // The callback stands in for the user: it runs while the dialog is open inside the click
    // below, and the number it returns becomes the dialog's result. The title is copied out
    // because the dialog may be gone when the click returns.
    ui.answerDialog([&title](QDialog& dialog) {
        title = dialog.windowTitle();
        EXPECT_EQ(dialog.objectName(), QStringLiteral("frmOutsideServices"));
        return int(QDialog::Rejected);
    });
    frmClub club(main.get());
    club.cmdOutsideServices->click();
    EXPECT_EQ(title, QStringLiteral("Outside Services"));
    EXPECT_TRUE(ui.allAnswersUsed());
}

// Four trials call TryOutsideService directly, without the window. The same server is tried with
// and without its certificate in txtCaFile, so trust is the one difference between the first two.
TEST_F(OutsideServicesTest, TestTellsAnHttpsServiceConnectedUntrustedRefusedOrSilent) {
    LoopbackHttpsServer service(folder(QStringLiteral("https")));
    ASSERT_TRUE(service.isRunning());
    ClosedPort closed;
    ASSERT_NE(closed.port(), 0);
    // The operating system completes the TCP connection for a listening socket, so connecting
    // succeeds. The TLS handshake then gets no reply, and the time-out has to end the trial.
    QTcpServer silent;  // takes connections and never says a word
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    const QString label = QStringLiteral("Web-site service address (");
    const struct {
        QString address;
        bool trusted;
        bool connected;
        QString says;
    } cases[] = {
        {service.baseUrl(), true, true,
         QStringLiteral("connected; the server answered with status 200.")},
        {service.baseUrl(), false, false, QStringLiteral("certificate is not trusted")},
        {QStringLiteral("https://") + loopback(closed.port()) + QLatin1Char('/'), true, false,
         QStringLiteral("the connection was refused")},
        {QStringLiteral("https://") + loopback(silent.serverPort()) + QLatin1Char('/'), true, false,
         QStringLiteral("no answer within the time-out of 1 s")},
    };
    for (const auto& c : cases) {
        // The expected text decides the time-out: the silent case waits its full 1 s, and that
        // number appears in its message, while the others may take up to 30 s and normally end
        // much sooner.
        const bool silence = c.says.startsWith(QLatin1String("no answer"));
        ServiceValues values = withTimeOuts(ReadOutsideServices(), silence ? 1 : 30);
        values[QStringLiteral("txtClubWebServiceAddress")] = c.address;
        // The server's own certificate serves as the authority file. Left empty, the field means
        // the system's authorities, which do not know this certificate.
        values[QStringLiteral("txtCaFile")] = c.trusted ? service.certificatePath() : QString();
        const ServiceTrialOutcome outcome =
            TryOutsideService(field("txtClubWebServiceAddress"), values);
        EXPECT_EQ(outcome.connected, c.connected) << outcome.text.toStdString();
        // The text names both the field and the address tried, so a result can be understood
        // without looking back at the window.
        EXPECT_TRUE(outcome.text.startsWith(label + c.address + QStringLiteral("): ")))
            << outcome.text.toStdString();
        EXPECT_TRUE(outcome.text.contains(c.says)) << outcome.text.toStdString();
    }
    // Two of the four trials go to this server, but the untrusted one must break off in the
    // handshake, before any request is sent. That leaves one parsed request.
    ASSERT_EQ(service.parsedRequests().size(), 1) << "only the trusted trial was answered";
    EXPECT_TRUE(service.parsedRequests().front().header("Authorization").isEmpty());
}

// Shows that a trial takes its values from the boxes, the unsaved authority file included, and not
// from the stored settings.
TEST_F(OutsideServicesTest, TheTestButtonTriesTheHostAsTypedAndSaysWhatHappened) {
    LoopbackHttpsServer service(folder(QStringLiteral("https")));
    ASSERT_TRUE(service.isRunning());
    frmOutsideServices window;
    window.show();
    window.box(QStringLiteral("txtMemberServiceHost"))->setText(loopback(service.port()));
    window.box(QStringLiteral("txtCaFile"))->setText(service.certificatePath());
    ui.answerMessage(MsgResult::Ok, QStringLiteral("connected"));
    window.testButton(QStringLiteral("txtMemberServiceHost"))->click();
    EXPECT_TRUE(ui.allAnswersUsed()) << ui.messages().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(service.parsedRequests().size(), 1);
    // The host was typed without a path, so the trial asks for the root.
    EXPECT_EQ(service.parsedRequests().front().path(), QByteArray("/"));
    EXPECT_TRUE(setting("Network", "MemberServiceHost").isEmpty()) << "a trial saves nothing";
    EXPECT_TRUE(window.isEnabled());

    // A wrong value is told before anything is tried.
    window.box(QStringLiteral("txtMemberServiceHost"))->setText(QStringLiteral("https://x.org"));
    ui.answerMessage(MsgResult::Ok,
                     QStringLiteral("Member service host: \"https://x.org\" is not"));
    window.testButton(QStringLiteral("txtMemberServiceHost"))->click();
    EXPECT_TRUE(ui.allAnswersUsed());
    // The count is still 1 from the first trial, so the refused value caused no new request to the
    // server.
    EXPECT_EQ(service.parsedRequests().size(), 1);
}

// A Test of a host that takes the connection and never answers says what it tries, and its
// Cancel Test (or Esc) ends it at once, long before the time-out of 30 s.
TEST_F(OutsideServicesTest, ATestWaitingForAnAnswerSaysSoAndCancelEndsIt) {
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    const QString host = loopback(silent.serverPort());
    // Each way of cancelling gets a window of its own, so nothing left over from the first round
    // can help the second. The listener is shared by both.
    for (const bool byEscape : {false, true}) {
        frmOutsideServices window;
        window.show();
        EXPECT_FALSE(window.lblTesting->isVisible());
        window.box(QStringLiteral("txtMemberServiceHost"))->setText(host);
        QString shown;
        bool cancelled = false;
        QTimer poll;
        poll.setInterval(5);
        // The Test button's click does not return until the trial is over, so the cancelling has
        // to come from inside it. This timer fires in the event loop that keeps running while the
        // trial waits.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // A pending connection proves that the trial has got as far as waiting for an answer.
            // The flag keeps later ticks from cancelling or recording a second time.
            if (cancelled || !silent.hasPendingConnections()) {
                return;
            }
            cancelled = true;
            // The label is read before the cancelling, since it is hidden again once the trial
            // ends.
            shown = window.lblTesting->isVisible() ? window.lblTesting->text() : QString();
            EXPECT_TRUE(window.cmdCancelTest->isVisible());
            // Saving is blocked while a trial runs and must be possible again afterwards, as
            // checked after the click.
            EXPECT_FALSE(window.cmdSave->isEnabled());
            if (byEscape) {
                QTest::keyClick(&window, Qt::Key_Escape);
            } else {
                window.cmdCancelTest->click();
            }
        });
        poll.start();
        ui.answerMessage(MsgResult::Ok,
                         QStringLiteral("Member service host: the test was cancelled."));
        window.testButton(QStringLiteral("txtMemberServiceHost"))->click();
        EXPECT_TRUE(cancelled);
        EXPECT_EQ(shown, QStringLiteral("Testing Member service host (") + host +
                             QStringLiteral(") \u2026"));
        EXPECT_FALSE(window.lblTesting->isVisible());
        EXPECT_TRUE(window.cmdSave->isEnabled());
        EXPECT_TRUE(window.isVisible()) << "Esc ends the test, not the window";
        // Takes the finished connection off the listener's queue. Left there, it would make
        // hasPendingConnections() true at once in the second round, and the timer would cancel
        // before that round's own connection had arrived.
        delete silent.nextPendingConnection();
    }
}

// The line that says what is tried wraps however long the address: the window keeps its width
// and its place while the test runs.
TEST_F(OutsideServicesTest, ATestOfALongAddressKeepsTheWindowInItsPlace) {
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    frmOutsideServices window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Wherever the windows of earlier tests put it, it starts from a place inside the screen.
    window.move(window.screen()->availableGeometry().topLeft());
    QCoreApplication::processEvents();
    // Taken after the events of the move have been handled, so that it holds the window's settled
    // place and not the one before the move.
    const QRect placed = window.frameGeometry();
    // The repeated part alone is 12 times 15, or 180 characters, without a space to break at. A
    // label that did not wrap would push the window wider.
    window.box(QStringLiteral("txtClubWebServiceAddress"))
        ->setText(QStringLiteral("https://") + loopback(silent.serverPort()) +
                  QStringLiteral("/cgi-bin/") + QStringLiteral("results-upload/").repeated(12));
    QRect during;
    bool seen = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (seen || !silent.hasPendingConnections()) {
            return;
        }
        // The frame is measured while the line is showing and before the cancelling, because
        // hiding the line could let the window shrink back and conceal a change.
        seen = window.lblTesting->isVisible();
        during = window.frameGeometry();
        window.cmdCancelTest->click();
    });
    poll.start();
    ui.answerMessage(MsgResult::Ok, QStringLiteral("the test was cancelled."));
    window.testButton(QStringLiteral("txtClubWebServiceAddress"))->click();
    // Without this the comparisons below could be made against a rectangle that was never filled
    // in.
    ASSERT_TRUE(seen);
    // Width and left edge are compared but height is not, since a wrapped line may need more room
    // downwards.
    EXPECT_EQ(during.width(), placed.width());
    EXPECT_EQ(during.left(), placed.left());
    delete silent.nextPendingConnection();
}

// Two servers, one with TLS and one without, cover the outcomes of a login. Each also records the
// logins it received and whether they came over TLS, which shows what was really sent and not just
// what the text says.
TEST_F(OutsideServicesTest, TestLogsIntoTheFtpServerAndTellsAWrongPasswordOrMissingTls) {
    LoopbackFtpServer tls(tempPath(QStringLiteral("ftp-tls")));
    LoopbackFtpServer plain(tempPath(QStringLiteral("ftp-plain")), LoopbackFtpServer::Tls::None);
    ASSERT_TRUE(tls.isRunning());
    ASSERT_TRUE(plain.isRunning());
    ClosedPort closed;
    const struct {
        QString host;
        QString password;
        bool plainAllowed;
        bool connected;
        QString says;
    } cases[] = {
        {tls.host(), kFtpPassword, false, true, QStringLiteral("connected and logged in as club.")},
        {tls.host(), QStringLiteral("wrong"), false, false,
         QStringLiteral("the server refused the user name or password.")},
        {plain.host(), kFtpPassword, false, false,
         QStringLiteral("does not offer TLS, and plain FTP is not allowed.")},
        {plain.host(), kFtpPassword, true, true, QStringLiteral("connected and logged in")},
        {loopback(closed.port()), kFtpPassword, false, false,
         QStringLiteral("the connection was refused")},
    };
    for (const auto& c : cases) {
        ServiceValues values = ReadOutsideServices();
        // The stand-in answers a wrong password after a pause of its own.
        values[QStringLiteral("txtConnectTimeout")] = QStringLiteral("10");
        values[QStringLiteral("txtNzbFtpHost")] = c.host;
        values[QStringLiteral("txtNzbFtpUser")] = kFtpUser;
        values[QStringLiteral("txtNzbFtpPassword")] = c.password;
        values[QStringLiteral("chkNzbFtpPlain")] = c.plainAllowed ? "true" : "false";
        // The authority file is the TLS server's certificate in all five cases, so none of them
        // can fail for want of trust.
        values[QStringLiteral("txtCaFile")] = tls.certificatePath();
        const ServiceTrialOutcome outcome = TryOutsideService(field("txtNzbFtpHost"), values);
        EXPECT_EQ(outcome.connected, c.connected) << outcome.text.toStdString();
        EXPECT_TRUE(outcome.text.contains(c.says)) << outcome.text.toStdString();
        // The outcome is shown to the user, so it must not repeat the password. This holds for the
        // refused one too: the message speaks of the password but never contains the word "wrong".
        EXPECT_FALSE(outcome.text.contains(c.password)) << outcome.text.toStdString();
    }
    // The password went in the clear only where plain FTP was allowed, to the server without TLS.
    EXPECT_EQ(tls.logins(), QStringList({QStringLiteral("club tls"), QStringLiteral("club tls")}));
    // Two trials reach this server, but the one that does not allow plain FTP stops before logging
    // in, so one login is recorded. The TLS server lists two because a refused password counts as
    // a login there.
    EXPECT_EQ(plain.logins(), QStringList({QStringLiteral("club plain")}));
}

// In FTP the server speaks first, so after connecting the client waits for a greeting that never
// comes. The 1 s time-out must cover this wait as well as the connecting.
TEST_F(OutsideServicesTest, TestTellsASilentFtpServerAfterItsTimeOut) {
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    ServiceValues values = withTimeOuts(ReadOutsideServices(), 1);
    values[QStringLiteral("txtNzbFtpHost")] = loopback(silent.serverPort());
    values[QStringLiteral("txtNzbFtpUser")] = kFtpUser;
    values[QStringLiteral("txtNzbFtpPassword")] = kFtpPassword;
    const ServiceTrialOutcome outcome = TryOutsideService(field("txtNzbFtpHost"), values);
    EXPECT_FALSE(outcome.connected);
    EXPECT_TRUE(outcome.text.contains(QStringLiteral("no answer within the time-out of 1 s")))
        << outcome.text.toStdString();
}

}  // namespace
