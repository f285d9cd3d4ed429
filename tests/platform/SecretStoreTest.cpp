/*
 * Checks that a secret is stored only in sealed form, that opening it gives back the same text,
 * and that a damaged value or a lost key gives no text at all. Each test starts with no key file
 * and with its settings in a temporary folder, so the first seal has to make the key. The last
 * test goes through the settings functions, which seal on writing and also on reading a clear
 * value.
 */
#include "platform/SecretStore.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {
class SecretStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The key file lies outside the temporary folder, so it would otherwise survive from one
        // test to the next.
        QFile::remove(SecretStore::keyFilePath());
        AppSettings::useFileForTesting(dir.filePath(QStringLiteral("settings.ini")));
    }
    void TearDown() override { AppSettings::useFileForTesting(QString()); }
    QTemporaryDir dir;
};

TEST_F(SecretStoreTest, SealedValuesOpenUnchangedAndHideTheirText) {
    // The samples cover a short text, quotes and a semicolon, characters beyond ASCII, and a text
    // of 200 characters.
    for (const QString& plain : {QStringLiteral("pw"), QStringLiteral("O'Neil \"quoted\" ; --"),
                                 QStringLiteral("Pässwörd €"), QString(200, QLatin1Char('x'))}) {
        const QString sealed = SecretStore::seal(plain);
        ASSERT_TRUE(SecretStore::isSealed(sealed));
        EXPECT_FALSE(sealed.contains(plain));
        EXPECT_NE(sealed, SecretStore::seal(plain)) << "each sealing takes a fresh nonce";
        EXPECT_EQ(SecretStore::open(sealed), plain);
    }
    EXPECT_TRUE(SecretStore::seal(QString()).isEmpty());
}

TEST_F(SecretStoreTest, KeyIsOwnerOnlyInTheConfigurationFolder) {
    SecretStore::seal(QStringLiteral("pw"));
    const QFileInfo key(SecretStore::keyFilePath());
    ASSERT_TRUE(key.exists());
    EXPECT_TRUE(key.absoluteFilePath().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
    // Qt on Unix also reports the current user's own rights as ReadUser and WriteUser. These are
    // masked out, so any right of the group or of others makes the comparison fail.
    EXPECT_EQ(key.permissions() & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(key.size(), 32);
}

TEST_F(SecretStoreTest, ClearValueOfAnEarlierVersionIsReadAsItIs) {
    // A text without the sealed prefix is handed back unchanged, so settings stored in clear stay
    // readable.
    EXPECT_EQ(SecretStore::open(QStringLiteral("old'clear")), QStringLiteral("old'clear"));
    EXPECT_EQ(SecretStore::open(QString()), QString());
}

TEST_F(SecretStoreTest, DamagedOrForeignValuesCannotBeOpened) {
    const QString sealed = SecretStore::seal(QStringLiteral("secret"));
    QString tampered = sealed;  // one character inside the sealed bytes changed
    // Index 20 lies well past the 6 characters of "vsec1:". An A becomes B and anything else
    // becomes A, so the character is sure to change and is still a base64 letter.
    tampered[20] = tampered[20] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    // A refusal is a result that tests false, distinct from the empty text that an empty value
    // opens to.
    EXPECT_FALSE(SecretStore::open(tampered));
    EXPECT_FALSE(SecretStore::open(QStringLiteral("vsec1:not base64!")));
    EXPECT_FALSE(SecretStore::open(QStringLiteral("vsec1:")));
    ASSERT_TRUE(QFile::remove(SecretStore::keyFilePath()));
    EXPECT_FALSE(SecretStore::open(sealed)) << "another user's or a lost key";
}

TEST_F(SecretStoreTest, SettingIsStoredSealedAndAClearOneIsSealedOnReading) {
    ASSERT_TRUE(WriteSecretSetting(QStringLiteral("Application"),
                                   QStringLiteral("DirectUploadPassword"),
                                   QStringLiteral("tobrum")));
    // The file is read directly, not through AppSettings, to see what was really written to disk.
    QFile ini(dir.filePath(QStringLiteral("settings.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_FALSE(ini.readAll().contains("tobrum"));
    EXPECT_EQ(
        ReadSecretSetting(QStringLiteral("Application"), QStringLiteral("DirectUploadPassword")),
        QStringLiteral("tobrum"));

    AppSettings::setValue(QStringLiteral("Application"), QStringLiteral("Old"),
                          QStringLiteral("clear"));
    EXPECT_EQ(ReadSecretSetting(QStringLiteral("Application"), QStringLiteral("Old")),
              QStringLiteral("clear"));
    // This must follow the read above: ReadSecretSetting itself replaces the clear value with a
    // sealed one.
    EXPECT_TRUE(SecretStore::isSealed(
        AppSettings::value(QStringLiteral("Application"), QStringLiteral("Old")).toString()));
}
}  // namespace
