/*
 * Checks how passwords and transfer credentials are asked for, sealed in the club's record and
 * handed back. User input is queued in the UI script before GetEBUPwd or GetNZBFtpCredentials is
 * called; the tests then compare the returned text with the raw column, which must hold the sealed
 * form. The first group covers the member area password, the second the three New Zealand values,
 * whose dialog opens when something is missing or a reset is forced.
 */
#include "NationalFixture.h"

#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/Database.h"
#include "national/NationalRegistration.h"
#include "national/NzbCredentials.h"
#include "national/StoredPasswords.h"
#include "national/frmNZBCredentials.h"
#include "platform/SecretStore.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace {
using StoredPasswordsTest = NationalFixture;

// The apostrophe is deliberate test data: the value has to survive being written to the database
// and read back unchanged.
const QString kPassword = QStringLiteral("Zeb'ra-Pass91");

// Returns the column as it is stored, without opening it, so a test can tell a sealed value from
// clear text.
QString storedColumn(const char* column) {
    return GetClubValue(gCurrentClubKey, QString::fromLatin1(column));
}

TEST_F(StoredPasswordsTest, ClubWithoutNumberGetsTheMessageAndNoPrompt) {
    setClubNumber(QString());
    ui.answerMessage(MsgResult::Ok,
                     QStringLiteral("Please set Club EBU Number on the Club Admin screen"));
    QString clubNumber;
    EXPECT_TRUE(GetEBUPwd(nullptr, clubNumber).isEmpty());
}

TEST_F(StoredPasswordsTest, PasswordIsAskedOnceAndStoredSealed) {
    // One answer is queued for two calls of GetEBUPwd, so the second call has to be served from
    // the stored value.
    ui.answerInput(kPassword);
    QString clubNumber;
    EXPECT_EQ(GetEBUPwd(nullptr, clubNumber), kPassword);
    // The club number comes back through the reference argument, filled with leading zeros to
    // eight digits.
    EXPECT_EQ(clubNumber, QStringLiteral("00000123"));
    EXPECT_EQ(ui.shown().front().title, QStringLiteral("EBU Member Area Password"));
    // Every sentence of the prompt stands apart from the next.
    const QString prompt = ui.shown().front().text;
    EXPECT_TRUE(prompt.startsWith(QStringLiteral("Enter EBU Member Area Password. The password")))
        << prompt.toStdString();
    // Looks at the character after each full stop. A stop that ends the prompt has no character
    // after it, and the size test ends the loop there.
    for (qsizetype stop = prompt.indexOf(QLatin1Char('.')); stop >= 0 && stop + 1 < prompt.size();
         stop = prompt.indexOf(QLatin1Char('.'), stop + 1)) {
        EXPECT_EQ(prompt.at(stop + 1), QLatin1Char(' ')) << prompt.toStdString();
    }
    EXPECT_EQ(GetEBUPwd(nullptr, clubNumber), kPassword) << "no second prompt";
    EXPECT_TRUE(SecretStore::isSealed(storedColumn("EBU_password")));
    // Closing the database first brings pending writes into the files that are searched next.
    Db::close(ScoreDb);  // everything on disk
    EXPECT_FALSE(everythingWritten().contains(kPassword.toUtf8()));
    // The part before the apostrophe is searched for as well, since a clear copy with the
    // apostrophe doubled or escaped would slip past the search for the whole password.
    EXPECT_FALSE(everythingWritten().contains("Zeb"));
}

TEST_F(StoredPasswordsTest, CancelledPromptStoresNothingAndAsksAgain) {
    // The first call meets a cancelled prompt and the second an empty entry. Both count as no
    // password, so the column stays empty and the next call asks again.
    ui.cancelInput().answerInput(QString());
    QString clubNumber;
    EXPECT_TRUE(GetEBUPwd(nullptr, clubNumber).isEmpty());
    EXPECT_TRUE(GetEBUPwd(nullptr, clubNumber).isEmpty());
    EXPECT_TRUE(storedColumn("EBU_password").isEmpty());
}

TEST_F(StoredPasswordsTest, ClearValueOfAnEarlierVersionIsUsedAndSealed) {
    // Writes clear text straight into the column, past the sealing. The first read below returns
    // it and seals it in place; the second has to open the sealed form.
    UpdateClub({{QStringLiteral("EBU_password"), kPassword}}, gCurrentClubKey);
    QString clubNumber;
    EXPECT_EQ(GetEBUPwd(nullptr, clubNumber), kPassword);
    EXPECT_TRUE(SecretStore::isSealed(storedColumn("EBU_password")));
    EXPECT_EQ(GetEBUPwd(nullptr, clubNumber), kPassword);
}

TEST_F(StoredPasswordsTest, ValueThatCannotBeOpenedIsAskedForAgain) {
    storePassword(kPassword);
    // The sealed value stays in the database, but without the key file it can no longer be opened.
    ASSERT_TRUE(QFile::remove(SecretStore::keyFilePath()));  // as under another user
    ui.answerInput(QStringLiteral("fresh"));
    QString clubNumber;
    EXPECT_EQ(GetEBUPwd(nullptr, clubNumber), QStringLiteral("fresh"));
    // The failure is logged once: the first call replaces the value with a freshly sealed one,
    // which the second call opens without a prompt.
    EXPECT_TRUE(logLines().filter(QStringLiteral("EBU_password could not be opened")).size() == 1);
    EXPECT_EQ(GetEBUPwd(nullptr, clubNumber), QStringLiteral("fresh"));
}

// ---- the New Zealand transfer credentials

class NzbCredentialsTest : public NationalFixture {
protected:
    void SetUp() override {
        NationalFixture::SetUp();
        // The dialog is reached through the program's own registration.
        RegisterNationalServices();
    }
    // The host is stored as clear text, while user name and password go through the sealing call.
    void storeAll() {
        UpdateClub({{QStringLiteral("NZB_ftphost"), QStringLiteral("ftp.example")}},
                   gCurrentClubKey);
        StoreProtectedClubValue(QStringLiteral("NZB_ftpusername"), QStringLiteral("club7"));
        StoreProtectedClubValue(QStringLiteral("NZB_ftppassword"), QStringLiteral("ftp'pw"));
    }
    // Fills the three boxes and presses Save; the dialog's answer is whether it closed.
    void answerSave(const QString& host, const QString& user, const QString& password) {
        // The lambda runs later, when the dialog opens and this helper has already returned, so it
        // captures copies; references to the arguments would be dangling by then.
        ui.answerDialog([=](QDialog& d) {
            auto& dialog = static_cast<frmNZBCredentials&>(d);
            dialog.txtHost->setText(host);
            dialog.txtUser->setText(user);
            dialog.txtPassword->setText(password);
            dialog.cmdSave->click();
            return dialog.result();
        });
    }
    // These receive the results of GetNZBFtpCredentials. They belong to the fixture, so values
    // from one call are still there at the next call within a test.
    QString host, user, password;
};

TEST_F(NzbCredentialsTest, StoredCredentialsComeBackWithoutTheDialog) {
    storeAll();
    EXPECT_TRUE(GetNZBFtpCredentials(nullptr, host, user, password, false));
    EXPECT_EQ(QStringList({host, user, password}), QStringList({"ftp.example", "club7", "ftp'pw"}));
    EXPECT_TRUE(SecretStore::isSealed(storedColumn("NZB_ftppassword")));
    EXPECT_TRUE(SecretStore::isSealed(storedColumn("NZB_ftpusername")));
}

TEST_F(NzbCredentialsTest, ResetShowsHostAndUserAndCancelKeepsEverything) {
    storeAll();
    ui.answerDialog([](QDialog& d) {
        auto& dialog = static_cast<frmNZBCredentials&>(d);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Set NZB FTP Credentials"));
        EXPECT_EQ(dialog.txtHost->text(), QStringLiteral("ftp.example"));
        EXPECT_EQ(dialog.txtUser->text(), QStringLiteral("club7"));
        // The stored password is not shown, so a reset means typing it again.
        EXPECT_TRUE(dialog.txtPassword->text().isEmpty());
        EXPECT_EQ(dialog.txtPassword->echoMode(), QLineEdit::Password);
        dialog.cmdCancel->click();
        return dialog.result();
    });
    // Cancelling still returns true, because the stored set is complete and is handed back.
    EXPECT_TRUE(GetNZBFtpCredentials(nullptr, host, user, password, true));
    EXPECT_EQ(password, QStringLiteral("ftp'pw"));
}

TEST_F(NzbCredentialsTest, SaveWantsAllThreeBoxes) {
    ui.answerDialog([this](QDialog& d) {
        auto& dialog = static_cast<frmNZBCredentials&>(d);
        dialog.txtHost->setText(QStringLiteral("ftp.example"));
        dialog.txtUser->setText(QStringLiteral("club7"));
        dialog.cmdSave->click();
        // The message appears while the dialog is still open, so its answer, queued below, is used
        // up inside this lambda.
        EXPECT_TRUE(ui.messages().contains(QStringLiteral("Please enter all information.")));
        EXPECT_NE(dialog.result(), QDialog::Accepted) << "the dialog stays open";
        dialog.cmdCancel->click();
        return dialog.result();
    });
    ui.answerMessage(MsgResult::Ok);
    // The reset was cancelled with nothing stored, so there are no credentials to return.
    EXPECT_FALSE(GetNZBFtpCredentials(nullptr, host, user, password, true));
    EXPECT_TRUE(storedColumn("NZB_ftphost").isEmpty());
}

// A task that needs the credentials says why before the dialog appears; the scorer's own reset
// and stored credentials need no word.
TEST_F(NzbCredentialsTest, TheDialogIsExplainedWhenATaskAsksForIt) {
    // The rows share one database and their order matters: the first needs it empty, and what the
    // second stores is still there for the third. The dialog is rejected each time, so it adds
    // nothing itself.
    const struct {
        bool stored;
        bool force;
        bool explained;
        bool dialog;
    } cases[] = {
        {false, false, true, true},
        {true, true, false, true},
        {true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << ", force " << c.force);
        // A script of its own for each case lets the checks below find an unused answer or an
        // unexpected window in the case that caused it.
        UiScript script;
        if (c.stored)
            storeAll();
        if (c.explained)
            script.answerMessage(MsgResult::Ok, kNzbCredentialsReason);
        if (c.dialog)
            script.answerDialog([](QDialog& d) {
                EXPECT_EQ(d.windowTitle(), kNzbCredentialsTitle);
                return int(QDialog::Rejected);
            });
        GetNZBFtpCredentials(nullptr, host, user, password, c.force);
        EXPECT_TRUE(script.allAnswersUsed());
        EXPECT_TRUE(script.unexpected().isEmpty());
        if (c.explained) {
            ASSERT_FALSE(script.shown().empty());
            EXPECT_EQ(script.shown().front().title, kNzbCredentialsTitle);
        }
    }
}

TEST_F(NzbCredentialsTest, TypedBlanksAreStoredButHandedBackTrimmed) {
    struct Case {
        QString host, user, password;
        bool complete;
    };
    // The second password is blanks only. Save accepts it and the values are stored, but trimmed
    // it is empty, so the set counts as incomplete and the call returns false.
    for (const Case& c : {Case{" ftp.example ", " club7", "pw ", true},
                          Case{"ftp.example", "club7", "   ", false}}) {
        answerSave(c.host, c.user, c.password);
        EXPECT_EQ(GetNZBFtpCredentials(nullptr, host, user, password, true), c.complete);
        EXPECT_EQ(host, c.host.trimmed());
        EXPECT_EQ(password, c.password.trimmed());
        // The columns keep the blanks as typed; only the values handed back are trimmed. The user
        // name has to be opened first because it is sealed.
        EXPECT_EQ(storedColumn("NZB_ftphost"), c.host);
        EXPECT_EQ(SecretStore::open(storedColumn("NZB_ftpusername")), c.user);
    }
}
}  // namespace
