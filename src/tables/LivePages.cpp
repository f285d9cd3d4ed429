#include "tables/LivePages.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <set>

namespace {
QJsonArray rankingJson(const LiveSection& section) {
    QJsonArray ranking;
    for (const LiveRankLine& line : section.ranking) {
        ranking.append(QJsonObject{
            {QStringLiteral("place"),
             QString::number(line.position) + (line.tie ? QStringLiteral("=") : QString())},
            {QStringLiteral("pair"), line.pair},
            {QStringLiteral("direction"), line.direction},
            {QStringLiteral("names"), line.names},
            {QStringLiteral("score"), line.score}});
    }
    return ranking;
}

QJsonObject sectionHeading(const LiveSection& section) {
    return {{QStringLiteral("letter"), section.letter},
            {QStringLiteral("description"), section.description},
            {QStringLiteral("status"), section.status},
            {QStringLiteral("scoreHeading"), section.scoreHeading},
            {QStringLiteral("pointsName"), section.pointsName}};
}

// The side the pair sat on at the line: 1 N/S, 2 E/W, 0 not at this line. Pairs numbered apart
// by direction are told apart by it.
int sideAt(const LiveLine& line, int pair, bool northSouth, bool twoWinners) {
    if (line.ns == pair && (!twoWinners || northSouth)) {
        return 1;
    }
    if (line.ew == pair && (!twoWinners || !northSouth)) {
        return 2;
    }
    return 0;
}

QJsonObject travellerLine(const LiveLine& line) {
    return {{QStringLiteral("ns"), line.ns},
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
}  // namespace

std::shared_ptr<const LiveSnapshot> LiveResultsCache::current() {
    const QByteArray text = ReadLiveResultsText(m_dataFolder);
    std::lock_guard guard(m_mutex);
    if (text != m_text) {
        m_text = text;
        m_snapshot.reset();
        if (auto results = ParseLiveResults(text)) {
            const QString version = QString::fromLatin1(
                QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex().left(16));
            m_snapshot = std::make_shared<const LiveSnapshot>(LiveSnapshot{version, *results});
        }
    }
    return m_snapshot;
}

int SectionNumber(const QString& text) {
    const QString trimmed = text.trimmed().toUpper();
    if (trimmed.size() == 1 && trimmed[0] >= QLatin1Char('A') && trimmed[0] <= QLatin1Char('Z')) {
        return trimmed[0].unicode() - 'A' + 1;
    }
    bool ok = false;
    const int number = trimmed.toInt(&ok);
    return ok && number > 0 ? number : 0;
}

const LiveSection* FindLiveSection(const LiveSnapshot& snapshot, int section) {
    for (const LiveSection& live : snapshot.results.sections) {
        if (live.section == section) {
            return &live;
        }
    }
    return nullptr;
}

QJsonObject RoomJson(const LiveSnapshot& snapshot) {
    QJsonArray sections;
    for (const LiveSection& section : snapshot.results.sections) {
        QJsonObject shown = sectionHeading(section);
        shown.insert(QStringLiteral("ranking"), rankingJson(section));
        sections.append(shown);
    }
    return {{QStringLiteral("version"), snapshot.version},
            {QStringLiteral("finished"), snapshot.results.finished},
            {QStringLiteral("sections"), sections}};
}

QJsonObject PairJson(const LiveSection& live, const SectionInfo& section, int pair, bool northSouth,
                     const std::vector<StoredResult>& pairResults, bool finished) {
    std::set<int> played;
    for (const StoredResult& result : pairResults) {
        const bool atNs = result.ns == pair && (!section.twoWinners || northSouth);
        const bool atEw = result.ew == pair && (!section.twoWinners || !northSouth);
        if (atNs || atEw) {
            played.insert(result.board);
        }
    }
    QJsonArray card;
    QJsonArray travellers;
    for (const LiveBoard& board : live.boards) {
        if (!played.count(board.board)) {
            continue;
        }
        QJsonArray lines;
        for (const LiveLine& line : board.lines) {
            lines.append(travellerLine(line));
            const int side = sideAt(line, pair, northSouth, section.twoWinners);
            if (side != 0) {
                card.append(QJsonObject{
                    {QStringLiteral("board"), board.board},
                    {QStringLiteral("against"), side == 1 ? line.ew : line.ns},
                    {QStringLiteral("contract"), line.contract},
                    {QStringLiteral("declarer"), line.declarer},
                    {QStringLiteral("tricks"), line.tricks},
                    {QStringLiteral("score"), side == 1 ? line.nsScore : line.ewScore},
                    {QStringLiteral("againstScore"), side == 1 ? line.ewScore : line.nsScore},
                    {QStringLiteral("points"), side == 1 ? line.nsPoints : line.ewPoints}});
            }
        }
        if (section.showResults) {
            travellers.append(QJsonObject{{QStringLiteral("board"), board.board},
                                          {QStringLiteral("lines"), lines}});
        }
    }
    QJsonObject reply = sectionHeading(live);
    reply.insert(QStringLiteral("pair"), pair);
    reply.insert(QStringLiteral("direction"),
                 northSouth ? QStringLiteral("N/S") : QStringLiteral("E/W"));
    reply.insert(QStringLiteral("card"), card);
    reply.insert(QStringLiteral("travellersShown"), section.showResults);
    reply.insert(QStringLiteral("travellers"), travellers);
    reply.insert(QStringLiteral("finished"), finished);
    const bool rankingShown = live.rankingShown || finished;
    reply.insert(QStringLiteral("rankingShown"), rankingShown);
    if (rankingShown) {
        reply.insert(QStringLiteral("ranking"), rankingJson(live));
    }
    for (const LiveRankLine& line : live.ranking) {
        const bool same = line.pair == pair &&
                          (!section.twoWinners || line.direction == (northSouth ? "N/S" : "E/W"));
        if (same) {
            reply.insert(QStringLiteral("names"), line.names);
        }
    }
    return reply;
}
