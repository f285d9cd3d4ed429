/*
 * Answers the HTTP requests of the table, director, room and pair pages. Requests enter through
 * handle, which serves the pages' own files at once and puts everything else through the rate
 * limit, the size limit and the code check before it picks a method by path. The methods check the
 * fields they need, ask the store or the live snapshot, and turn the outcome into a status and a
 * JSON body. Those that work for a table rely on refusedCodes having run first, because they use
 * the table key without testing it again. The log file is shared by all callers and guarded by one
 * mutex.
 */
#include "tables/TableRequests.h"

#include "tables/BoardMatchpoints.h"
#include "tables/DirectorCode.h"
#include "tables/DirectorOverview.h"
#include "tables/HandRecordView.h"
#include "tables/RefusedResultsFile.h"
#include "tables/TableProgress.h"
#include "tables/TableStateJson.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>
#include <mutex>
#include <optional>

namespace {
// Sections are lettered A to Z; tables, rounds and boards are 16-bit numbers in the scorer file.
constexpr int kMostSections = 26;
constexpr int kHighestNumber = 32767;
constexpr int kLongestDirectorCode = 64;

// Guards the file from logFile, both when it is switched and when a line is written. Being a local
// static, it is made on first use, so logging works whenever it is first called.
std::mutex& logMutex() {
    static std::mutex mutex;
    return mutex;
}

// Kept open for the server's life: opening the log again for every result cost more than
// storing the result.
QFile& logFile() {
    static QFile file;
    return file;
}

// The last field stays empty here; resultsPage is where a content policy is put in it.
TableReply jsonBytes(int status, QByteArray body) {
    return {status, QByteArrayLiteral("application/json"), std::move(body), {}};
}

TableReply json(int status, const QJsonObject& object) {
    return jsonBytes(status, QJsonDocument(object).toJson(QJsonDocument::Compact));
}

TableReply failure(int status, const QString& why) {
    return json(status, {{QStringLiteral("error"), why}});
}

// A whole number within the range, as JSON holds it; nullopt for anything else.
std::optional<int> whole(const QJsonValue& value, int lowest, int highest) {
    if (!value.isDouble()) {
        return std::nullopt;
    }
    const double number = value.toDouble();
    // The trip through a whole number drops any fraction: 7.5 becomes 7, differs from the original
    // and is refused.
    if (number != double(qint64(number)) || number < lowest || number > highest) {
        return std::nullopt;
    }
    return int(number);
}

std::optional<int> whole(const QString& text, int lowest, int highest) {
    bool ok = false;
    const int number = text.toInt(&ok);
    // Comparing with the number written back accepts one spelling only: "7" passes, while "07" and
    // "+7" parse as 7 but are refused.
    return ok && number >= lowest && number <= highest && text == QString::number(number)
               ? std::optional<int>(number)
               : std::nullopt;
}

// A short text field of printable ASCII, or nullopt.
std::optional<QString> shortText(const QJsonValue& value, int most) {
    // A missing field counts as empty text, so callers can treat it as not given. A null, a number
    // or any other type is refused.
    if (!value.isString() && !value.isUndefined()) {
        return std::nullopt;
    }
    const QString text = value.toString();
    if (text.size() > most || !std::all_of(text.begin(), text.end(), [](QChar c) {
            return c.unicode() >= 0x20 && c.unicode() < 0x7f;
        })) {
        return std::nullopt;
    }
    return text;
}

// The id names one submission of a result, and result refuses an entry without a well-formed one
// before anything reaches the store.
bool isSubmissionId(const QString& id) {
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]{8,64}$"));
    return pattern.match(id).hasMatch();
}

// The extra director field lets a reader of the reply tell this 403 from one for a wrong code
// without looking at the text.
TableReply directorNeeded(const QString& why) {
    return json(403,
                {{QStringLiteral("error"), why + QStringLiteral(": the director's code is needed")},
                 {QStringLiteral("director"), true}});
}

// What a request says about its table. Holding a key means only that the fields could be read;
// whether the code fits is decided in refusedCodes.
struct TableKey {
    int section = 0;
    int table = 0;
    QString code;
};

// The section lets its tables see a board's hand record, and names the file that holds them.
bool handsShown(const SectionInfo& section) {
    return section.viewHands && !section.handRecordFile.isEmpty();
}

// A missing code gives a key with an empty code, not nullopt, so it goes on to be compared like
// any other.
std::optional<TableKey> tableKeyOf(const QJsonObject& body) {
    const auto section = whole(body.value(QStringLiteral("s")), 1, kMostSections);
    const auto table = whole(body.value(QStringLiteral("t")), 1, kHighestNumber);
    const auto code = shortText(body.value(QStringLiteral("c")), 16);
    if (!section || !table || !code) {
        return std::nullopt;
    }
    return TableKey{*section, *table, *code};
}

// Tests only types, lengths and ranges. A missing number makes the entry unreadable, but a missing
// text field arrives as empty, and whether the parts make a possible result is left to ScoreEntry.
std::optional<ResultEntry> entryOf(const QJsonObject& body) {
    const auto round = whole(body.value(QStringLiteral("round")), 1, kHighestNumber);
    const auto board = whole(body.value(QStringLiteral("board")), 1, kHighestNumber);
    const auto level = whole(body.value(QStringLiteral("level")), 0, 7);
    const auto tricks = whole(body.value(QStringLiteral("tricks")), 0, 13);
    const auto strain = shortText(body.value(QStringLiteral("strain")), 2);
    const auto doubling = shortText(body.value(QStringLiteral("dbl")), 2);
    const auto declarer = shortText(body.value(QStringLiteral("declarer")), 1);
    const auto lead = shortText(body.value(QStringLiteral("lead")), 3);
    if (!round || !board || !level || !tricks || !strain || !doubling || !declarer || !lead) {
        return std::nullopt;
    }
    return ResultEntry{*round, *board, *level, *strain, *doubling, *declarer, *tricks, *lead};
}

// The pages' own files by their paths: the resource and its type.
const std::map<QString, std::pair<QString, QByteArray>>& pageFiles() {
    // Request paths are looked up here and never used to build a resource name, so a path outside
    // this table cannot reach a resource. A new page file needs an entry here to be served.
    static const std::map<QString, std::pair<QString, QByteArray>> pages = {
        {QStringLiteral("/"), {QStringLiteral("index.html"), "text/html; charset=utf-8"}},
        {QStringLiteral("/table.js"),
         {QStringLiteral("table.js"), "text/javascript; charset=utf-8"}},
        {QStringLiteral("/table.css"), {QStringLiteral("table.css"), "text/css; charset=utf-8"}},
        {QStringLiteral("/director"),
         {QStringLiteral("director.html"), "text/html; charset=utf-8"}},
        {QStringLiteral("/director.js"),
         {QStringLiteral("director.js"), "text/javascript; charset=utf-8"}},
        {QStringLiteral("/room"), {QStringLiteral("room.html"), "text/html; charset=utf-8"}},
        {QStringLiteral("/pair"), {QStringLiteral("pair.html"), "text/html; charset=utf-8"}},
        {QStringLiteral("/live.js"),
         {QStringLiteral("live.js"), "text/javascript; charset=utf-8"}}};
    return pages;
}

bool isPageFile(const QString& path) {
    return pageFiles().count(path) > 0;
}

// Whether the board is one the table plays in the entry's round.
bool boardOfTable(const TableState& state, const ResultEntry& entry) {
    // Round and board must fit the same seat: with boards 1 to 3 in round 1 and 4 to 6 in round 2,
    // board 4 in round 1 is not the table's.
    return std::any_of(state.rounds.begin(), state.rounds.end(), [&](const RoundSeat& seat) {
        return seat.round == entry.round && entry.board >= seat.low && entry.board <= seat.high;
    });
}

// Why the lead cannot be taken where the section checks it against the hand records: the
// player on lead did not hold it. Empty when it is taken (or the hand records cannot tell).
QString leadRefusal(const SectionInfo& section, const ResultEntry& entry,
                    const ScoredEntry& scored) {
    // Needs the scored entry, not the raw one, since declarer and lead are taken from what
    // ScoreEntry returned.
    if (!section.validateLead || scored.lead.isEmpty()) {
        return {};
    }
    // The answer has three values: held, not held, and empty when the records cannot tell. Only a
    // definite "not held" refuses the lead.
    const auto held = LeaderHeld(section.handRecordFile, entry.board, scored.declarer, scored.lead);
    if (!held || *held) {
        return {};
    }
    static const std::map<QChar, QString> suits = {{QLatin1Char('S'), QStringLiteral("\u2660")},
                                                   {QLatin1Char('H'), QStringLiteral("\u2665")},
                                                   {QLatin1Char('D'), QStringLiteral("\u2666")},
                                                   {QLatin1Char('C'), QStringLiteral("\u2663")}};
    // The lead is written rank first, then suit: "TH" splits into "T" and "H" and is shown as the
    // heart sign followed by 10. The suit lookup throws on any other last letter, so the scored
    // lead must end in S, H, D or C.
    const QString rank = scored.lead.chopped(1);
    const QString card =
        suits.at(scored.lead.back()) + (rank == QLatin1String("T") ? QStringLiteral("10") : rank);
    return QStringLiteral(
               "%1 was on lead against %2 and did not hold the %3: check the lead "
               "and the declarer")
        .arg(SeatName(LeaderOf(scored.declarer)), SeatName(scored.declarer), card);
}

// A name without a resource gives empty bytes, not an error, so the names in pageFiles must match
// the resources built into the program.
QByteArray resource(const QString& name) {
    QFile file(QStringLiteral(":/tables/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}  // namespace

// An empty path turns logging off: the file stays closed, and LogTableServer then drops its lines.
void SetTableServerLog(const QString& path) {
    std::lock_guard guard(logMutex());
    // The old file has to be closed first, because a QFile cannot take a new name while it is
    // open.
    logFile().close();
    logFile().setFileName(path);
    if (!path.isEmpty()) {
        logFile().open(QIODevice::Append | QIODevice::Text);
    }
}

void LogTableServer(const QString& line) {
    // Held over both the write and the flush, so lines from different threads do not mix and the
    // file cannot be switched halfway through a line.
    std::lock_guard guard(logMutex());
    QFile& file = logFile();
    if (file.isOpen()) {
        file.write((QDateTime::currentDateTime().toString(Qt::ISODate) + QLatin1Char(' ') + line +
                    QLatin1Char('\n'))
                       .toUtf8());
        file.flush();  // readable at once, and kept when the server is killed
    }
}

TableRequests::TableRequests(TableStore& store, RateLimiter& limiter, CodeGuesses& guesses,
                             const QString& dataFolder)
    : m_store(store),
      m_limiter(limiter),
      m_guesses(guesses),
      m_dataFolder(dataFolder),
      m_live(dataFolder) {}

// Three answers: true for the director's code, false when no code was given, and nullopt for a
// code that is wrong or unreadable. Callers must test the optional before its value, since a wrong
// code must not pass for an ordinary table request.
std::optional<bool> TableRequests::byDirector(const QJsonObject& body) const {
    const auto code = shortText(body.value(QStringLiteral("d")), kLongestDirectorCode);
    if (!code) {
        return std::nullopt;
    }
    if (code->isEmpty()) {
        return false;
    }
    return DirectorCodeMatches(m_dataFolder, *code) ? std::optional<bool>(true) : std::nullopt;
}

// Returns the refusal to send, or nullopt when the code is right. The check runs only after the
// guess counter admits the address, so during a waiting time even a right code gets 429.
std::optional<TableReply> TableRequests::refusedCode(const QString& whichCode,
                                                     const QString& address,
                                                     const std::function<bool()>& check,
                                                     const QString& wrong) {
    const GuessTicket ticket = m_guesses.admit(whichCode, address);
    if (!ticket.admitted) {
        // Rounds the wait up to whole seconds, so that nobody is told to come back too early: 1500
        // ms gives 2. The lower bound of 1 avoids a message of 0 seconds.
        const qint64 seconds = std::max<qint64>(1, (ticket.waitMs + 999) / 1000);
        return failure(429, QStringLiteral("Too many wrong codes: try again in %1 seconds")
                                .arg(seconds));
    }
    const bool right = check();
    // Right and wrong answers are both reported, so each admitted ticket is settled with its
    // outcome.
    m_guesses.judged(ticket, whichCode, address, right);
    return right ? std::nullopt : std::optional<TableReply>(failure(403, wrong));
}

// Puts the codes of a request through the guess counter before any method sees it; nullopt means
// it may go on. It does not demand a director's code, it only refuses a wrong one.
std::optional<TableReply> TableRequests::refusedCodes(const TableRequest& request,
                                                      const QJsonObject& body) {
    const QString tableCodeNeeded = QStringLiteral("This table's code is needed");
    const auto tableCode = [&](int section, int table, const QString& code) {
        // The table is part of the name the guesses are counted under, so section 2 table 5 is
        // counted as "table 2/5", apart from other tables and from the director's code.
        return refusedCode(QStringLiteral("table %1/%2").arg(section).arg(table),
                           request.remoteAddress,
                           [&] { return m_store.codeMatches(section, table, code); },
                           tableCodeNeeded);
    };
    if (request.method == QLatin1String("GET")) {
        // Of the GET requests only the table's state needs a code; the room and results pages are
        // open to anyone.
        if (request.path != QLatin1String("/api/table")) {
            return std::nullopt;
        }
        const auto field = [&](const char* name) {
            const auto it = request.query.find(QLatin1String(name));
            return it == request.query.end() ? QString() : it->second;
        };
        const auto section = whole(field("s"), 1, kMostSections);
        const auto table = whole(field("t"), 1, kHighestNumber);
        // A section or table that cannot be read gets the same words as a wrong code and does not
        // go through the guess counter.
        if (!section || !table) {
            return failure(403, tableCodeNeeded);
        }
        return tableCode(*section, *table, field("c"));
    }
    // The overview is for the whole event and names no table, so it is the one POST path without a
    // table key.
    if (request.path != QLatin1String("/api/overview")) {
        const auto key = tableKeyOf(body);
        if (!key) {
            return failure(403, tableCodeNeeded);
        }
        // The table's code is judged first; if it is refused, the director's code in the same
        // request is not tried at all.
        if (auto refused = tableCode(key->section, key->table, key->code)) {
            return refused;
        }
    }
    const auto director = shortText(body.value(QStringLiteral("d")), kLongestDirectorCode);
    // An empty or unreadable director's code passes here. The methods that depend on the director
    // call byDirector, which tells the two apart.
    if (!director || director->isEmpty()) {
        return std::nullopt;
    }
    return refusedCode(QStringLiteral("director"), request.remoteAddress,
                       [&] { return DirectorCodeMatches(m_dataFolder, *director); },
                       QStringLiteral("This is not the director's code"));
}

TableReply TableRequests::handle(const TableRequest& request) {
    // A page's own files cost next to nothing and are never to be missing from a page.
    if (request.method == QLatin1String("GET") && isPageFile(request.path)) {
        return page(request.path);
    }
    // Comes before the body is parsed or a code compared, so a flood of requests from one address
    // costs little.
    if (!m_limiter.allow(request.remoteAddress)) {
        return failure(429, QStringLiteral("Too many requests: wait a moment and try again"));
    }
    if (request.body.size() > kMostRequestBytes) {
        return failure(413, QStringLiteral("The request is too large"));
    }
    if (request.method == QLatin1String("GET")) {
        // A GET has its fields in the query, so an empty body is passed along.
        if (auto refused = refusedCodes(request, {})) {
            return *refused;
        }
        if (request.path == QLatin1String("/api/table")) {
            return tableState(request);
        }
        if (request.path == QLatin1String("/api/room")) {
            return room(request);
        }
        if (request.path == QLatin1String("/results")) {
            return resultsPage(request);
        }
        // The pages' own files were answered at the top, so a path that gets this far ends in the
        // 404 of page.
        return page(request.path);
    }
    if (request.method != QLatin1String("POST")) {
        return failure(405, QStringLiteral("Not allowed"));
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(request.body, &error);
    // A valid JSON array is refused as well, since the methods look fields up by name.
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return failure(400, QStringLiteral("The request cannot be read"));
    }
    const QJsonObject body = document.object();
    // Must stay ahead of the choice by path: score, result, players, hand and pair use the table
    // key without testing it, which holds only because an unreadable key has been refused here.
    if (auto refused = refusedCodes(request, body)) {
        return *refused;
    }
    if (request.path == QLatin1String("/api/overview")) {
        return overview(body);
    }
    if (request.path == QLatin1String("/api/score")) {
        return score(body);
    }
    if (request.path == QLatin1String("/api/result")) {
        return result(body);
    }
    if (request.path == QLatin1String("/api/players")) {
        return players(body);
    }
    if (request.path == QLatin1String("/api/director")) {
        return director(body);
    }
    if (request.path == QLatin1String("/api/hand")) {
        return hand(body);
    }
    if (request.path == QLatin1String("/api/pair")) {
        return pair(body);
    }
    return failure(404, QStringLiteral("Not found"));
}

TableReply TableRequests::page(const QString& path) const {
    const auto it = pageFiles().find(path);
    if (it == pageFiles().end()) {
        return failure(404, QStringLiteral("Not found"));
    }
    return {200, it->second.second, resource(it->second.first), {}};
}

// Reads the same three query fields as refusedCodes and compares the code once more, so it does
// not depend on the caller for that.
TableReply TableRequests::tableState(const TableRequest& request) {
    auto field = [&](const char* name) {
        const auto it = request.query.find(QLatin1String(name));
        return it == request.query.end() ? QString() : it->second;
    };
    const auto section = whole(field("s"), 1, kMostSections);
    const auto table = whole(field("t"), 1, kHighestNumber);
    if (!section || !table || !m_store.codeMatches(*section, *table, field("c"))) {
        return failure(403, QStringLiteral("This table's code is needed"));
    }
    const auto state = m_store.tableState(*section, *table);
    // A table without a state gets the same reply as a wrong code, so the answer does not tell the
    // two apart.
    if (!state) {
        return failure(403, QStringLiteral("This table's code is needed"));
    }
    return jsonBytes(200, TableStateJson(*state, handsShown(state->section)));
}

// Works out the score of an entry without storing it, so a page can show it before the result is
// sent. The refusals run from the table's own rounds to the entry itself and then the lead.
TableReply TableRequests::score(const QJsonObject& body) {
    const auto entry = entryOf(body);
    if (!entry) {
        return failure(422, QStringLiteral("The result cannot be read"));
    }
    const auto key = tableKeyOf(body);
    const auto state = m_store.tablePlay(key->section, key->table);
    if (!state || !boardOfTable(*state, *entry)) {
        return failure(422, QStringLiteral("this table does not play this board in this round"));
    }
    // The limit is upTo, not high: while a pair sits out round 3 and the table next plays round 4,
    // an entry for round 4 is already accepted.
    if (entry->round > state->at.upTo) {
        return failure(422, QStringLiteral("this table has not reached this round yet"));
    }
    QString why;
    const auto scored = ScoreEntry(*entry, state->section.askLead, why);
    if (!scored) {
        return failure(422, why);
    }
    if (const QString refused = leadRefusal(state->section, *entry, *scored); !refused.isEmpty()) {
        return failure(422, refused);
    }
    return json(200, {{QStringLiteral("nsScore"), scored->nsScore},
                      {QStringLiteral("ewScore"), scored->ewScore}});
}

// Stores one board's result. The store has the last word: its outcome alone decides between
// stored, conflict, refusal and trying again, while this method adds the lead check before it and
// the reply after it.
TableReply TableRequests::result(const QJsonObject& body) {
    const auto entry = entryOf(body);
    const auto id = shortText(body.value(QStringLiteral("id")), 64);
    const QJsonValue correcting = body.value(QStringLiteral("correct"));
    if (!entry || !id || !isSubmissionId(*id) ||
        !(correcting.isBool() || correcting.isUndefined())) {
        return failure(422, QStringLiteral("The result cannot be read"));
    }
    const auto director = byDirector(body);
    if (!director) {
        return failure(403, QStringLiteral("This is not the director's code"));
    }
    // The director's code outranks the correct flag. Without that code, a missing flag reads as
    // false and the entry counts as a first one from the table.
    const Sender sender = *director
                              ? Sender::Director
                              : (correcting.toBool() ? Sender::TableCorrecting : Sender::Table);
    const auto key = tableKeyOf(body);
    const auto state = m_store.tablePlay(key->section, key->table);
    QString why;
    // A failure here is not answered here. The lead check is skipped, and submitResult still gets
    // the entry and gives the verdict, including when the table has no state.
    const auto scored = ScoreEntry(*entry, state && state->section.askLead, why);
    if (state && scored) {
        if (const QString refused = leadRefusal(state->section, *entry, *scored);
            !refused.isEmpty()) {
            return failure(422, refused);
        }
    }
    // The id goes along with the entry, and a submission the store reports as already stored is
    // answered like a new one, so a phone that missed the first reply can send it again.
    const ResultWrite write = m_store.submitResult(key->section, key->table, *id, *entry, sender);
    const QString place = QStringLiteral("section %1 table %2 round %3 board %4")
                              .arg(key->section)
                              .arg(key->table)
                              .arg(entry->round)
                              .arg(entry->board);
    switch (write.outcome) {
        case WriteOutcome::Stored:
            // Logged only for a new result; the fall through then gives it the same reply as a
            // repeated one.
            LogTableServer(QStringLiteral("stored ") + place);
            [[fallthrough]];
        case WriteOutcome::AlreadyStored:
            return jsonBytes(200, agreed(key->section, key->table, write.stored));
        case WriteOutcome::Conflict: {
            LogTableServer(QStringLiteral("already entered ") + place);
            const QString already = QStringLiteral("This board was already entered at this table");
            // The result itself only where the table's code may show it.
            const auto now = m_store.tablePlay(key->section, key->table);
            return now && Visible(*now, entry->board)
                       ? jsonBytes(409, StoredResultJson(write.stored, already))
                       : failure(409, already);
        }
        case WriteOutcome::Refused:
            return failure(422, write.why);
        case WriteOutcome::NeedsDirector:
            return directorNeeded(write.why);
        case WriteOutcome::Failed:
            break;
    }
    // Only a failed write gets this far. The 503 marks it as something to send again, unlike the
    // 422 of a refused entry.
    LogTableServer(QStringLiteral("not stored, ") + write.why + QLatin1String(", ") + place);
    return failure(503, QStringLiteral("Not stored yet: it is sent again in a moment"));
}

// Builds the reply to a stored result. The section's other results on the board are added only if
// the section shows results or percentages and the board is visible at the table now; otherwise
// the sender gets back just the stored result.
QByteArray TableRequests::agreed(int section, int table, const StoredResult& stored) {
    const auto now = m_store.tablePlay(section, table);
    // Nothing of a board that a pair who may sit at the table now has still to play: after a
    // round's last board, the next round's pairs may already be reading the phone.
    if (!now || !(now->section.showResults || PercentShown(now->section)) ||
        !Visible(*now, stored.board)) {
        return StoredResultJson(stored);
    }
    return AgreedResultJson(stored, now->section, m_store.boardResults(section, stored.board));
}

TableReply TableRequests::players(const QJsonObject& body) {
    std::map<QString, QString> numbers;
    for (const char* seat : {"N", "S", "E", "W"}) {
        const auto number = shortText(body.value(QLatin1String(seat)), 10);
        if (!number) {
            return failure(422, QStringLiteral("a player number is digits only, at most ten"));
        }
        // Seats left empty are not put in the map, so the store hears only of the seats that were
        // filled in.
        if (!number->isEmpty()) {
            numbers[QLatin1String(seat)] = *number;
        }
    }
    const auto director = byDirector(body);
    if (!director) {
        return failure(403, QStringLiteral("This is not the director's code"));
    }
    const auto key = tableKeyOf(body);
    QString why;
    // The director's standing is handed to the store, which decides whether these numbers may
    // still be changed without it. Outcomes not named below are answered as a passing failure.
    switch (m_store.setPlayers(key->section, key->table, numbers, *director, why)) {
        case WriteOutcome::Stored:
            return json(200, {{QStringLiteral("stored"), true}});
        case WriteOutcome::Refused:
            return failure(422, why);
        case WriteOutcome::NeedsDirector:
            return directorNeeded(QStringLiteral("A board is in"));
        default:
            return failure(503, QStringLiteral("Not stored yet: try again in a moment"));
    }
}

// Changes nothing: it lets a page find out whether a code is the director's before using it. No
// code and a wrong code are refused alike.
TableReply TableRequests::director(const QJsonObject& body) {
    const auto director = byDirector(body);
    if (!director || !*director) {
        return failure(403, QStringLiteral("This is not the director's code"));
    }
    return json(200, {{QStringLiteral("director"), true}});
}

TableReply TableRequests::overview(const QJsonObject& body) {
    // This test is what keeps the overview to the director, since refusedCodes lets a request
    // without any director's code through.
    const auto director = byDirector(body);
    if (!director || !*director) {
        return failure(403, QStringLiteral("This is not the director's code"));
    }
    return json(200, DirectorOverview(m_store, ReadRefusedResults(m_dataFolder)));
}

// Shows a hand record only after two questions: whether the section shows hands at all, and
// whether every pair who may sit at the table has played the board. The record is not read until
// both are answered.
TableReply TableRequests::hand(const QJsonObject& body) {
    const auto board = whole(body.value(QStringLiteral("board")), 1, kHighestNumber);
    if (!board) {
        return failure(422, QStringLiteral("The board cannot be read"));
    }
    const auto key = tableKeyOf(body);
    const auto state = m_store.tablePlay(key->section, key->table);
    if (!state || !handsShown(state->section)) {
        return failure(404, QStringLiteral("The hand records are not shown at this event"));
    }
    // Without this a pair could read the cards of a board it has still to play.
    if (!Visible(*state, *board)) {
        return failure(403, QStringLiteral("This board has not been played by the pairs at this "
                                           "table yet"));
    }
    QString why;
    const auto record = BoardHandRecord(state->section.handRecordFile, *board, why);
    if (!record) {
        return failure(404, QStringLiteral("The hand record cannot be shown: ") + why);
    }
    return json(200, *record);
}

TableReply TableRequests::room(const TableRequest& request) {
    // The snapshot is taken once, so version and content in the reply belong together. There is
    // none until live results exist, and the caller gets a 503.
    const auto snapshot = m_live.current();
    if (!snapshot) {
        return failure(503, QStringLiteral("The results are not yet available"));
    }
    const auto known = request.query.find(QStringLiteral("v"));
    // A page that already has this version gets back the version alone, which keeps repeated
    // polling small.
    if (known != request.query.end() && known->second == snapshot->version) {
        return json(200, {{QStringLiteral("version"), snapshot->version}});
    }
    return {200, QByteArrayLiteral("application/json"), snapshot->room, {}};
}

TableReply TableRequests::resultsPage(const TableRequest& request) {
    const auto snapshot = m_live.current();
    const auto asked = request.query.find(QStringLiteral("s"));
    const LiveSection* live = nullptr;
    // Nothing is served before the session is finished. The test for an empty list also protects
    // the call to front below, which is used when no section was asked for.
    if (snapshot && snapshot->results.finished && !snapshot->results.sections.empty()) {
        live = asked == request.query.end()
                   ? &snapshot->results.sections.front()
                   : FindLiveSection(*snapshot, SectionNumber(asked->second));
    }
    // An unknown section and a page that cannot be read both end as empty bytes and get the same
    // 404.
    const QByteArray page = live ? ReadResultsPage(live->resultsPage) : QByteArray();
    if (page.isEmpty()) {
        return failure(404, QStringLiteral("The results page is not made yet"));
    }
    // The program's page carries its own style sheet and runs no script.
    return {200, QByteArrayLiteral("text/html; charset=windows-1252"), page,
            QByteArrayLiteral("default-src 'none'; style-src 'unsafe-inline'; img-src 'self'; "
                              "frame-ancestors 'none'")};
}

// Works in two steps: without a pair in the request it lists the pairs who may sit at the table,
// and with one it returns that pair's page. The chosen pair is checked against the same list, so a
// phone cannot ask for a pair from elsewhere.
TableReply TableRequests::pair(const QJsonObject& body) {
    const auto key = tableKeyOf(body);
    const auto state = m_store.tablePlay(key->section, key->table);
    if (!state || state->rounds.empty()) {
        return failure(404, QStringLiteral("This table plays no round"));
    }
    // The pairs who may sit at the table now: those of its round, and those who entered its
    // last boards until the next pairs enter one.
    const std::vector<SeatedPair> seated = PairsMayBeAtTable(*state);
    QJsonArray pairs;
    std::vector<int> offered;
    for (const SeatedPair& p : seated) {
        pairs.append(QJsonObject{{QStringLiteral("pair"), p.pair},
                                 {QStringLiteral("direction"),
                                  p.northSouth ? QStringLiteral("N/S") : QStringLiteral("E/W")}});
        // Packs number and side into one integer, different for each combination: pair 7 gives 15
        // as N/S and 14 as E/W.
        offered.push_back(p.pair * 2 + (p.northSouth ? 1 : 0));
    }
    const QJsonValue asked = body.value(QStringLiteral("pair"));
    if (asked.isUndefined()) {
        return json(200, {{QStringLiteral("pairs"), pairs}});
    }
    const auto number = whole(asked, 1, kHighestNumber);
    // A direction that is missing or not text becomes empty, matches neither side and is refused
    // below.
    const QString direction = body.value(QStringLiteral("direction")).toString();
    const bool northSouth = direction == QLatin1String("N/S");
    // Number and side must both match a seated pair, so in a one-winner section only the side of
    // the pair's latest seat is accepted.
    const bool atTable = number && (northSouth || direction == QLatin1String("E/W")) &&
                         std::any_of(seated.begin(), seated.end(), [&](const SeatedPair& p) {
                             return p.pair == *number && p.northSouth == northSouth;
                         });
    if (!atTable) {
        return failure(403, QStringLiteral("This pair is not at this table"));
    }
    const auto snapshot = m_live.current();
    // The section may be missing even from an existing snapshot; both cases are answered as not
    // yet available.
    const LiveSection* live = snapshot ? FindLiveSection(*snapshot, key->section) : nullptr;
    if (!live) {
        return failure(503, QStringLiteral("The results are not yet available"));
    }
    const SectionInfo& section = state->section;
    // Whoever holds the table's phone sees only the boards every pair who may sit there has
    // played; once the session is finished, the pair's own.
    const std::vector<int> played = snapshot->results.finished
                                        ? PlayedBoards(m_store.pairResults(key->section, *number),
                                                       *number, northSouth, section.twoWinners)
                                        : state->visible;
    // Holds the values that shape the page, among them the offered pairs and the boards shown.
    // Anything new that changes the page's content belongs in this key too, or a page made for
    // other values could be taken for this one.
    const PairPageKey pageKey{key->section,        *number, northSouth, section.twoWinners,
                              section.showResults, offered, played};
    // The function makes the page's content when pairPage asks for it. It uses references to local
    // values, so it must not be kept beyond this call.
    const LivePage page = snapshot->pairPage(pageKey, [&] {
        QJsonObject made = PairJson(*live, section, *number, northSouth, pageKey.played,
                                    snapshot->results.finished);
        // The list of pairs is part of the page, so a change of pairs at the table has to change
        // the key as well; that is why offered is in it.
        made.insert(QStringLiteral("pairs"), pairs);
        return made;
    });
    // A phone whose page is unchanged is told only so.
    if (body.value(QStringLiteral("v")).toString() == page.tag) {
        return json(200, {{QStringLiteral("version"), page.tag}});
    }
    return {200, QByteArrayLiteral("application/json"), page.body, {}};
}
