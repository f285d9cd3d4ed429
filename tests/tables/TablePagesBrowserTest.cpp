// The tables joined by their printed QR codes, through the program's own start-up registration:
// the control panel prints the sheet of codes, a QR reader of its own (zbarimg) reads them from
// the page image, and each address read joins its table in headless chromium
// (tests/tables/check_pages.py).
#include "BrowserScript.h"
#include "PhonesPanelFixture.h"
#include "PdfOutput.h"

#include "core/AppContext.h"
#include "tables/TableStore.h"
#include "wireless/ScorerDatabase.h"
#include "wireless/ScorerFamilies.h"
#include "wireless/frmBPControlPanel.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QUrlQuery>

namespace {
constexpr int kTables = 3;
constexpr int kMostCheckingMs = 3 * 60 * 1000;

// Gives the program's output as its lines that are not empty. A program that does not start gives
// an empty list and no failure here, so callers check what they get.
QStringList run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput())
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

class TablePagesBrowserTest : public PhonesPanelFixture {};

TEST_F(TablePagesBrowserTest, EachTableJoinsByTheAddressItsPrintedQrCodeCarries) {
    if (!QFile::exists(QStringLiteral("/usr/bin/chromium"))) {
        GTEST_SKIP() << "no chromium on this machine";
    }
    enableFamilies({SmartphoneDb});
    const qint64 event = namedMitchell(QStringLiteral("Phones"), kTables,
                                       {{QStringLiteral("Bridgepad_file_no"), 0}});
    const QString base = startPhones(event);
    ASSERT_FALSE(base.isEmpty());
    frmBPControlPanel* panel = frmBPControlPanel::Loaded();
    ASSERT_NE(panel, nullptr);
    // The sheet of codes, printed from the panel and read back from its page image.
    const QString pdf = tempPath(QStringLiteral("codes.pdf"));
    // The print dialog's answer is set up before the trigger that brings the dialog. The action
    // must be enabled, since triggering a disabled one does nothing.
    AnswerPrintDialogWithPdf(ui, pdf);
    ASSERT_TRUE(panel->mnuPhoneTableCodes->isEnabled());
    panel->mnuPhoneTableCodes->trigger();
    ASSERT_TRUE(ui.unexpected().isEmpty()) << ui.unexpected().join(QLatin1Char('\n')).toStdString();
    // pdftoppm takes page as a prefix and adds the page number, which gives the page-1.png read
    // next. Only that page is read, so all the codes must be on it.
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"), pdf,
         tempPath(QStringLiteral("page"))});
    // With --raw, zbarimg prints the bare content of each code on a line of its own, so three
    // tables give three lines.
    const QStringList read = run(
        QStringLiteral("zbarimg"),
        {QStringLiteral("--raw"), QStringLiteral("-q"), tempPath(QStringLiteral("page-1.png"))});
    ASSERT_EQ(read.size(), kTables) << read.join(QLatin1Char(' ')).toStdString();
    const int section = GetWlSectionId(event);
    const auto codes = ReadTableCodes(WlFilePath(SmartphoneDb, gWlDatabaseSuffix));
    // Keyed by table, so two codes for one table would leave fewer than three entries and fail the
    // size check after the loop.
    std::map<int, QString> joins;
    for (const QString& join : read) {
        const QUrl url(join);
        const QUrlQuery query(url);
        // Without its query the address must be the one the server gave. The query names the
        // section by its letter, while the codes and the plan use the section's number.
        EXPECT_EQ(url.adjusted(QUrl::RemoveQuery).toString(), base);
        EXPECT_EQ(query.queryItemValue(QStringLiteral("s")), QStringLiteral("A"));
        // A missing or unreadable table number becomes 0, which has no code in the scorer file.
        const int table = query.queryItemValue(QStringLiteral("t")).toInt();
        EXPECT_EQ(query.queryItemValue(QStringLiteral("c")), codes.at({section, table}))
            << join.toStdString();
        joins[table] = join;
    }
    ASSERT_EQ(joins.size(), size_t(kTables));

    QJsonArray tables;
    for (const auto& [table, join] : joins) {
        // The script gets the address just as it was read from the print, so the browser joins by
        // what a phone would scan.
        tables.append(QJsonObject{{"section", section}, {"table", table}, {"join", join}});
    }
    const QJsonObject plan{{"base", base}, {"axe", VS_AXE_SCRIPT}, {"tables", tables}};
    const QString planFile = tempPath(QStringLiteral("pages.json"));
    writeText(planFile, QString::fromUtf8(QJsonDocument(plan).toJson()));
    const BrowserScriptRun run =
        RunBrowserScript(QStringLiteral("check_pages.py"), planFile, kMostCheckingMs);
    // A run cut off by the time limit is told apart from one that ended with errors, whose text is
    // shown below.
    ASSERT_TRUE(run.finished) << "the browser did not finish";
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
}
}  // namespace
