// A request from any device on the club's network, as the table server takes it once the HTTP
// library has read it: a method and path, headers, query fields, a body; it meets the server's
// gate and limits, then its handler. The input's text holds them as "METHOD PATH", then
// "Name: value" header lines and "name=value" query lines, an empty line and the body; the
// server's own Host and a JSON type are sent unless the input gives its own. "@C1@" to "@C3@"
// stand for the codes of tables 1 to 3 and "@D@" for the director's code, so that the fuzzer
// reaches past the code checks. Every input meets the same fresh session, and whatever it left
// in the scorer file must be a result the poll would take, at a table and round where it fits.
#include "FuzzSupport.h"

#include "PhoneScorerFile.h"
#include "game/GameTables.h"
#include "tables/DirectorCode.h"
#include "tables/RateLimiter.h"
#include "tables/RequestGate.h"
#include "tables/ServerLimits.h"
#include "tables/TableRequests.h"
#include "tables/TableStore.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {
constexpr PhoneSession kSession{1, 3, 2};
const QString kDirectorCode = QStringLiteral("Fuzz-Director-7");

struct Session {
    QTemporaryDir pristine;
    QTemporaryDir working;
    std::map<std::pair<int, int>, QString> codes;

    QString scorerFile(const QTemporaryDir& dir) const {
        return dir.filePath(QStringLiteral("nimbalinkdb1.bws"));
    }
    QString dataFolder(const QTemporaryDir& dir) const {
        return dir.filePath(QStringLiteral("xdb"));
    }
};

// The session made once: the scorer file as the program writes it, the tables' codes and the
// director's code; each input then starts from a copy of it.
Session& session() {
    static Session* const made = [] {
        auto* s = new Session;
        BuildGameTables();
        QString why;
        TableStore store;
        const bool ready =
            s->pristine.isValid() && s->working.isValid() &&
            QDir().mkpath(s->dataFolder(s->pristine)) &&
            MakePhoneScorerFile(s->scorerFile(s->pristine), QStringLiteral(VS_WIRELESS_DDL),
                                kSession, why) &&
            store.open(s->scorerFile(s->pristine),
                       s->dataFolder(s->pristine) + QStringLiteral("/lock.txt"), why) &&
            store.ensureCodes() && WriteDirectorCode(s->dataFolder(s->pristine), kDirectorCode);
        FuzzCheck(ready, "the fuzz session's scorer file is made");
        s->codes = ReadTableCodes(s->scorerFile(s->pristine));
        return s;
    }();
    return *made;
}

void copyFile(const QString& from, const QString& to) {
    QFile::remove(to);
    FuzzCheck(QFile::copy(from, to), "the session's files are copied");
}

const QString kServerAddress = QStringLiteral("192.168.1.5");
constexpr int kServerPort = 8080;

struct FuzzRequest {
    RequestHead head;
    TableRequest request;
};

FuzzRequest requestOf(QString text, const Session& s) {
    for (int table = 1; table <= kSession.tables; ++table) {
        text.replace(QStringLiteral("@C%1@").arg(table), s.codes.at({1, table}));
    }
    text.replace(QStringLiteral("@D@"), kDirectorCode);
    FuzzRequest made;
    TableRequest& request = made.request;
    request.remoteAddress = QStringLiteral("192.168.1.23");
    const qsizetype headEnd = text.indexOf(QStringLiteral("\n\n"));
    const QString head = headEnd < 0 ? text : text.left(headEnd);
    request.body = headEnd < 0 ? QByteArray() : text.mid(headEnd + 2).toUtf8();
    QStringList lines = head.split(QLatin1Char('\n'));
    const QString first = lines.takeFirst();
    request.method = first.section(QLatin1Char(' '), 0, 0);
    request.path = first.section(QLatin1Char(' '), 1);
    made.head.method = request.method.toUtf8();
    bool hostGiven = false;
    bool typeGiven = false;
    for (const QString& line : lines) {
        const qsizetype colon = line.indexOf(QStringLiteral(": "));
        if (colon > 0) {
            const QByteArray name = line.left(colon).toUtf8();
            hostGiven = hostGiven || name.compare("Host", Qt::CaseInsensitive) == 0;
            typeGiven = typeGiven || name.compare("Content-Type", Qt::CaseInsensitive) == 0;
            made.head.headers.emplace_back(name, line.mid(colon + 2).toUtf8());
            continue;
        }
        request.query[line.section(QLatin1Char('='), 0, 0)] = line.section(QLatin1Char('='), 1);
    }
    if (!hostGiven) {
        made.head.headers.emplace_back("Host", QStringLiteral("%1:%2")
                                                   .arg(kServerAddress)
                                                   .arg(kServerPort)
                                                   .toUtf8());
    }
    if (!typeGiven) {
        made.head.headers.emplace_back("Content-Type", "application/json");
    }
    return made;
}

// The entry a stored result stands for, read back from its texts.
ResultEntry entryOf(const StoredResult& stored) {
    static const QRegularExpression contract(QStringLiteral("^([1-7])(C|D|H|S|NT)(x{0,2})$"));
    ResultEntry entry{stored.round, stored.board, 0, {}, {}, stored.declarer, 0, stored.lead};
    const QRegularExpressionMatch parts = contract.match(stored.contract);
    FuzzCheck(stored.contract == QLatin1String("PASS") || parts.hasMatch(),
              "a stored contract is PASS or a contract of the game");
    if (parts.hasMatch()) {
        entry.level = parts.captured(1).toInt();
        entry.strain = parts.captured(2);
        entry.doubling = parts.captured(3);
        const QString result = stored.result;
        FuzzCheck(result == QLatin1String("=") ||
                      QRegularExpression(QStringLiteral("^[+-]\\d{1,2}$")).match(result).hasMatch(),
                  "a stored result is = or a count of tricks over or under");
        entry.tricks = 6 + entry.level + (result == QLatin1String("=") ? 0 : result.toInt());
    }
    return entry;
}

void checkStored(TableStore& store) {
    for (int table = 1; table <= kSession.tables; ++table) {
        const std::optional<TableState> state = store.tableState(1, table);
        FuzzCheck(state.has_value(), "every table of the session can be read");
        for (const SeatPlayer& seat : state->seats) {
            static const QRegularExpression number(QStringLiteral("^\\d{0,10}$"));
            FuzzCheck(number.match(seat.number).hasMatch(), "a stored player number is digits");
        }
        for (const StoredResult& stored : state->results) {
            const RoundSeat seat = PhoneSeatOf(kSession, table, stored.round);
            FuzzCheck(stored.round >= 1 && stored.round <= kSession.tables,
                      "a stored result is of a round the movement has");
            FuzzCheck(stored.ns == seat.ns && stored.ew == seat.ew,
                      "a stored result carries the pairs that met at that table and round");
            FuzzCheck(stored.board >= seat.low && stored.board <= seat.high,
                      "a stored result is of a board the table played that round");
            QString why;
            const std::optional<ScoredEntry> scored = ScoreEntry(entryOf(stored), false, why);
            FuzzCheck(
                scored && scored->nsScore == stored.nsScore && scored->ewScore == stored.ewScore,
                "a stored result's scores are its contract's scores");
        }
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzSession();
    Session& s = session();
    const QString scorer = s.scorerFile(s.working);
    const QString folder = s.dataFolder(s.working);
    QDir().mkpath(folder);
    copyFile(s.scorerFile(s.pristine), scorer);
    copyFile(TableStateFile(s.scorerFile(s.pristine)), TableStateFile(scorer));
    copyFile(DirectorCodeFile(s.dataFolder(s.pristine)), DirectorCodeFile(folder));
    QString why;
    TableStore store;
    FuzzCheck(store.open(scorer, folder + QStringLiteral("/lock.txt"), why), "the store opens");
    // The server's own limits, on a clock that stands still: a long input meets their refusals.
    RateLimiter limiter(kRequestBurst, kRequestsPerSecond, kMostAddresses, [] { return qint64(0); });
    CodeGuesses guesses(kGuessesPerCode, kGuessesInAll, [] { return qint64(0); });
    TableRequests requests(store, limiter, guesses, folder);
    const RequestGate gate(kServerAddress, kServerPort);
    // several requests per input, split on a form feed, so that a session's sequence is reached
    for (const QString& part : QString::fromUtf8(FuzzBytes(data, size)).split(QLatin1Char('\f'))) {
        const FuzzRequest request = requestOf(part, s);
        const std::optional<TableReply> refused = gate.refusal(request.head);
        const TableReply reply = refused ? *refused : requests.handle(request.request);
        // 503 is "not yet" (no results handed over yet), which the pages wait out
        FuzzCheck(reply.status == 200 || (reply.status >= 400 && reply.status < 500) ||
                      reply.status == 503,
                  "a request is answered, refused or told to wait, never failed by the server");
        if (reply.contentType.startsWith("application/json")) {
            FuzzCheck(QJsonDocument::fromJson(reply.body).isObject(), "a JSON reply is an object");
        }
    }
    checkStored(store);
    return 0;
}
