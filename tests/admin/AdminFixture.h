// The base of the administration tests: the program's world with scored events at hand, the
// member service's stand-in on loopback serving the session list and the member list, and
// helpers that seed listed events and read the administration window's grid.
#pragma once

#include "../nationalfiles/NationalFileFixture.h"
#include "LoopbackHttpsServer.h"
#include "platform/ListGrid.h"

#include <QDate>
#include <memory>

class AdminFixture : public NationalFileFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The stand-in, started and trusted, with the club's member-area password stored.
    LoopbackHttpsServer& service();
    void answerService(const QByteArray& resourcePrefix, const QByteArray& xml, int status = 200);
    QList<QByteArray> serviceTargets() const;

    // An event of the club dated days before today with the given columns.
    qint64 listedEvent(const QString& description, int daysAgo, const ColumnValues& extra = {});
    void addPairRows(qint64 event, int pairs, int masterPoints = 0);
    // The row of the grid holding the event; 0 when it is not listed.
    static int rowOf(const ListGrid& grid, qint64 eventKey);
    static QColor cellColour(const ListGrid& grid, int row, int col);
    static QByteArray readFile(const QString& path);

    std::unique_ptr<LoopbackHttpsServer> m_service;
};

// A session element of the body's reply.
QByteArray SessionXml(const QString& id, const QDate& date, const QString& description,
                      int players = 24, const QString& rate = QStringLiteral("02"),
                      const QString& invoice = QStringLiteral("INV1"),
                      const QString& ngs = QStringLiteral("Y"));
QByteArray SessionReply(const QList<QByteArray>& sessions);
