/*
 * Gives each test a club with a union and a number, and on demand a loopback member service and
 * ready-made member lists. The server is created by the first call to service(), which
 * answerService() goes through, while reading the requests never starts it. The lists, hooks and
 * password live in globals that outlast a test, so they are cleared in set-up or tear-down.
 */
#include "NationalFixture.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/ErrorLog.h"
#include "national/MemberData.h"
#include "national/MemberServiceClient.h"
#include "national/NationalRegistration.h"
#include "national/StoredPasswords.h"
#include "national/UnionLists.h"
#include "platform/Settings.h"
#include "support/ProgramRegistration.h"

#include <QFile>

void NationalFixture::SetUp() {
    NamesFixture::SetUp();
    setUnion(QStringLiteral("EBU"), true);
    setClubNumber(QStringLiteral("123"));
    gEbuPassword.clear();
}

void NationalFixture::TearDown() {
    gUnionMembers.clear();
    gCountyNames.clear();
    gUnionClubs.clear();
    gEbuClubs.clear();
    gUnionFilesLoaded = false;
    ClearProgramHooks();
    // The server was given the path of the base fixture's folder, so it is stopped before the
    // base's own tear-down runs.
    m_service.reset();
    NamesFixture::TearDown();
}

void NationalFixture::setClubNumber(const QString& number) {
    // A failed ASSERT returns from this helper only, and the calling test carries on. It also
    // needs a function returning void.
    ASSERT_TRUE(UpdateClub({{QStringLiteral("Club_union_id"), number}}, gCurrentClubKey));
}

void NationalFixture::storePassword(const QString& password) {
    StoreProtectedClubValue(QStringLiteral("EBU_password"), password);
}

LoopbackHttpsServer& NationalFixture::service() {
    // The settings are written just once, with the server, so a test may change the host or
    // certificate later without a further call undoing it.
    if (!m_service) {
        m_service = std::make_unique<LoopbackHttpsServer>(m_dir.path());
        EXPECT_TRUE(m_service->isRunning());
        AppSettings::setValue(QStringLiteral("Network"), QStringLiteral("CaFile"),
                              m_service->certificatePath());
        AppSettings::setValue(QStringLiteral("Network"), QStringLiteral("MemberServiceHost"),
                              QStringLiteral("127.0.0.1:%1").arg(m_service->port()));
    }
    return *m_service;
}

void NationalFixture::answerService(const QByteArray& method, const QByteArray& resourcePrefix,
                                    const QByteArray& xml, int status) {
    LoopbackHttpsServer::Reply reply;
    reply.status = status;
    reply.body = xml;
    // Sent for every body, HTML and plain text included, so the tests show that the client judges
    // a reply by its content.
    reply.contentType = "application/xml";
    service().route(method, kServiceBase + resourcePrefix, reply);
}

QList<LoopbackHttpsServer::Request> NationalFixture::serviceRequests() const {
    // With no server started there can be no requests, so the list is empty.
    return m_service ? m_service->parsedRequests() : QList<LoopbackHttpsServer::Request>();
}

QByteArray NationalFixture::everythingWritten() const {
    QByteArray all;
    // SQLite keeps recent writes in the "-wal" file until they are moved to the main one, so both
    // are read. A file that does not exist is passed over.
    for (const QString& path :
         {ScoreDatabasePath(), ScoreDatabasePath() + QStringLiteral("-wal"), LogFilePath(),
          m_dir.filePath(QStringLiteral("settings.ini")), MemberReplyFilePath()}) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            all += file.readAll();
        }
    }
    return all;
}

void NationalFixture::useMemberList(std::vector<MemberRecord> members,
                                    std::vector<CodeNamePair> counties) {
    m_members = std::move(members);
    m_counties = std::move(counties);
    // The lists as the loaders leave them, reached through the program's own registration.
    RegisterNationalServices();
    // The globals get copies, so the fixture's own lists stay available to the test.
    gUnionMembers = m_members;
    gCountyNames = m_counties;
    gUnionFilesLoaded = true;
}

MemberRecord Member(const QString& number, const QString& first, const QString& sur,
                    const QString& county, const QString& town, int rankCode) {
    MemberRecord member;
    member.number = number;
    member.firstname = first;
    member.surname = sur;
    member.countyCode = county;
    member.town = town;
    member.rankCode = rankCode;
    return member;
}
