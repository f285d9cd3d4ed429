// The table server's own program started as the control panel starts it, on the fixture's
// scorer file, and spoken to over HTTP on loopback.
#pragma once

#include "TableServerFixture.h"

#include "support/WaitFor.h"

#include <httplib.h>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QUrl>

// A result posted as a phone posts it; 0 when no answer came.
inline int postResultTo(int port, const QJsonObject& body, QJsonObject* answer = nullptr) {
    httplib::Client client("127.0.0.1", port);
    const auto reply =
        client.Post("/api/result", QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString(),
                    "application/json");
    if (reply && answer) {
        *answer = QJsonDocument::fromJson(QByteArray::fromStdString(reply->body)).object();
    }
    return reply ? reply->status : 0;
}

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
    // The server's command line as the control panel gives it.
    QStringList arguments(const QString& address) const {
        return {QStringLiteral("/f:[%1]").arg(scorerFile()), QStringLiteral("--data"), dataFolder(),
                QStringLiteral("--lock"), lockFile(), QStringLiteral("--listen"), address,
                QStringLiteral("--port"), QStringLiteral("0")};
    }
    // Starts the server as the control panel does and waits until it listens.
    void start() {
        QFile::remove(addressFile());
        server.start(QStringLiteral(VS_TABLE_SERVER), arguments(QStringLiteral("127.0.0.1")));
        ASSERT_TRUE(server.waitForStarted());
        ASSERT_TRUE(WaitFor([&] { return QFile::exists(addressFile()); }))
            << server.readAllStandardError().toStdString();
        QFile file(addressFile());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        port = QUrl(QString::fromUtf8(file.readAll()).trimmed()).port();
        ASSERT_GT(port, 0);
    }
    int postResult(const QJsonObject& body, QJsonObject* answer = nullptr) {
        return postResultTo(port, body, answer);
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
