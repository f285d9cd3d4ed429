#include "tables/LiveResultsFile.h"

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
    if (!file.open(QIODevice::ReadOnly) || file.size() > most) {
        return QByteArray();
    }
    return file.read(file.size());
}

QString shortText(const QJsonObject& object, const char* key, int longest = kLongestText) {
    return OneLineText(object.value(QLatin1String(key)), longest);
}

// A whole number within 0 and the highest a scorer file holds; 0 for anything else.
int number(const QJsonObject& object, const char* key) {
    const double value = object.value(QLatin1String(key)).toDouble();
    return value >= 0 && value <= kHighestNumber && value == double(int(value)) ? int(value) : 0;
}

QJsonObject rankJson(const LiveRankLine& line) {
    return {
        {QStringLiteral("position"), line.position}, {QStringLiteral("tie"), line.tie},
        {QStringLiteral("pair"), line.pair},         {QStringLiteral("direction"), line.direction},
        {QStringLiteral("names"), line.names},       {QStringLiteral("score"), line.score}};
}

QJsonObject sectionJson(const LiveSection& section) {
    QJsonArray ranking;
    for (const LiveRankLine& line : section.ranking) {
        ranking.append(rankJson(line));
    }
    QJsonArray boards;
    for (const LiveBoard& board : section.boards) {
        QJsonArray lines;
        for (const LiveLine& line : board.lines) {
            lines.append(LiveLineJson(line));
        }
        boards.append(
            QJsonObject{{QStringLiteral("board"), board.board}, {QStringLiteral("lines"), lines}});
    }
    return {{QStringLiteral("section"), section.section},
            {QStringLiteral("letter"), section.letter},
            {QStringLiteral("description"), section.description},
            {QStringLiteral("status"), section.status},
            {QStringLiteral("scoreHeading"), section.scoreHeading},
            {QStringLiteral("pointsName"), section.pointsName},
            {QStringLiteral("rankingShown"), section.rankingShown},
            {QStringLiteral("resultsPage"), section.resultsPage},
            {QStringLiteral("ranking"), ranking},
            {QStringLiteral("boards"), boards}};
}

LiveLine lineOf(const QJsonObject& o) {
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
    if (section.section < 1 || section.section > kMostSections) {
        return std::nullopt;
    }
    section.letter = shortText(o, "letter", 2);
    section.description = shortText(o, "description");
    section.status = shortText(o, "status");
    section.scoreHeading = shortText(o, "scoreHeading", 8);
    section.pointsName = shortText(o, "pointsName", 8);
    section.rankingShown = o.value(QStringLiteral("rankingShown")).toBool();
    section.resultsPage = shortText(o, "resultsPage", kLongestPath);
    for (const QJsonValue& entry : o.value(QStringLiteral("ranking")).toArray()) {
        const QJsonObject r = entry.toObject();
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
    return {{QStringLiteral("round"), line.round},
            {QStringLiteral("ns"), line.ns},
            {QStringLiteral("ew"), line.ew},
            {QStringLiteral("contract"), line.contract},
            {QStringLiteral("declarer"), line.declarer},
            {QStringLiteral("tricks"), line.tricks},
            {QStringLiteral("lead"), line.lead},
            {QStringLiteral("nsScore"), line.nsScore},
            {QStringLiteral("ewScore"), line.ewScore},
            {QStringLiteral("nsPoints"), line.nsPoints},
            {QStringLiteral("ewPoints"), line.ewPoints}};
}

QString LiveResultsFile(const QString& dataFolder) {
    return QDir(dataFolder).filePath(QStringLiteral("velloscribe-tables.live"));
}

QByteArray LiveResultsText(const LiveResults& results) {
    QJsonArray sections;
    for (const LiveSection& section : results.sections) {
        sections.append(sectionJson(section));
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("finished"), results.finished},
                                     {QStringLiteral("sections"), sections}})
        .toJson(QJsonDocument::Compact);
}

bool WriteLiveResults(const QString& dataFolder, const LiveResults& results) {
    const QByteArray text = LiveResultsText(results);
    if (ReadLiveResultsText(dataFolder) == text) {
        return true;
    }
    QSaveFile file(LiveResultsFile(dataFolder));
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
}

QByteArray ReadLiveResultsText(const QString& dataFolder) {
    QFile file(LiveResultsFile(dataFolder));
    return wholeFile(file, kMostFileBytes);
}

QByteArray ReadResultsPage(const QString& path) {
    QFile file(path);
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
    if (!document.isObject()) {
        return std::nullopt;
    }
    const QJsonObject o = document.object();
    LiveResults results;
    results.finished = o.value(QStringLiteral("finished")).toBool();
    for (const QJsonValue& entry : o.value(QStringLiteral("sections")).toArray()) {
        if (int(results.sections.size()) == kMostSections) {
            break;
        }
        if (auto section = sectionOf(entry.toObject())) {
            results.sections.push_back(std::move(*section));
        }
    }
    return results;
}
