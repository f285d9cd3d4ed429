// The national lists at their real size: a 60,000-line English member list read and sorted, a
// member-list sync of 500 members into a register of 5,000 names, and the start-up load of a
// Welsh club's lists while every server refuses the connection.
#include "BenchDatabase.h"
#include "BenchMain.h"

#include "core/Files.h"
#include "national/ListDownloads.h"
#include "national/MemberListSync.h"
#include "national/MemberLists.h"
#include "national/UnionFiles.h"
#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>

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
    ClubWorld() {
        AppSettings::useFileForTesting(m_db.filePath(QStringLiteral("settings.ini")));
        SetWorkFolderForTesting(m_db.filePath(QStringLiteral("work")));
        gCurrentClubKey = *DbInsert(
            QStringLiteral("tblClub"),
            {{QStringLiteral("Club_name"), QStringLiteral("Club")},
             {QStringLiteral("Club_country"), gUnionCodes.indexOf(QStringLiteral("WBU"))}},
            ScoreDb);
    }
    ~ClubWorld() {
        AppSettings::useFileForTesting(QString());
        SetWorkFolderForTesting(QString());
    }
    BenchScoreDatabase m_db;
};

void BM_ApplyClubMemberList(benchmark::State& state) {
    ClubWorld world;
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
    for (auto _ : state) {
        benchmark::DoNotOptimize(ApplyClubMemberList(nullptr, reply, false, true));
    }
}
BENCHMARK(BM_ApplyClubMemberList)->Unit(benchmark::kMillisecond)->Repetitions(5);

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
}  // namespace

int main(int argc, char** argv) {
    return RunWindowBenchmarks(argc, argv);
}
