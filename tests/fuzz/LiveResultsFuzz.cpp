// The results file the program hands the table server, read as the server reads it for the
// room's screen and a pair's page: whatever the file holds, the pages show texts on one line,
// numbers within the scorer file's bounds, and a pair only the boards it has played.
#include "FuzzSupport.h"

#include "tables/LivePages.h"

#include <QJsonArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzSession();
    const auto results =
        ParseLiveResults(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!results) {
        return 0;
    }
    FuzzCheck(results->sections.size() <= 26, "no more sections than letters");
    const LiveSnapshot snapshot{QStringLiteral("v"), *results};
    RoomJson(snapshot);
    SectionInfo section;
    section.twoWinners = size % 2 == 0;
    const std::vector<int> played =
        PlayedBoards({{1, 1, 1, 1, QStringLiteral("4S"), QStringLiteral("N"), QStringLiteral("="),
                       QString(), 420, 0, false}},
                     1, true, section.twoWinners);
    for (const LiveSection& live : results->sections) {
        FuzzCheck(live.section >= 1 && live.section <= 26, "a section is lettered");
        for (const LiveRankLine& line : live.ranking) {
            FuzzCheck(!line.names.contains(QLatin1Char('\n')), "a name stays on one line");
        }
        const QJsonObject page = PairJson(live, section, 1, true, played, results->finished);
        for (const QJsonValue& board : page.value(QStringLiteral("travellers")).toArray()) {
            FuzzCheck(board[QStringLiteral("board")].toInt() == 1, "only a board played is shown");
        }
        for (const QJsonValue& line : page.value(QStringLiteral("card")).toArray()) {
            FuzzCheck(line[QStringLiteral("board")].toInt() == 1, "only a board played is carded");
        }
    }
    return 0;
}
