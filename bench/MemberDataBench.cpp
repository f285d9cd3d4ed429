// The national lists at their real size: a 60,000-line English member list read and sorted, a
// member-list sync of 500 members into a register of 5,000 names, the "Sync Mem List" with ranks
// of 500 members against a loopback stand-in of the member service answering each details
// request, and the start-up load of a Welsh club's lists while every server refuses the
// connection.
#include "BenchDatabase.h"
#include "BenchMain.h"
#include "LoopbackHttpsServer.h"

#include "core/Files.h"
#include "core/ProtectedClubValue.h"
#include "national/ListDownloads.h"
#include "national/MemberListSync.h"
#include "national/MemberLists.h"
#include "national/UnionFiles.h"
#include "platform/Settings.h"
#include "platform/UiScript.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <cstdio>

namespace {
QString surname(int i) {
    return QStringLiteral("Surname%1").arg((i * 7919) % 9000, 4, 10, QLatin1Char('0'));
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

void BM_ReadEnglishMemberList(benchmark::State& state) {
    BenchScoreDatabase db;
    QByteArray text;
    for (int i = 0; i < 60000; ++i) {
        text += QByteArray::number(100000 + i) + ",John," + surname(i).toLatin1() + ",KEN,Dover," +
                QByteArray::number(i % 30) + "\r\n";
    }
    const QString path = db.filePath(QStringLiteral("cn.csv"));
    writeFile(path, text);
    for (auto _ : state) {
        benchmark::DoNotOptimize(GetClubNumbers(path, true));
    }
}
BENCHMARK(BM_ReadEnglishMemberList)->Unit(benchmark::kMillisecond)->Repetitions(5);

class ClubWorld {
public:
    explicit ClubWorld(const QString& body = QStringLiteral("WBU")) {
        AppSettings::useFileForTesting(m_db.filePath(QStringLiteral("settings.ini")));
        SetWorkFolderForTesting(m_db.filePath(QStringLiteral("work")));
        gCurrentClubKey = *DbInsert(QStringLiteral("tblClub"),
                                    {{QStringLiteral("Club_name"), QStringLiteral("Club")},
                                     {QStringLiteral("Club_country"), gUnionCodes.indexOf(body)},
                                     {QStringLiteral("Club_union_id"), QStringLiteral("123")}},
                                    ScoreDb);
    }
    ~ClubWorld() {
        AppSettings::useFileForTesting(QString());
        SetWorkFolderForTesting(QString());
    }
    BenchScoreDatabase m_db;
};

// A register of 5,000 names, and the reply listing 500 of them as the club's members.
MemberReply registerAndListOf500() {
    {
        DbTransaction transaction(ScoreDb);
        for (int i = 0; i < 5000; ++i) {
            DbInsert(QStringLiteral("tblNames"),
                     {{QStringLiteral("Club_key"), gCurrentClubKey},
                      {QStringLiteral("Firstname"), QStringLiteral("John")},
                      {QStringLiteral("Surname"), surname(i)},
                      {QStringLiteral("EBU_no"), QString::number(100000 + i)}},
                     ScoreDb);
        }
        transaction.commit();
    }
    QByteArray xml = "<response>";
    for (int i = 0; i < 500; ++i) {
        xml += "<Members><EBU>" + QByteArray::number(100000 + i * 10) + "</EBU><Surname>" +
               surname(i * 10).toLatin1() + "</Surname><Forenames>John</Forenames></Members>";
    }
    MemberReply reply;
    reply.root = *ParseXml(xml + "</response>");
    reply.loaded = true;
    return reply;
}

void BM_ApplyClubMemberList(benchmark::State& state) {
    ClubWorld world;
    const MemberReply reply = registerAndListOf500();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ApplyClubMemberList(nullptr, reply, false, true));
    }
}
BENCHMARK(BM_ApplyClubMemberList)->Unit(benchmark::kMillisecond)->Repetitions(5);

// "Sync Mem List" answered Yes: the list of 500 members applied to a register of 5,000 names with
// each member's details asked for, one request after the other, from a loopback stand-in.
void BM_SyncWithRanks500(benchmark::State& state) {
    ClubWorld world(QStringLiteral("EBU"));
    UiScript ui;
    QTemporaryDir standIn;
    LoopbackHttpsServer service(standIn.path());
    // A real service keeps the connection open for the next request, as HTTP/1.1 does unless
    // told otherwise; the stand-in closing each one would time its own handshakes.
    service.keepConnectionsAlive();
    AppSettings::setValue(QStringLiteral("Network"), QStringLiteral("CaFile"),
                          service.certificatePath());
    AppSettings::setValue(QStringLiteral("Network"), QStringLiteral("MemberServiceHost"),
                          QStringLiteral("127.0.0.1:%1").arg(service.port()));
    StoreProtectedClubValue(QStringLiteral("EBU_password"), QStringLiteral("pw"));
    const MemberReply reply = registerAndListOf500();
    LoopbackHttpsServer::Reply details;
    details.contentType = "application/xml";
    details.body =
        "<response><EBU>00100000</EBU><Surname>Surname</Surname><Forenames>John</Forenames>"
        "<Town>Dover</Town><Postcode>CT16 1AA</Postcode><AreaCode>KEN</AreaCode>"
        "<MPRank>Master</MPRank><MPRankCode>7</MPRankCode><process_time>0.01</process_time>"
        "</response>";
    service.route("GET", "/members/api-3.1/members/", details);
    for (auto _ : state) {
        if (!ApplyClubMemberList(nullptr, reply, true, true)) {
            state.SkipWithError("the sync did not complete");
            return;
        }
    }
    if (service.requests().size() < 500) {
        state.SkipWithError("the stand-in was not asked for every member");
    }
}
BENCHMARK(BM_SyncWithRanks500)->Apply(MinMedianMaxMs<5>)->Iterations(1);

void BM_LoadUnionFilesServersDown(benchmark::State& state) {
    ClubWorld world;
    QDir().mkpath(gReferenceFolder);
    writeFile(ReferenceCopyPath(QStringLiteral("WBUMembersList.csv")),
              "No,First,Sur,Club,x,Town\r\n101,Ann,Smith,CF,x,Cardiff\r\n");
    writeFile(ReferenceCopyPath(QStringLiteral("WBU_Clubs.csv")), "h\r\nCardiff,5901,CF,S\r\n");
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    const QString base = QStringLiteral("https://127.0.0.1:%1").arg(closed.serverPort());
    closed.close();
    for (const QString& host : {kEbuListsHost, kWbuListsHost, kSbuListsHost, kListDownloadHost}) {
        AppSettings::setValue(QStringLiteral("Network"), host, base);
    }
    for (auto _ : state) {
        LoadUnionFiles(false, true);
    }
}
BENCHMARK(BM_LoadUnionFilesServersDown)->Unit(benchmark::kMillisecond)->Repetitions(5);

void printGoals(const BenchTimes& times) {
    std::printf("\nWall and CPU ms min / median / max:\n");
    PrintGoalLine(times, "BM_SyncWithRanks500", "Sync Mem List with ranks, 500 members",
                  "< 2000 ms");
}
}  // namespace

int main(int argc, char** argv) {
    // The member-area password is sealed under a key of its own in this run's folder, never the
    // user's.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    return RunWindowBenchmarks(argc, argv, printGoals);
}
