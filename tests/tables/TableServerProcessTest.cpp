// The table server as the control panel starts it: its own program on the scorer file, spoken
// to over HTTP. Killed outright and started again, it keeps every result it acknowledged, and
// what it refuses over the wire leaves it running and the file unchanged.
#include "TableServerFixture.h"

#include "support/WaitFor.h"

#include <httplib.h>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QUrl>

namespace {
class TableServerProcessTest : public TableServerFixture {
protected:
    void TearDown() override {
        server.kill();
        server.waitForFinished();
        TableServerFixture::TearDown();
    }
    QString addressFile() const {
        return dataFolder() + QStringLiteral("velloscribe-tables.address");
    }
    // Starts the server as the control panel does and waits until it listens.
    void start() {
        QFile::remove(addressFile());
        server.start(QStringLiteral(VS_TABLE_SERVER),
                     {QStringLiteral("/f:[%1]").arg(scorerFile()), QStringLiteral("--data"), dataFolder(),
                      QStringLiteral("--lock"), lockFile(), QStringLiteral("--listen"),
                      QStringLiteral("127.0.0.1"), QStringLiteral("--port"), QStringLiteral("0")});
        ASSERT_TRUE(server.waitForStarted());
        ASSERT_TRUE(WaitFor([&] { return QFile::exists(addressFile()); }))
            << server.readAllStandardError().toStdString();
        QFile file(addressFile());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        port = QUrl(QString::fromUtf8(file.readAll()).trimmed()).port();
        ASSERT_GT(port, 0);
    }
    int postResult(const QJsonObject& body, QJsonObject* answer = nullptr) {
        httplib::Client client("127.0.0.1", port);
        const auto reply = client.Post(
            "/api/result", QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString(),
            "application/json");
        if (reply && answer) {
            *answer = QJsonDocument::fromJson(QByteArray::fromStdString(reply->body)).object();
        }
        return reply ? reply->status : 0;
    }
    QJsonObject state(int table) {
        httplib::Client client("127.0.0.1", port);
        const std::string path = QStringLiteral("/api/table?s=%1&t=%2&c=%3")
                                     .arg(sectionId)
                                     .arg(table)
                                     .arg(codeOf(table))
                                     .toStdString();
        const auto reply = client.Get(path.c_str());
        return reply && reply->status == 200
                   ? QJsonDocument::fromJson(QByteArray::fromStdString(reply->body)).object()
                   : QJsonObject();
    }

    QProcess server;
    int port = 0;
};

TEST_F(TableServerProcessTest, AcknowledgedResultsOutliveAKillAndASecondSendIsStoredOnce) {
    start();
    const QJsonObject first = resultBody(1, QStringLiteral("phone-one-0001"), 1, seatOf(1, 1).low,
                                         4, QStringLiteral("H"), {}, QStringLiteral("S"), 10);
    const QJsonObject second =
        resultBody(2, QStringLiteral("phone-two-0001"), 1, seatOf(2, 1).low, 2,
                   QStringLiteral("NT"), QStringLiteral("x"), QStringLiteral("W"), 7);
    QJsonObject acknowledged;
    ASSERT_EQ(postResult(first, &acknowledged), 200);
    ASSERT_EQ(postResult(second), 200);

    server.kill();  // SIGKILL: no chance to tidy up
    ASSERT_TRUE(HasEnded(server));
    start();
    const QJsonArray kept = state(1).value(QStringLiteral("results")).toArray();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0], acknowledged.value(QStringLiteral("stored")));
    // The phones send again what they never heard acknowledged: nothing is stored twice.
    EXPECT_EQ(postResult(first), 200);
    EXPECT_EQ(postResult(second), 200);
    EXPECT_EQ(fingerprint(), QStringLiteral("2 received, 2 travellers, 0 seats filled"));
    EXPECT_EQ(scalar(QStringLiteral("pragma integrity_check")).toString(), QStringLiteral("ok"));
}

TEST_F(TableServerProcessTest, RefusalsOverTheWireLeaveTheServerRunningAndLogNoCode) {
    start();
    httplib::Client client("127.0.0.1", port);
    const auto huge = client.Post("/api/result", std::string(64 * 1024, '{'), "application/json");
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->status, 413);
    const auto page = client.Get("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->get_header_value("Content-Security-Policy").find("default-src 'self'"),
              std::string::npos);
    EXPECT_EQ(page->get_header_value("Referrer-Policy"), "no-referrer");
    const auto file = client.Get("/..%2f..%2fetc%2fpasswd");
    ASSERT_TRUE(file);
    EXPECT_NE(file->status, 200);
    QJsonObject wrong = resultBody(1, QStringLiteral("phone-one-0002"), 1, seatOf(1, 1).low, 1,
                                   QStringLiteral("C"), {}, QStringLiteral("N"), 7);
    wrong[QStringLiteral("c")] = codeOf(2);
    EXPECT_EQ(postResult(wrong), 403);
    EXPECT_EQ(postResult(resultBody(1, QStringLiteral("phone-one-0003"), 1, seatOf(1, 1).low, 1,
                                    QStringLiteral("C"), {}, QStringLiteral("N"), 7)),
              200);
    EXPECT_EQ(fingerprint(), QStringLiteral("1 received, 1 travellers, 0 seats filled"));

    QFile log(dataFolder() + QStringLiteral("velloscribe-tables.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("stored section %1 table 1").arg(sectionId)))
        << text.toStdString();
    for (const auto& [table, code] : ReadTableCodes(scorerFile())) {
        EXPECT_FALSE(text.contains(code)) << "the log shows table " << table.second << "'s code";
    }
}
}  // namespace
