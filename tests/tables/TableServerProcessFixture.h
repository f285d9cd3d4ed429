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
    // Runs one of the browser scripts beside this file on the plan, written to a file of the
    // given name: empty when it passed, else why not. The script's every wait has its own limit;
    // this one is in case the browser stops.
    QString runBrowserScript(const char* script, const QJsonObject& plan, const QString& name) {
        const QString planFile = m_dir.filePath(name);
        QFile written(planFile);
        if (!written.open(QIODevice::WriteOnly)) {
            return QStringLiteral("cannot write ") + planFile;
        }
        written.write(QJsonDocument(plan).toJson());
        written.close();
        QProcess checker;
        checker.start(QStringLiteral(VS_SYSTEM_PYTHON3),
                      {QStringLiteral(VS_TABLES_TEST_DIR "/") + QLatin1String(script), planFile});
        if (!checker.waitForFinished(3 * 60 * 1000)) {
            checker.kill();
            checker.waitForFinished();
            return QStringLiteral("the browser did not finish");
        }
        return checker.exitCode() == 0 ? QString()
                                       : QString::fromUtf8(checker.readAllStandardError());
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
