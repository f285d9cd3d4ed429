/*
 * Prepares what the administration tests share: the union set to EBU, a stored password, seeded
 * events and a loopback HTTPS server standing in for the member service. The server starts on the
 * first call of service(), which also writes the settings that point the program at it.
 * answerService() goes through service(), so registering a reply is enough to start it, while
 * serviceTargets() only reads what was asked. The two free functions at the end build XML bodies
 * that a test can hand to answerService().
 */
#include "AdminFixture.h"

#include "admin/AdminGrid.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Database.h"
#include "national/StoredPasswords.h"
#include "platform/Settings.h"

#include <QFile>

void AdminFixture::SetUp() {
    NationalFileFixture::SetUp();
    setUnion(QStringLiteral("EBU"), true);
    // This global outlives a single test, so a password left by an earlier test in the same
    // process is dropped before the stored one is set.
    gEbuPassword.clear();
    StoreProtectedClubValue(QStringLiteral("EBU_password"), QStringLiteral("pw"));
}

void AdminFixture::TearDown() {
    // The server works in m_dir, so it goes before the base tears down. Left alone, the member
    // would live until the fixture object itself is destroyed, after TearDown.
    m_service.reset();
    NationalFileFixture::TearDown();
}

LoopbackHttpsServer& AdminFixture::service() {
    if (!m_service) {
        m_service = std::make_unique<LoopbackHttpsServer>(m_dir.path());
        EXPECT_TRUE(m_service->isRunning());
        AppSettings::setValue(QStringLiteral("Network"), QStringLiteral("CaFile"),
                              m_service->certificatePath());
        // The port is known only once the server runs, so the address is written here and not in
        // SetUp.
        AppSettings::setValue(QStringLiteral("Network"), QStringLiteral("MemberServiceHost"),
                              QStringLiteral("127.0.0.1:%1").arg(m_service->port()));
        AppSettings::setValue(QStringLiteral("Network"), QStringLiteral("MemberServiceTimeout"), 5);
    }
    return *m_service;
}

void AdminFixture::answerService(const QByteArray& resourcePrefix, const QByteArray& xml,
                                 int status) {
    LoopbackHttpsServer::Reply reply;
    reply.status = status;
    reply.body = xml;
    reply.contentType = "application/xml";
    service().route("GET", "/members/api-3.1/" + resourcePrefix, reply);
}

QList<QByteArray> AdminFixture::serviceTargets() const {
    QList<QByteArray> targets;
    // A test that never called service() gets an empty list; asking for the targets does not start
    // the server.
    if (m_service) {
        for (const auto& request : m_service->parsedRequests()) {
            targets << request.target;
        }
    }
    return targets;
}

qint64 AdminFixture::listedEvent(const QString& description, int daysAgo,
                                 const ColumnValues& extra) {
    // The date counts back from Today(), so with the clock at 30 January a daysAgo of 2 gives the
    // 28th.
    return seedEvent(mergedColumns(
        {{QStringLiteral("Description"), description},
         {QStringLiteral("Event_Date"), Today().addDays(-daysAgo).toString(Qt::ISODate)},
         {QStringLiteral("Event_qual"), QStringLiteral("Pairs")},
         {QStringLiteral("P2P_charge_rate"), 1},
         {QStringLiteral("Data_changed"), 0}},
        extra));
}

void AdminFixture::addPairRows(qint64 event, int pairs, int masterPoints) {
    for (int pair = 1; pair <= pairs; ++pair) {
        // A failed ASSERT returns from this helper only; the calling test runs on with fewer
        // pairs.
        ASSERT_TRUE(DbInsert(QStringLiteral("tblPlayers"),
                             {{QStringLiteral("Event_Key"), event},
                              {QStringLiteral("Pair_Number"), pair},
                              {QStringLiteral("First1"), QStringLiteral("A%1").arg(pair)},
                              {QStringLiteral("Sur1"), QStringLiteral("Player")},
                              {QStringLiteral("First2"), QStringLiteral("B%1").arg(pair)},
                              {QStringLiteral("Sur2"), QStringLiteral("Player")},
                              {QStringLiteral("Master_points"), masterPoints}},
                             ScoreDb));
    }
}

int AdminFixture::rowOf(const ListGrid& grid, qint64 eventKey) {
    // The search starts at row 1, which leaves 0 free to mean not listed. A row that carries the
    // key but has an empty first cell is passed over.
    for (int row = 1; row < grid.rows(); ++row) {
        if (grid.rowData(row) == eventKey && !grid.textMatrix(row, 0).isEmpty()) {
            return row;
        }
    }
    return 0;
}

QColor AdminFixture::cellColour(const ListGrid& grid, int row, int col) {
    return AdminCellColour(grid, row, col);
}

QByteArray AdminFixture::readFile(const QString& path) {
    QFile file(path);
    // A file that cannot be opened and an empty file both give an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray SessionXml(const QString& id, const QDate& date, const QString& description, int players,
                      const QString& rate, const QString& invoice, const QString& ngs) {
    // Only the description is escaped; the other values go in as they stand. The seven values are
    // filled in one pass, so a percent sign with a digit inside a description is not taken for a
    // placeholder. 7 January 2011 becomes 20110107T19:00:00.
    return QStringLiteral(
               "<Session><ID>%1</ID><Date>%2T19:00:00</Date><Description>%3</Description>"
               "<PlayerSessions>%4</PlayerSessions><P2PChargeRate>%5</P2PChargeRate>"
               "<Invoice>%6</Invoice><NGS>%7</NGS></Session>")
        .arg(id, date.toString(QStringLiteral("yyyyMMdd")), description.toHtmlEscaped(),
             QString::number(players), rate, invoice, ngs)
        .toUtf8();
}

QByteArray SessionReply(const QList<QByteArray>& sessions) {
    QByteArray xml = "<response>";
    for (const QByteArray& session : sessions) {
        xml += session;
    }
    return xml + "</response>";
}
