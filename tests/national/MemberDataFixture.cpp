/*
 * Sets up and clears the shared state of the national list tests, and moves list files in and out
 * of the reference folder. The base fixture comes up first and goes down last, around the service
 * registration and the clearing done here. serveList points the list hosts' settings at the
 * loopback server, so a reader that downloads meets the prepared reply.
 */
#include "MemberDataFixture.h"

#include "core/AppContext.h"
#include "national/ListDownloads.h"
#include "national/NationalRegistration.h"
#include "national/UnionFiles.h"
#include "national/UnionLists.h"
#include "platform/Settings.h"

#include <QDir>
#include <QFile>

void MemberDataFixture::SetUp() {
    NationalFixture::SetUp();
    RegisterNationalServices();
    QDir().mkpath(gReferenceFolder);
}

void MemberDataFixture::TearDown() {
    // These globals outlive a test; clubs or ranks left here would change what the next test
    // reads.
    gUnionMembers.clear();
    gCountyNames.clear();
    gRankCodes.clear();
    gEbuClubs.clear();
    gUnionClubs.clear();
    gSbuEventTypes.clear();
    gUnionFilesLoaded = false;
    NzbFtpGetFile() = {};
    NationalFixture::TearDown();
}

QString MemberDataFixture::writeReference(const QString& name, const QByteArray& bytes) const {
    const QString path = ReferenceCopyPath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

QByteArray MemberDataFixture::readReference(const QString& name) const {
    QFile file(ReferenceCopyPath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void MemberDataFixture::serveList(const QByteArray& path, const QByteArray& body, int status,
                                  int sentBytes) {
    const QString base = QStringLiteral("https://127.0.0.1:%1").arg(service().port());
    // The host name is the settings key and the loopback address its value, with the port of the
    // running server.
    for (const QString& host : {kEbuListsHost, kWbuListsHost, kSbuListsHost, kListDownloadHost}) {
        AppSettings::setValue(QStringLiteral("Network"), host, base);
    }
    LoopbackHttpsServer::Reply reply;
    reply.status = status;
    reply.body = body;
    reply.sentBytes = sentBytes;
    service().route("GET", path, reply);
}

QList<QByteArray> MemberDataFixture::requestedPaths() const {
    QList<QByteArray> paths;
    for (const auto& request : serviceRequests()) {
        paths << request.path();
    }
    return paths;
}
