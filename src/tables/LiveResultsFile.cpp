/*
 * Turns the session's results into one JSON text and back, and keeps that text in the data folder.
 * Writing goes down from section to board to traveller line by hand, with the keys in sorted
 * order. Reading lets the JSON library parse the text and then rebuilds each level through small
 * helpers that bound every number, text and list. The two directions share only their key names,
 * so a member added to one side must be added to the other.
 */
#include "tables/LiveResultsFile.h"

#include "tables/JsonText.h"
#include "tables/OneLineText.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {
// Far beyond the largest club session (26 sections of 30 tables); nothing past them is read.
constexpr qint64 kMostFileBytes = 16 * 1024 * 1024;
constexpr int kMostSections = 26;
// Counted for each section, as the boards are; the limit on lines below is counted for each board.
constexpr int kMostRankLines = 2000;
constexpr int kMostBoards = 500;
constexpr int kMostLines = 500;
constexpr int kHighestNumber = 32767;
constexpr int kLongestText = 80;
constexpr int kLongestNames = 120;
constexpr int kLongestPath = 1024;
constexpr qint64 kMostPageBytes = 32 * 1024 * 1024;

// The whole file when it is no larger than most bytes, else nothing. Read at the file's own size:
// a buffer of the largest size, taken and given back for every page a phone asked for, cost the
// server more than the page itself.
QByteArray wholeFile(QFile& file, qint64 most) {
    // The size is checked before a byte is read, so an oversized file costs no memory. A missing
    // file, an oversized one and an empty one all come back as the same empty bytes, which callers
    // take to mean nothing is there.
    if (!file.open(QIODevice::ReadOnly) || file.size() > most) {
        return QByteArray();
    }
    return file.read(file.size());
}

// A missing key, or a value that is not a JSON string, gives an empty text, so a damaged entry
// needs no separate error path.
QString shortText(const QJsonObject& object, const char* key, int longest = kLongestText) {
    return OneLineText(object.value(QLatin1String(key)), longest);
}

// A whole number within 0 and the highest a scorer file holds; 0 for anything else.
int number(const QJsonObject& object, const char* key) {
    const double value = object.value(QLatin1String(key)).toDouble();
    // The range is tested before the cast, because casting a double that does not fit an int is
    // undefined. So 12 stays 12, while 12.5, -3 and 40000 all become 0, as does a number written
    // as a string.
    return value >= 0 && value <= kHighestNumber && value == double(int(value)) ? int(value) : 0;
}

// Every member of a traveller line by its key, in sorted order, for the file's text and for
// the pages' objects alike.
template <typename Visit>
void visitLine(const LiveLine& line, Visit&& visit) {
    // The visitor is called with both int and QString values, so it must be generic. Keep the keys
    // sorted: the file's text is written in just this order, while a QJsonObject sorts its keys
    // itself.
    visit("contract", line.contract);
    visit("declarer", line.declarer);
    visit("ew", line.ew);
    visit("ewPoints", line.ewPoints);
    visit("ewScore", line.ewScore);
    visit("lead", line.lead);
    visit("ns", line.ns);
    visit("nsPoints", line.nsPoints);
    visit("nsScore", line.nsScore);
    visit("round", line.round);
    visit("tricks", line.tricks);
}

void writeRankLine(JsonText& json, const LiveRankLine& line) {
    json.open('{');
    json.key("direction").value(line.direction);
    json.key("names").value(line.names);
    json.key("pair").value(line.pair);
    json.key("position").value(line.position);
    json.key("score").value(line.score);
    json.key("tie").value(line.tie);
    json.close('}');
}

// The board's own braces and its list of lines must each be closed in the reverse of the order
// they were opened, as in the other writers here.
void writeBoard(JsonText& json, const LiveBoard& board) {
    json.open('{');
    json.key("board").value(board.board);
    json.key("lines").open('[');
    for (const LiveLine& line : board.lines) {
        json.open('{');
        visitLine(line,
                  [&json](const char* key, const auto& value) { json.key(key).value(value); });
        json.close('}');
    }
    json.close(']');
    json.close('}');
}

void writeSection(JsonText& json, const LiveSection& section) {
    json.open('{');
    json.key("boards").open('[');
    for (const LiveBoard& board : section.boards) {
        writeBoard(json, board);
    }
    json.close(']');
    json.key("description").value(section.description);
    json.key("letter").value(section.letter);
    json.key("pointsName").value(section.pointsName);
    json.key("ranking").open('[');
    for (const LiveRankLine& line : section.ranking) {
        writeRankLine(json, line);
    }
    json.close(']');
    json.key("rankingShown").value(section.rankingShown);
    json.key("resultsPage").value(section.resultsPage);
    json.key("scoreHeading").value(section.scoreHeading);
    json.key("section").value(section.section);
    json.key("status").value(section.status);
    json.close('}');
}

LiveLine lineOf(const QJsonObject& o) {
    // Filled by position, in the order LiveLine declares its members. Several neighbours share a
    // type, so two of them swapped here or in the struct would still compile and show the wrong
    // figures.
    return {number(o, "round"),       number(o, "ns"),          number(o, "ew"),
            shortText(o, "contract"), shortText(o, "declarer"), number(o, "tricks"),
            shortText(o, "lead"),     shortText(o, "nsScore"),  shortText(o, "ewScore"),
            shortText(o, "nsPoints"), shortText(o, "ewPoints")};
}

std::vector<LiveBoard> boardsOf(const QJsonArray& list) {
    std::vector<LiveBoard> boards;
    for (const QJsonValue& entry : list) {
        const QJsonObject o = entry.toObject();
        LiveBoard board{number(o, "board"), {}};
        // A missing or malformed board number has already become 0, so this one test drops it
        // along with real zeros. Once 500 boards are kept, the rest are passed over.
        if (board.board < 1 || int(boards.size()) == kMostBoards) {
            continue;
        }
        for (const QJsonValue& line : o.value(QStringLiteral("lines")).toArray()) {
            if (int(board.lines.size()) < kMostLines) {
                board.lines.push_back(lineOf(line.toObject()));
            }
        }
        boards.push_back(std::move(board));
    }
    return boards;
}

std::optional<LiveSection> sectionOf(const QJsonObject& o) {
    LiveSection section;
    section.section = number(o, "section");
    // The section ID is settled first, since without a usable one nothing else in the entry can be
    // placed; 0 stands for a missing or malformed ID here too.
    if (section.section < 1 || section.section > kMostSections) {
        return std::nullopt;
    }
    section.letter = shortText(o, "letter", 2);
    section.description = shortText(o, "description");
    section.status = shortText(o, "status");
    section.scoreHeading = shortText(o, "scoreHeading", 8);
    section.pointsName = shortText(o, "pointsName", 8);
    // Anything but a JSON true reads as false, so the ranking stays hidden unless the file clearly
    // says otherwise.
    section.rankingShown = o.value(QStringLiteral("rankingShown")).toBool();
    section.resultsPage = shortText(o, "resultsPage", kLongestPath);
    for (const QJsonValue& entry : o.value(QStringLiteral("ranking")).toArray()) {
        const QJsonObject r = entry.toObject();
        // Ranking lines past the limit are dropped from the end; the order of the file is kept, as
        // it is the ranking order.
        if (int(section.ranking.size()) < kMostRankLines) {
            section.ranking.push_back(
                {number(r, "position"), r.value(QStringLiteral("tie")).toBool(), number(r, "pair"),
                 shortText(r, "direction", 3), shortText(r, "names", kLongestNames),
                 shortText(r, "score")});
        }
    }
    section.boards = boardsOf(o.value(QStringLiteral("boards")).toArray());
    return section;
}
}  // namespace

QJsonObject LiveLineJson(const LiveLine& line) {
    QJsonObject object;
    // Uses the same visitor as the file's writer, so the pages and the file cannot drift apart in
    // their keys for a traveller line.
    visitLine(line, [&object](const char* key, const auto& value) {
        object.insert(QLatin1String(key), value);
    });
    return object;
}

QString LiveResultsFile(const QString& dataFolder) {
    return QDir(dataFolder).filePath(QStringLiteral("velloscribe-tables.live"));
}

// WriteLiveResults compares this text byte for byte with the file, so equal results must give
// equal text: keep the order of the keys fixed and put nothing in that varies between calls, such
// as a time.
QByteArray LiveResultsText(const LiveResults& results) {
    JsonText json;
    json.open('{');
    json.key("finished").value(results.finished);
    json.key("sections").open('[');
    for (const LiveSection& section : results.sections) {
        writeSection(json, section);
    }
    json.close(']');
    json.close('}');
    return json.bytes();
}

bool WriteLiveResults(const QString& dataFolder, const LiveResults& results) {
    const QByteArray text = LiveResultsText(results);
    // A missing file reads as empty bytes, which never equal this text, as it holds at least the
    // outer object. Skipping an equal text leaves the file untouched, so a reader sees no change.
    if (ReadLiveResultsText(dataFolder) == text) {
        return true;
    }
    QSaveFile file(LiveResultsFile(dataFolder));
    // QSaveFile writes to a temporary file and puts it in place only at commit. If opening or
    // writing fails, commit is not reached and the previous file stays as it was.
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
}

QByteArray ReadLiveResultsText(const QString& dataFolder) {
    QFile file(LiveResultsFile(dataFolder));
    return wholeFile(file, kMostFileBytes);
}

QByteArray ReadResultsPage(const QString& path) {
    QFile file(path);
    // Checked before anything is opened. The path must be absolute, as a relative one would depend
    // on the process's working directory. "Results.HTM" passes, "results.html" does not.
    if (!path.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive) || !QDir::isAbsolutePath(path)) {
        return QByteArray();
    }
    return wholeFile(file, kMostPageBytes);
}

std::optional<LiveResults> ParseLiveResults(const QByteArray& text) {
    if (text.size() > kMostFileBytes) {
        return std::nullopt;
    }
    const QJsonDocument document = QJsonDocument::fromJson(text);
    // Empty text, as read from a missing file, fails to parse and ends here as nullopt. An object
    // without sections is still a result, with an empty list.
    if (!document.isObject()) {
        return std::nullopt;
    }
    const QJsonObject o = document.object();
    LiveResults results;
    results.finished = o.value(QStringLiteral("finished")).toBool();
    for (const QJsonValue& entry : o.value(QStringLiteral("sections")).toArray()) {
        // Counts the sections kept, not the entries seen: an entry that sectionOf turns down uses
        // up no place.
        if (int(results.sections.size()) == kMostSections) {
            break;
        }
        if (auto section = sectionOf(entry.toObject())) {
            results.sections.push_back(std::move(*section));
        }
    }
    return results;
}
