// The base of the national member services tests: a club of the English body with its number,
// and the loopback stand-in of the member service, started on first use and trusted.
#pragma once

#include "LoopbackHttpsServer.h"
#include "NamesFixture.h"
#include "national/MemberData.h"

#include <memory>

class NationalFixture : public NamesFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    void setClubNumber(const QString& number);
    // Stores the member-area password as the program does, so that no prompt comes.
    void storePassword(const QString& password);
    LoopbackHttpsServer& service();
    // The reply of the stand-in to every request under "/members/api-3.1/" + resourcePrefix.
    void answerService(const QByteArray& method, const QByteArray& resourcePrefix,
                       const QByteArray& xml, int status = 200);
    // The requests the stand-in received under the service's base path.
    QList<LoopbackHttpsServer::Request> serviceRequests() const;
    // Everything the program may leave behind: the database files, the log, the settings and
    // the reply file, for a test that a secret appears nowhere.
    QByteArray everythingWritten() const;

    // The body's lists as the member-data loaders leave them, for the lookup and the check.
    void useMemberList(std::vector<MemberRecord> members, std::vector<CodeNamePair> counties);

    std::unique_ptr<LoopbackHttpsServer> m_service;
    std::vector<MemberRecord> m_members;
    std::vector<CodeNamePair> m_counties;
};

MemberRecord Member(const QString& number, const QString& first, const QString& sur,
                    const QString& county = QStringLiteral("KEN"), const QString& town = QString(),
                    int rankCode = 0);

inline const QByteArray kServiceBase = "/members/api-3.1/";
