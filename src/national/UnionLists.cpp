#include "national/UnionLists.h"

#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/ConstantTables.h"
#include "core/ErrorLog.h"
#include "core/TextHelpers.h"
#include "national/ListFiles.h"

namespace {
// One row per body: its code, its county and rank-code file names inside the reference folder, and
// the single entry used when the county file can't be read.
struct ReferenceFiles {
    const char* body;
    const char* counties;
    const char* ranks;
    // The one county or region offered while the body's list is missing: the area of the
    // body's sample club, never another body's county.
    const char* sampleCode;
    const char* sampleName;
};

// The EBU, WBU and SBU rows name the same rank-code file, so a change to eburankcodes.csv reaches
// clubs of all three. Adding a row also makes HasCountyList true for that body.
constexpr ReferenceFiles kReferenceFiles[] = {
    {"EBU", "ebucountynames.csv", "eburankcodes.csv", "KEN", "Kent"},
    {"WBU", "wbucountynames.csv", "eburankcodes.csv", "T", "Region T"},
    {"SBU", "sbucountynames.csv", "eburankcodes.csv", "Y", "Y - Sample"},
    {"NZB", "nzbregions.csv", "nzbrankcodes.csv", "900", "9 - Sample Region"},
    {"ABF", "abfstates.csv", "abfrankcodes.csv", "SMP", "9 - Sample State"},
    {"CBAI", "cbairegions.csv", "cbairankcodes.csv", "09", "Sample Region"},
};

// The match is exact, case included. The pointer leads into the constant table, so it stays valid
// and must not be freed.
const ReferenceFiles* referenceFiles(const QString& body) {
    for (const ReferenceFiles& files : kReferenceFiles) {
        if (body == QLatin1String(files.body)) {
            return &files;
        }
    }
    return nullptr;
}

// The first two values of each non-blank line, as they stand between the commas.
std::optional<std::vector<std::pair<QString, QString>>> readPairs(const QString& fileName) {
    const std::optional<QStringList> lines =
        ReadListLines(gReferenceFolder + QLatin1Char('/') + fileName);
    if (!lines) {
        return std::nullopt;
    }
    std::vector<std::pair<QString, QString>> pairs;
    for (const QString& line : *lines) {
        if (line.trimmed().isEmpty()) {
            continue;
        }
        const QStringList values = SplitListLine(line, false);
        pairs.emplace_back(values.at(0), values.at(1));
    }
    return pairs;
}

// The code that goes with the lone "Unranked" entry: 18000 for EBU, WBU and SBU, 99 for NZB, 0 for
// the rest, ABF and CBAI among them.
int defaultRankCode(const QString& body) {
    if (body == QLatin1String("EBU") || body == QLatin1String("WBU") ||
        body == QLatin1String("SBU")) {
        return 18000;
    }
    return body == QLatin1String("NZB") ? 99 : 0;
}

QString currentBody() {
    return GetClubUnion(gCurrentClubKey);
}
}  // namespace

bool HasCountyList(const QString& body) {
    return referenceFiles(body) != nullptr;
}

std::vector<CodeNamePair> GetCountyNames() {
    const ReferenceFiles* files = referenceFiles(currentBody());
    if (!files) {
        return {};
    }
    const QString fileName = QString::fromLatin1(files->counties);
    const auto pairs = readPairs(fileName);
    if (!pairs) {
        WriteLog(QStringLiteral(" GetCountyNames, file=") + fileName,
                 AppError{QStringLiteral("File not found"), 53});
        // An NZB club, for example, gets the single pair "900" and "9 - Sample Region".
        return {{QString::fromLatin1(files->sampleCode), QString::fromLatin1(files->sampleName)}};
    }
    std::vector<CodeNamePair> counties;
    counties.reserve(pairs->size());
    for (const auto& [code, name] : *pairs) {
        counties.push_back({code, name});
    }
    return counties;
}

std::vector<RankCodeRecord> GetRankCodes() {
    const QString body = currentBody();
    const ReferenceFiles* files = referenceFiles(body);
    // A body outside the table still gets its ranks from eburankcodes.csv, whereas GetCountyNames
    // returns nothing for it.
    const QString fileName =
        files ? QString::fromLatin1(files->ranks) : QStringLiteral("eburankcodes.csv");
    const auto pairs = readPairs(fileName);
    if (!pairs) {
        WriteLog(QStringLiteral(" GetRankCodes, file=") + fileName,
                 AppError{QStringLiteral("File not found"), 53});
        return {{QStringLiteral("Unranked"), defaultRankCode(body)}};
    }
    std::vector<RankCodeRecord> ranks;
    ranks.reserve(pairs->size());
    // Rank files hold the name first and the code second, the reverse of the county files. A code
    // that doesn't convert to a 16-bit integer becomes 0, and its line is kept.
    for (const auto& [name, code] : *pairs) {
        ranks.push_back({name, ToInteger16(code.trimmed()).value_or(0)});
    }
    return ranks;
}

int CountyListItems(bool includeAll, QStringList& names, QStringList& codes) {
    names.clear();
    if (!HasCountyList(currentBody())) {
        // A body without counties gets one empty name at position 0, with no code added to match
        // it.
        names << QString();
        return 0;
    }
    if (includeAll) {
        names << QStringLiteral("ALL");
        codes << QStringLiteral("ALL");
    }
    for (const CodeNamePair& county : GetCountyNames()) {
        names << county.name;
        codes << county.code;
    }
    // The club stores a position in the list, not a county code. With "ALL" and three counties
    // there are 4 names, so a stored 7 is cut to 3. With no names at all, as from an empty file
    // without "ALL", a stored 0 gives -1.
    const int stored =
        gCurrentClubKey > 0
            ? ToInteger16(GetClubValue(gCurrentClubKey, QStringLiteral("Club_county"))).value_or(0)
            : 0;
    return stored >= names.size() ? int(names.size()) - 1 : stored;
}

namespace {
// The shared search behind the look-ups below: key picks the field compared with wanted, result
// the field returned. It runs from the front and stops at the first exact match, so of two entries
// with the same key the later one is not reached.
template <typename List, typename Key, typename Result>
QString findIn(const List& list, const QString& wanted, Key key, Result result,
               const QString& absent = QString()) {
    for (const auto& entry : list) {
        if (key(entry) == wanted) {
            return result(entry);
        }
    }
    return absent;
}
}  // namespace

// The one look-up with a visible text for a code not found; callers can't tell it from a club
// really named "Unknown".
QString UnionClubNameOfCode(const QString& clubCode) {
    return findIn(
        gUnionClubs, clubCode, [](const auto& c) { return c.shortCode; },
        [](const auto& c) { return c.name; }, QStringLiteral("Unknown"));
}

QString GetUnionClubNumber(const QString& clubName) {
    return findIn(
        gUnionClubs, clubName, [](const auto& c) { return c.name; },
        [](const auto& c) { return c.shortCode; });
}

QString GetUnionClubRegion(const QString& clubCode) {
    return findIn(
        gUnionClubs, clubCode, [](const auto& c) { return c.shortCode; },
        [](const auto& c) { return c.areaCode; });
}

QString GetCountyCode(const QString& countyName) {
    return findIn(
        gCountyNames, countyName, [](const auto& c) { return c.name; },
        [](const auto& c) { return c.code; });
}

QString GetCountyNameVar(const QString& countyCode) {
    return findIn(
        gCountyNames, countyCode, [](const auto& c) { return c.code; },
        [](const auto& c) { return c.name; });
}

QString GetGradeSuffix(int grade) {
    switch (grade) {
        case 1:
            return QStringLiteral("/Junior");
        case 2:
            return QStringLiteral("/Intermediate");
        case 3:
            return QStringLiteral("/Open");
        default:
            return {};
    }
}

QStringList SbuEventTypeTexts() {
    QStringList texts;
    for (const SbuEventType& type : gSbuEventTypes) {
        texts << type.code + QStringLiteral(" - ") + type.name;
    }
    return texts;
}
