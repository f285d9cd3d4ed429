/*
 * Turns the live results into JSON pages for the whole room and for single pairs, and keeps them
 * for repeated requests. LiveResultsCache reads the results text at each call but parses it into a
 * new LiveSnapshot only when its bytes have changed. The snapshot makes the room page at once and
 * a pair's page when it is first asked for. Since a snapshot is replaced whole, its kept pages go
 * with it and need no clearing of their own when results change. Both kinds of page carry a
 * version tag, the room's from the results text, a pair's from its own content.
 */
#include "tables/LivePages.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>

namespace {
// Pages kept for one version of the results at most: far more than a club's pairs ask for
// between two polls, each pair's page made again only when a board of it changed.
constexpr std::size_t kMostPairPages = 4096;

QByteArray compact(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The place is text, not a number, because a tie is marked on it: position 3 shared is "3=".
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
    // With two winners, N/S 3 and E/W 3 are different pairs, so pair 3 asked for as E/W skips a
    // line's N/S 3 and is looked for on the other side. With one winner a number is one pair
    // wherever it sits, and northSouth is ignored.
    if (line.ns == pair && (!twoWinners || northSouth)) {
        return 1;
    }
    if (line.ew == pair && (!twoWinners || !northSouth)) {
        return 2;
    }
    return 0;
}
}  // namespace

// RoomJson reads version and results from this half-built object. Members are initialised in the
// order they are declared, so both must stay declared before room.
LiveSnapshot::LiveSnapshot(QString version, LiveResults results)
    : version(std::move(version)), results(std::move(results)), room(compact(RoomJson(*this))) {}

// A kept page is returned without calling make, so whatever the page depends on besides this
// snapshot must be part of the key.
LivePage LiveSnapshot::pairPage(const PairPageKey& key,
                                const std::function<QJsonObject()>& make) const {
    {
        std::lock_guard guard(m_mutex);
        const auto made = m_pairPages.find(key);
        if (made != m_pairPages.end()) {
            return made->second;
        }
    }
    // Made outside the lock: two phones of one pair asking at once make the same page twice,
    // and no other pair waits for it.
    QJsonObject page = make();
    // The tag is taken before the version member goes in, so it depends on the content alone: a
    // pair whose page comes out the same from newer results keeps its tag. It is not the hash of
    // the bytes sent.
    const QString tag = PageTag(compact(page));
    page.insert(QStringLiteral("version"), tag);
    LivePage made{compact(page), tag};
    std::lock_guard guard(m_mutex);
    if (m_pairPages.size() >= kMostPairPages) {
        // A full store is emptied whole; pages asked for again are then made again.
        m_pairPages.clear();
    }
    // If another thread has stored this key meanwhile, its page stays and this call returns its
    // own.
    m_pairPages.emplace(key, made);
    return made;
}

std::shared_ptr<const LiveSnapshot> LiveResultsCache::current() {
    const QByteArray text = ReadLiveResultsText(m_dataFolder);
    std::lock_guard guard(m_mutex);
    if (text != m_text) {
        // The text is remembered even if it cannot be parsed, so bad text is parsed once and gives
        // null until the bytes change, not the older results. Callers still holding the old
        // snapshot keep it alive through their shared pointer.
        m_text = text;
        m_snapshot.reset();
        if (auto results = ParseLiveResults(text)) {
            m_snapshot = std::make_shared<const LiveSnapshot>(PageTag(text), std::move(*results));
        }
    }
    return m_snapshot;
}

QString PageTag(const QByteArray& bytes) {
    // Keeps 16 of the 64 hexadecimal digits, which is 64 bits of the hash.
    return QString::fromLatin1(
        QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(16));
}

// Takes a letter or a number: "b" gives 2 and " 12 " gives 12, while "AB", "0" and "-3" give 0,
// meaning no section. Sections past 26 can only be given by number.
int SectionNumber(const QString& text) {
    const QString trimmed = text.trimmed().toUpper();
    if (trimmed.size() == 1 && trimmed[0] >= QLatin1Char('A') && trimmed[0] <= QLatin1Char('Z')) {
        return trimmed[0].unicode() - 'A' + 1;
    }
    bool ok = false;
    const int number = trimmed.toInt(&ok);
    return ok && number > 0 ? number : 0;
}

// The pointer leads into the snapshot, so the caller must hold the snapshot for as long as it uses
// the section.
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
        // The end of the session shows every ranking, whatever the section's own setting; until
        // then a hidden one is left out of the JSON altogether.
        const bool rankingShown = section.rankingShown || snapshot.results.finished;
        shown.insert(QStringLiteral("rankingShown"), rankingShown);
        if (rankingShown) {
            shown.insert(QStringLiteral("ranking"), rankingJson(section));
        }
        sections.append(shown);
    }
    return {{QStringLiteral("version"), snapshot.version},
            {QStringLiteral("finished"), snapshot.results.finished},
            {QStringLiteral("sections"), sections}};
}

// The list of played boards must be sorted ascending, as it is searched by halves; a board outside
// it appears in neither the card nor the travellers. Both section arguments must describe the same
// section, one giving its results and the other its settings.
QJsonObject PairJson(const LiveSection& live, const SectionInfo& section, int pair, bool northSouth,
                     const std::vector<int>& played, bool finished) {
    QJsonArray card;
    QJsonArray travellers;
    for (const LiveBoard& board : live.boards) {
        if (!std::binary_search(played.begin(), played.end(), board.board)) {
            continue;
        }
        QJsonArray lines;
        for (const LiveLine& line : board.lines) {
            lines.append(LiveLineJson(line));
            const int side = sideAt(line, pair, northSouth, section.twoWinners);
            if (side != 0) {
                // The line is turned to the pair's own side: if pair 7 sat E/W against 2, side is
                // 2, against is 2, and score and points are the E/W ones. A board with a single
                // line has nothing to be compared with, so its points are marked as not compared.
                card.append(QJsonObject{
                    {QStringLiteral("board"), board.board},
                    {QStringLiteral("against"), side == 1 ? line.ew : line.ns},
                    {QStringLiteral("contract"), line.contract},
                    {QStringLiteral("declarer"), line.declarer},
                    {QStringLiteral("tricks"), line.tricks},
                    {QStringLiteral("score"), side == 1 ? line.nsScore : line.ewScore},
                    {QStringLiteral("againstScore"), side == 1 ? line.ewScore : line.nsScore},
                    {QStringLiteral("points"), side == 1 ? line.nsPoints : line.ewPoints},
                    {QStringLiteral("compared"), board.lines.size() > 1}});
            }
        }
        // The pair's own card does not depend on this setting; when results are not shown,
        // travellers stays an empty array.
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
    // The names are looked up in the ranking even while it is hidden, and a pair not listed there
    // gets no names member. With two winners the direction must match too, or N/S 3 could be given
    // the names of E/W 3.
    for (const LiveRankLine& line : live.ranking) {
        const bool same = line.pair == pair &&
                          (!section.twoWinners || line.direction == (northSouth ? "N/S" : "E/W"));
        if (same) {
            reply.insert(QStringLiteral("names"), line.names);
        }
    }
    return reply;
}
