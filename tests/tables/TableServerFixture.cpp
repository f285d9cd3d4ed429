/*
 * Gives each test a fresh scorer file in a temporary folder and opens it twice: through the store
 * under test, and through a separate named SQLite connection with which the tests look at what was
 * written. SetUp must succeed before the helpers that read or change the file are used. The
 * vulnerability rule stands apart and needs no file.
 */
#include "TableServerFixture.h"

#include "game/GameTables.h"

#include <QDir>
#include <QSqlQuery>

namespace {
const QString kConnection = QStringLiteral("table-server-test");
}  // namespace

bool LawsVulnerable(int board, const QString& declarer)
{
    // Indexed from board 1, so boards must be 1 or more: board 18 gives (18 - 1) % 16 = 1, "NS",
    // vulnerable for N or S but not for E or W.
    static const char* cycle[16] = {"None", "NS",  "EW",   "All", "NS",  "EW",   "All", "None",
                                    "EW",   "All", "None", "NS",  "All", "None", "NS",  "EW"};
    const QString vul = QLatin1String(cycle[(board - 1) % 16]);
    const bool ns = declarer == QLatin1String("N") || declarer == QLatin1String("S");
    // Any declarer other than N or S counts as East/West, an empty one too.
    return vul == QLatin1String("All") || vul == (ns ? QLatin1String("NS") : QLatin1String("EW"));
}

void TableServerFixture::SetUp()
{
    BuildGameTables();  // as the server does when it starts
    ASSERT_TRUE(m_dir.isValid());
    // The lock file's path lies in this folder, so it is made before the store opens.
    ASSERT_TRUE(QDir().mkpath(dataFolder()));
    QString why;
    ASSERT_TRUE(MakePhoneScorerFile(scorerFile(), QStringLiteral(VS_WIRELESS_DDL), kSession, why))
        << why.toStdString();
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
    m_db.setDatabaseName(scorerFile());
    ASSERT_TRUE(m_db.open());
    ASSERT_TRUE(store.open(scorerFile(), lockFile(), why)) << why.toStdString();
    ASSERT_TRUE(store.ensureCodes());
}

void TableServerFixture::TearDown()
{
    m_db.close();
    // Qt wants no QSqlDatabase still holding the connection when it is removed; the name is used
    // again by the next test.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(kConnection);
}

RoundSeat TableServerFixture::seatOf(int table, int round)
{
    return PhoneSeatOf(kSession, table, round);
}

QString TableServerFixture::codeOf(int table) const
{
    // Read anew from the file at each call; a table with no entry gives an empty code.
    return ReadTableCodes(scorerFile())[{sectionId, table}];
}

QJsonObject TableServerFixture::resultBody(int table, const QString& id, int round, int board,
                                           int level, const QString& strain,
                                           const QString& doubling, const QString& declarer,
                                           int tricks, const QString& lead) const
{
    return {{QStringLiteral("s"), sectionId},   {QStringLiteral("t"), table},
            {QStringLiteral("c"), codeOf(table)}, {QStringLiteral("id"), id},
            {QStringLiteral("round"), round},   {QStringLiteral("board"), board},
            {QStringLiteral("level"), level},   {QStringLiteral("strain"), strain},
            {QStringLiteral("dbl"), doubling},  {QStringLiteral("declarer"), declarer},
            {QStringLiteral("tricks"), tricks}, {QStringLiteral("lead"), level ? lead : QString()}};
}

QVariant TableServerFixture::scalar(const QString& sql, const QVariantList& values) const
{
    QSqlQuery query(m_db);
    query.prepare(sql);
    for (const QVariant& value : values) {
        query.addBindValue(value);
    }
    // A failed query and one without rows both give an invalid QVariant, which toInt() turns into
    // 0.
    return query.exec() && query.next() ? query.value(0) : QVariant();
}

QString TableServerFixture::fingerprint() const
{
    // A seat whose Number is null or empty is not counted as filled.
    return QStringLiteral("%1 received, %2 travellers, %3 seats filled")
        .arg(scalar(QStringLiteral("select count(*) from ReceivedData")).toInt())
        .arg(scalar(QStringLiteral("select count(*) from Travellers")).toInt())
        .arg(scalar(QStringLiteral("select count(*) from PlayerNumbers where [Number]<>''")).toInt());
}

void TableServerFixture::showHandRecords(const QString& file, bool view) {
    QSqlQuery query(m_db);
    // No where clause: every section gets the same file.
    query.prepare(QStringLiteral("update [Section] set HandRecordFilePath = ?"));
    query.addBindValue(file);
    ASSERT_TRUE(query.exec());
    ASSERT_TRUE(
        query.exec(QStringLiteral("update Settings set BM2ViewHandRecord = %1").arg(view ? 1 : 0)));
}
