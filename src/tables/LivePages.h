// The room's screen and a pair's page, drawn from the results the program last handed over.
// A pair sees only the boards that the scorer file says every pair who may sit at its table has
// played (its own once the session is finished), whatever the results hold, and the running
// ranking only while the section shows it. Every page is made once for each
// version of the results and served from memory while they stay the same: the room's page is the
// same for every screen, a pair's the same for each of its phones.
#pragma once

#include "tables/LiveResultsFile.h"
#include "tables/TableProgress.h"
#include "tables/TableStore.h"

#include <QJsonObject>
#include <QString>
#include <compare>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

// What a pair's page is made of besides the results: the pair, what its section lets it see,
// the pairs its table offers and the boards it may be shown.
struct PairPageKey {
    int section = 0;
    int pair = 0;
    bool northSouth = true;
    bool twoWinners = false;
    bool showResults = true;
    std::vector<int> offered;  // the pairs the table offers, each as pair * 2 + (1 for N/S)
    std::vector<int> played;   // in board order
    auto operator<=>(const PairPageKey&) const = default;
};

// A page's reply and the tag a phone sends back to be told only that it is unchanged.
struct LivePage {
    QByteArray body;
    QString tag;
};

// The results with the version the pages poll for, and the pages made of them.
class LiveSnapshot {
public:
    LiveSnapshot(QString version, LiveResults results);

    const QString version;
    const LiveResults results;
    const QByteArray room;  // the room's reply

    // The pair's page, made by make the first time it is asked for.
    LivePage pairPage(const PairPageKey& key, const std::function<QJsonObject()>& make) const;

private:
    mutable std::mutex m_mutex;
    mutable std::map<PairPageKey, LivePage> m_pairPages;
};

// The file read afresh when it changes, so that every page shows the latest results and none
// parses the file again for nothing.
class LiveResultsCache {
public:
    explicit LiveResultsCache(QString dataFolder) : m_dataFolder(std::move(dataFolder)) {}
    // Null while the file is missing or not results.
    std::shared_ptr<const LiveSnapshot> current();

private:
    QString m_dataFolder;
    std::mutex m_mutex;
    QByteArray m_text;
    std::shared_ptr<const LiveSnapshot> m_snapshot;
};

// A short tag of the bytes: equal bytes, equal tags.
QString PageTag(const QByteArray& bytes);
// A section as a page names it, by letter or by number; 0 for neither.
int SectionNumber(const QString& text);
// The section's results; null when the program has handed over none.
const LiveSection* FindLiveSection(const LiveSnapshot& snapshot, int section);
// Every section's status, and its ranking while the section shows it or once the session is
// finished, for the room.
QJsonObject RoomJson(const LiveSnapshot& snapshot);
// A pair of the section: its score card and the travellers of those boards given that it has
// played, and the ranking unless the section hides it.
QJsonObject PairJson(const LiveSection& live, const SectionInfo& section, int pair, bool northSouth,
                     const std::vector<int>& played, bool finished);
