// The tables joined by their printed QR codes, the hand records on the phones and the director's
// page, in headless chromium through the program's own start-up registration: the control panel
// prints the codes, a QR reader of its own (zbarimg) reads them from the page image, and each
// address read joins its table (tests/tables/check_pages.py).
#include "OneSuitDeals.h"
#include "PanelFixture.h"
#include "PdfOutput.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/ProcessHelpers.h"
#include "core/TravellerReaders.h"
#include "platform/Settings.h"
#include "support/ProgramRegistration.h"
#include "support/WaitFor.h"
#include "tables/TableStore.h"
#include "wireless/ScorerDatabase.h"
#include "wireless/ScorerFamilies.h"
#include "wireless/WlSession.h"
#include "wireless/frmBPControlPanel.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QUrlQuery>
#include <memory>

namespace {
constexpr int kTables = 3;
constexpr int kMostCheckingMs = 3 * 60 * 1000;
const QString kDirectorCode = QStringLiteral("Slam-2026");
const QString kSuitSymbols = QStringLiteral("\u2660\u2665\u2666\u2663");

// The event's hand records: on board b each hand holds one whole suit, turned by b.
QString oneSuitFile(int boards) {
    QString text;
    for (int board = 1; board <= boards; ++board) {
        text += QStringLiteral(
                    "[Board \"%1\"]\r\n[Deal \"N:%2\"]\r\n[DoubleDummyTricks \"%3\"]\r\n\r\n")
                    .arg(board)
                    .arg(OneSuitHands(board).join(QLatin1Char(' ')), OneSuitTricksText(board));
    }
    return text;
}

QStringList run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput())
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

class TablePagesBrowserTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        SetProgramEndForTesting([] {});
        registration = std::make_unique<ProgramRegistration>();
        AppSettings::setValue(QStringLiteral("Wireless"), QStringLiteral("TableServerAddress"),
                              QStringLiteral("127.0.0.1"));
        AppSettings::setValue(QStringLiteral("Wireless"), QStringLiteral("TableServerPort"), 0);
    }
    void TearDown() override {
        KillProcessByName(GetScorerFamily(SmartphoneDb).program);
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            windows.emplace_back(window);
        }
        for (const QPointer<QWidget>& window : windows) {
            delete window.data();
        }
        registration.reset();
        SetProgramEndForTesting({});
        PanelFixture::TearDown();
    }
    std::unique_ptr<ProgramRegistration> registration;
};

TEST_F(TablePagesBrowserTest, TablesJoinByTheirPrintedCodesAndSeeTheirHandsAndTheDirectorSeesAll) {
    if (!QFile::exists(QStringLiteral("/usr/bin/chromium"))) {
        GTEST_SKIP() << "no chromium on this machine";
    }
    enableFamilies({SmartphoneDb});
    const QString hands = tempPath(QStringLiteral("hands.pbn"));
    writeText(hands, oneSuitFile(2 * kTables));
    const qint64 event = namedMitchell(QStringLiteral("Phones"), kTables,
                                       {{QStringLiteral("Bridgepad_file_no"), 0},
                                        {QStringLiteral("View_hand_records"), 1},
                                        {QStringLiteral("Hand_records_file"), hands}});
    ASSERT_TRUE(QDir().mkpath(WlProgramFolder(SmartphoneDb)));
    QFile::remove(WlProgramPath(SmartphoneDb));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VS_TABLE_SERVER), WlProgramPath(SmartphoneDb)));
    gCurrentEventKey = event;
    ui.answerMessage(MsgResult::Yes, QStringLiteral("Start wireless scoring?"));
    StartWlScoring(event);
    frmBPControlPanel* panel = frmBPControlPanel::Loaded();
    ASSERT_NE(panel, nullptr);
    const QString addressFile =
        GetSmartphoneServerFolder() + QStringLiteral("velloscribe-tables.address");
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(addressFile); }));
    QFile address(addressFile);
    ASSERT_TRUE(address.open(QIODevice::ReadOnly));
    const QString base = QString::fromUtf8(address.readAll()).trimmed();
    ui.answerInput(kDirectorCode);
    panel->mnuDirectorCode->trigger();

    // The sheet of codes, printed from the panel and read back from its page image.
    const QString pdf = tempPath(QStringLiteral("codes.pdf"));
    AnswerPrintDialogWithPdf(ui, pdf);
    ASSERT_TRUE(panel->mnuPhoneTableCodes->isEnabled());
    panel->mnuPhoneTableCodes->trigger();
    ASSERT_TRUE(ui.unexpected().isEmpty()) << ui.unexpected().join('\n').toStdString();
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"), pdf,
         tempPath(QStringLiteral("page"))});
    const QStringList read = run(
        QStringLiteral("zbarimg"),
        {QStringLiteral("--raw"), QStringLiteral("-q"), tempPath(QStringLiteral("page-1.png"))});
    ASSERT_EQ(read.size(), kTables) << read.join(' ').toStdString();
    const int section = GetWlSectionId(event);
    const auto codes = ReadTableCodes(WlFilePath(SmartphoneDb, gWlDatabaseSuffix));
    std::map<int, QString> joins;
    for (const QString& join : read) {
        const QUrl url(join);
        const QUrlQuery query(url);
        EXPECT_EQ(url.adjusted(QUrl::RemoveQuery).toString(), base);
        EXPECT_EQ(query.queryItemValue(QStringLiteral("s")), QStringLiteral("A"));
        const int table = query.queryItemValue(QStringLiteral("t")).toInt();
        EXPECT_EQ(query.queryItemValue(QStringLiteral("c")), codes.at({section, table}))
            << join.toStdString();
        joins[table] = join;
    }
    ASSERT_EQ(joins.size(), size_t(kTables));

    // Table 1 plays its first round (both boards passed out); table 2 sends a board its pairs
    // do not play, which the poll refuses.
    QJsonArray played;
    auto lines = DbSelect(QStringLiteral("select Board_no from tblTravellers where Event_Key=? "
                                         "and Table_no=1 and Round_no=1 order by Board_no"),
                          ScoreDb, {event});
    while (lines && lines->next()) {
        played.append(QJsonObject{
            {"round", 1}, {"board", lines->value(0).toInt()}, {"level", 0}, {"ns", 0}, {"ew", 0}});
    }
    ASSERT_EQ(played.size(), 2);
    receive(SmartphoneDb, section, 2, 1, 99, 2, 1, QStringLiteral("4S"), QStringLiteral("="),
            QStringLiteral("N"));
    panel->timRetrieveTimer();

    const int board = played[0][QStringLiteral("board")].toInt();
    QJsonObject handsShown;
    const QStringList held = OneSuitHands(board);
    for (int seat = 0; seat < 4; ++seat) {
        const int suit = (seat + board) % 4;
        handsShown[QString(QLatin1Char("NESW"[seat]))] =
            QString(kSuitSymbols[suit]) + QStringLiteral(" AKQJ1098765432");
        ASSERT_EQ(held[seat].split('.')[suit], QStringLiteral("AKQJT98765432"));
    }
    QString northTricks = QStringLiteral("North");
    for (const char* strain : {"NT", "S", "H", "D", "C"}) {
        northTricks += QLatin1Char(' ') + QString::number(OneSuitTricks(board, QLatin1Char('N'),
                                                                        QLatin1String(strain)));
    }
    int unplayed = 1;
    while (unplayed == board || unplayed == played[1][QStringLiteral("board")].toInt()) {
        ++unplayed;
    }
    QJsonArray tables;
    for (int table = 1; table <= kTables; ++table) {
        tables.append(QJsonObject{{"section", section},
                                  {"table", table},
                                  {"code", codes.at({section, table})},
                                  {"join", joins[table]},
                                  {"boards", QJsonArray{}}});
    }
    const QString shots = qEnvironmentVariable("VS_TABLE_SHOTS", tempPath(QString()));
    const QJsonObject plan{
        {"base", base},
        {"axe", VS_AXE_SCRIPT},
        {"tables", tables},
        {"played", played},
        {"hands", handsShown},
        {"tricks", northTricks},
        {"unplayed", unplayed},
        {"director", kDirectorCode},
        {"late", QStringLiteral("Running late: table 2, 3")},
        {"refused", QStringLiteral("no traveller line of these pairs on this board")},
        {"shots", shots}};
    const QString planFile = tempPath(QStringLiteral("pages.json"));
    writeText(planFile, QString::fromUtf8(QJsonDocument(plan).toJson()));
    QProcess checker;
    checker.start(QStringLiteral(VS_SYSTEM_PYTHON3),
                  {QStringLiteral(VS_TABLES_TEST_DIR "/check_pages.py"), planFile});
    if (!checker.waitForFinished(kMostCheckingMs)) {
        checker.kill();
        checker.waitForFinished();
        FAIL() << "the browser did not finish";
    }
    EXPECT_EQ(checker.exitCode(), 0) << checker.readAllStandardError().toStdString();
}
}  // namespace
