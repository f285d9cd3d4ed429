// The room's screen and a pair's page, drawn from the results the program last handed over.
// A pair sees only the boards the scorer file says it has played, whatever the results hold,
// and the running ranking only while the section shows it.
#pragma once

#include "tables/LiveResultsFile.h"
#include "tables/TableStore.h"

#include <QJsonObject>
#include <QString>
#include <memory>
#include <mutex>
#include <vector>

// The results with the version the pages poll for.
struct LiveSnapshot {
    QString version;
    LiveResults results;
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

// A section as a page names it, by letter or by number; 0 for neither.
int SectionNumber(const QString& text);
// The section's results; null when the program has handed over none.
const LiveSection* FindLiveSection(const LiveSnapshot& snapshot, int section);
// Every section's status and ranking, for the room.
QJsonObject RoomJson(const LiveSnapshot& snapshot);
// A pair of the section: its score card and the travellers of the boards it has played (the
// boards its results in the scorer file name), and the ranking unless the section hides it.
QJsonObject PairJson(const LiveSection& live, const SectionInfo& section, int pair, bool northSouth,
                     const std::vector<StoredResult>& pairResults, bool finished);
