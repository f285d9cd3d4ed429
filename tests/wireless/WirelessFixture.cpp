/*
 * Sets up and clears the wireless state around each test and gives the tests short ways to make
 * events, open scorer files and query them. SetUp points the global database folder and the three
 * program folders at the test's own folders, so the later helpers work there. The usual order is
 * enableFamilies, then openNewFiles, because the files are made only for the families enabled in
 * the club record. The open flag, the file suffix and the pending statements are global, so they
 * are cleared both before and after a test.
 */
#include "WirelessFixture.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "platform/Settings.h"
#include "wireless/ScorerAccess.h"
#include "wireless/ScorerDatabase.h"
#include "wireless/ScorerFamilies.h"

#include <QDir>
#include <QFile>
#include <QProcess>

// The base runs first because gClubFolder, used on the next line, and tempPath belong to its
// setup. ASSERT leaves SetUp at once if the folder cannot be made, so the settings below are then
// not written.
void WirelessFixture::SetUp() {
    EventFixture::SetUp();
    gWlDatabaseFolder = gClubFolder + QStringLiteral("/BridgePad/");
    ASSERT_TRUE(QDir().mkpath(gWlDatabaseFolder));
    ClearPendingWlStatements();
    // The three program folders are redirected before any test asks for them; installStandIn then
    // copies its executable below the test's folder and not into an installed scorer program.
    const QString scorers = tempPath(QStringLiteral("scorers/"));
    AppSettings::setValue(QStringLiteral("Wireless"), QStringLiteral("BridgePadFolder"),
                          scorers + QStringLiteral("BridgePad/"));
    AppSettings::setValue(QStringLiteral("Wireless"), QStringLiteral("BridgemateFolder"),
                          scorers + QStringLiteral("BridgeMate Pro/"));
    AppSettings::setValue(QStringLiteral("Wireless"), QStringLiteral("SmartphoneFolder"),
                          scorers + QStringLiteral("Nimbalink/"));
    gWlDatabaseOpen = false;
    gWlDatabaseSuffix.clear();
}

// The wireless state is cleared while the base's environment still exists, so the base teardown
// comes last.
void WirelessFixture::TearDown() {
    ClearPendingWlStatements();
    gWlDatabaseOpen = false;
    gWlDatabaseSuffix.clear();
    EventFixture::TearDown();
}

// The three flags are written on every call, 1 for a listed family and 0 for the others. A second
// call therefore replaces the first choice, and an empty list turns the three families off.
void WirelessFixture::enableFamilies(std::initializer_list<int> families) {
    auto on = [&](int family) {
        return std::find(families.begin(), families.end(), family) != families.end() ? 1 : 0;
    };
    setClub({{QStringLiteral("Club_scoring"), 1},
             {QStringLiteral("Enable_bridgepads"), on(BridgepadDb)},
             {QStringLiteral("Enable_bridgemates"), on(BridgemateDb)},
             {QStringLiteral("Enable_smartphones"), on(SmartphoneDb)}});
}

void WirelessFixture::allowParallel(bool allowed) {
    setClub({{QStringLiteral("BP_allow_parallel"), allowed ? 1 : 0}});
}

// The board count is derived, so 3 rounds of 2 boards give 6. Columns in extra are merged over
// these defaults, which is how a test asks for a teams event or a file number.
qint64 WirelessFixture::seedMitchell(int tables, int rounds, int boardsPerRound,
                                     const ColumnValues& extra) {
    return seedEvent(mergedColumns({{QStringLiteral("Description"), QStringLiteral("Club Pairs")},
                                    {QStringLiteral("Event_Date"), QStringLiteral("2026-03-05")},
                                    {QStringLiteral("Event_qual"), QStringLiteral("Pairs")},
                                    {QStringLiteral("Winners"), QStringLiteral("Two")},
                                    {QStringLiteral("Use_wireless"), 1},
                                    {QStringLiteral("Movement_defined"), 1},
                                    {QStringLiteral("Movement_type"), QStringLiteral("Mitchell")},
                                    {QStringLiteral("No_of_tables"), tables},
                                    {QStringLiteral("No_of_rounds"), rounds},
                                    {QStringLiteral("Boards_per_round"), boardsPerRound},
                                    {QStringLiteral("No_of_boards"), rounds * boardsPerRound},
                                    {QStringLiteral("Skip_ShareRelay"), QStringLiteral("Skip")},
                                    {QStringLiteral("First_set_table"), 1},
                                    {QStringLiteral("First_NS"), 1},
                                    {QStringLiteral("First_EW"), 1}},
                                   extra));
}

// With no family enabled the loop makes nothing. An ASSERT here returns only from this helper, so
// the calling test still runs on after a failure.
void WirelessFixture::openNewFiles(const QString& suffix) {
    for (int family : EnabledWlFamilies()) {
        QString reason;
        ASSERT_TRUE(MakeWlDatabaseFile(family, suffix, &reason)) << reason.toStdString();
    }
    ASSERT_TRUE(OpenScorerFiles(suffix));
}

// When the query yields no value the result is an invalid QVariant, which reads as 0 or as an
// empty string.
QVariant WirelessFixture::scalar(int family, const QString& sql, const QVariantList& params) const {
    return DbScalar(sql, family, params).value_or(QVariant());
}

// The table and condition are pasted into the SQL as text, and only the params are bound to its
// question marks. A query without a value counts as 0, so an expected 0 alone does not prove that
// the query ran.
int WirelessFixture::count(int family, const QString& table, const QString& condition,
                           const QVariantList& params) const {
    return scalar(family,
                  QStringLiteral("select count(*) from ") + table +
                      (condition.isEmpty() ? QString() : QStringLiteral(" where ") + condition),
                  params)
        .toInt();
}

QString WirelessFixture::installStandIn(int family) {
    const QString path = WlProgramPath(family);
    QDir().mkpath(WlProgramFolder(family));
    // QFile::copy refuses to overwrite, so an earlier copy has to go first.
    QFile::remove(path);
    EXPECT_TRUE(QFile::copy(QStringLiteral(VS_SCORER_STANDIN), path));
    // The copy is started as a program, so its owner needs the right to execute it.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// An empty text still creates the file, which is enough where only its existence matters. The
// QFile closes and flushes when it goes out of scope, so the content is complete on return.
void WirelessFixture::writeText(const QString& path, const QString& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

// The check runs in the sqlite3 command line tool, which must be on the path. A tool that cannot
// be started gives the same text as one that takes over 30 seconds, so either fails a comparison
// with "ok". Trimming removes the line end that would spoil that comparison.
QString WirelessFixture::integrity(const QString& path) {
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {path, QStringLiteral("PRAGMA integrity_check")});
    if (!sqlite.waitForFinished(30000)) {
        return QStringLiteral("sqlite3 did not finish");
    }
    return QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed();
}
