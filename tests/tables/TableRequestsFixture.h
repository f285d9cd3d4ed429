// The table server's answers to requests as a phone sends them, on the fixture's scorer file.
#pragma once

#include "TableServerFixture.h"
#include "tables/TableRequests.h"

#include <QJsonDocument>

// Builds table requests by hand and passes them to the handler in process, with no network
// between: get and post fill in the parts of a request, and reply unpacks the JSON object of an
// answer.
class TableRequestsTest : public TableServerFixture {
protected:
    TableReply get(const QString& path, const std::map<QString, QString>& query = {}) {
        return requests.handle({QStringLiteral("GET"), path, query, {}, kPhone});
    }
    TableReply post(const QString& path, const QJsonObject& body) {
        return postRaw(path, QJsonDocument(body).toJson(QJsonDocument::Compact));
    }
    TableReply postRaw(const QString& path, const QByteArray& body,
                       const QString& method = QStringLiteral("POST")) {
        return requests.handle({method, path, {}, body, kPhone});
    }
    static QJsonObject reply(const TableReply& r) {
        return QJsonDocument::fromJson(r.body).object();
    }
    std::map<QString, QString> tableQuery(int table, const QString& code) {
        return {{QStringLiteral("s"), QString::number(sectionId)},
                {QStringLiteral("t"), QString::number(table)},
                {QStringLiteral("c"), code}};
    }

    const QString kPhone = QStringLiteral("192.168.1.23");
    qint64 clock = 0;
    // The clock stays at 0, so spent tokens do not come back; the burst of a million is what keeps
    // tests from being held up.
    RateLimiter limiter{1000000, 1, 16, [this] { return clock; }};
    CodeGuesses guesses{{1000000, 1}, {1000000, 1}, [this] { return clock; }};
    // Declared after limiter and guesses, because members are built in the order of their
    // declaration.
    TableRequests requests{store, limiter, guesses, dataFolder()};
    const QString kDirectorCode = QStringLiteral("Tourney-58");
};
