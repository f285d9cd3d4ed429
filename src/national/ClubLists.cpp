/*
 * Reads the national unions' club lists, and the Scottish event types, from reference copies on
 * disk into records for the program. Three helpers cover the file shapes: dataLines for lines
 * under a header, lineFields for the same lines split into values, and valueTriples for a plain
 * run of values in threes. They return nullopt when a list cannot be used, and the callers then
 * fall back on a single built-in sample entry, so an unreadable file never gives an empty result.
 * The English and Irish lists are first refreshed by download; the others are read as they are.
 */
#include "national/ClubLists.h"

#include "core/AppContext.h"
#include "core/ConstantTables.h"
#include "core/ErrorLog.h"
#include "core/Files.h"
#include "national/ListDownloads.h"
#include "national/ListFiles.h"
#include "platform/Messages.h"
#include "shell/OutsideServices.h"

#include <optional>

namespace {
using Entries = std::vector<UnionClubEntry>;

// Unions without a separate club code pass the club number for both number and code.
UnionClubEntry entry(const QString& name, const QString& number, const QString& code,
                     const QString& regionName, const QString& regionCode) {
    return {name, number, code, regionName, regionCode};
}

// The lines after the header that hold something.
std::optional<QStringList> dataLines(const QString& fileName) {
    // Nullopt means the file could not be read; an empty list means it was read but held nothing
    // below the header. Callers use the sample only for the first.
    std::optional<QStringList> lines = ReadListLines(ReferenceCopyPath(fileName));
    if (!lines) {
        return std::nullopt;
    }
    // removeFirst must not be called on an empty list. The header goes before the blank lines do,
    // so it has to be the first line: a blank line above it would be dropped in its place.
    if (!lines->isEmpty()) {
        lines->removeFirst();
    }
    lines->removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
    return lines;
}

// Each line's values; nullopt when the file cannot be read or a line holds fewer than needed.
std::optional<std::vector<QStringList>> lineFields(const QString& fileName, bool removeQuotes,
                                                   int fieldsNeeded) {
    const std::optional<QStringList> lines = dataLines(fileName);
    if (!lines) {
        return std::nullopt;
    }
    std::vector<QStringList> rows;
    for (const QString& line : *lines) {
        QStringList fields = SplitListLine(line, removeQuotes);
        // fieldsNeeded is the highest index the caller reads, not a count: 3 asks for four values,
        // so a line of three gives 2 < 3. One short line rejects the whole file, as the caller
        // reads its fields without checking.
        if (fields.size() - 1 < fieldsNeeded) {
            return std::nullopt;
        }
        for (QString& field : fields) {
            field = field.trimmed();
        }
        rows.push_back(fields);
    }
    return rows;
}

// The file's values three at a time; nullopt when it is missing or ends inside a club.
std::optional<std::vector<QStringList>> valueTriples(const QString& fileName) {
    const std::optional<QStringList> read = ReadCsvValues(ReferenceCopyPath(fileName));
    if (!read) {
        return std::nullopt;
    }
    const QStringList& values = *read;
    // One missing value would shift each later club by a place, so a count such as 7 is refused
    // outright. No values at all gives an empty list, not nullopt.
    if (values.size() % 3 != 0) {
        return std::nullopt;
    }
    std::vector<QStringList> triples;
    for (qsizetype i = 0; i < values.size(); i += 3) {
        triples.push_back(values.mid(i, 3));
    }
    return triples;
}

// The body's sample club stands in for a list that cannot be read; the scorer is told, and where
// the lists come from, before choosing it.
Entries sampleClub(SampleNotice notice, const char* routine, const QString& country,
                   const QString& fileName, const UnionClubEntry& sample) {
    const AppError error{
        QStringLiteral("The club list ") + fileName + QStringLiteral(" cannot be read."), 62};
    // LogOnly writes the error to the log and shows no message; otherwise the scorer gets the
    // explanation below. Both ways return the same single club.
    if (notice == SampleNotice::LogOnly) {
        WriteLog(QLatin1String(routine), error);
        return {sample};
    }
    ReportServiceFailure(
        QLatin1String(routine),
        QStringLiteral("The ") + country +
            QStringLiteral(" club list could not be read, so only a sample club is offered for "
                           "now. It is fetched with the national lists, whose address is set in "
                           "Outside Services on the Club Admin screen."),
        error);
    return {sample};
}
}  // namespace

std::vector<ClubRecord> GetEBUClubs() {
    const QString fileName = QStringLiteral("ebuclubs.csv");
    // The result of the download is not looked at: whatever copy can be read afterwards is used.
    RefreshListFile(ListSourceUrl(kEbuListsHost, kEbuClubsPath), fileName, false);
    const auto triples = valueTriples(fileName);
    // This list has no notice setting, and its sample is returned here without a log entry or a
    // message.
    if (!triples) {
        ClubRecord sample;
        sample.Club_name = QStringLiteral("Wendlecombe");
        sample.Club_union_id = QStringLiteral("00517946");
        return {sample};
    }
    std::vector<ClubRecord> clubs;
    clubs.reserve(triples->size());
    // The three values are the name, the town and the union number, in that order.
    for (const QStringList& values : *triples) {
        ClubRecord club;
        club.Club_name = values.at(0);
        club.Club_town = values.at(1);
        club.Club_union_id = values.at(2);
        clubs.push_back(club);
    }
    return clubs;
}

std::vector<UnionClubEntry> GetWBUClubs(SampleNotice notice) {
    const QString fileName = QStringLiteral("WBU_Clubs.csv");
    // The 3 matches f.at(3), the region, which is the last value read below.
    const auto rows = lineFields(fileName, false, 3);
    if (!rows) {
        return sampleClub(
            notice, "GetWBUClubs", QStringLiteral("Welsh"), fileName,
            entry(QStringLiteral("Trefcaru"), QStringLiteral("5907"), QStringLiteral("TC"),
                  QStringLiteral("Region T"), QStringLiteral("T")));
    }
    Entries clubs;
    for (const QStringList& f : *rows) {
        const QString& name = f.at(0);
        const QString& region = f.at(3);
        // Two national clubs play in the list; the other national and the closed ("C") ones do not.
        const bool nationalClub =
            name == QLatin1String("Mumbles") || name == QLatin1String("Deeside");
        // A closed club is dropped whatever its name, while a "NAT" club stays only under one of
        // the two names above.
        if (region == QLatin1String("C") || (region == QLatin1String("NAT") && !nationalClub)) {
            continue;
        }
        clubs.push_back(entry(name, f.at(1), f.at(2), GetCountyNameVar(region), region));
    }
    return clubs;
}

std::vector<UnionClubEntry> GetSBUClubs(SampleNotice notice) {
    const QString fileName = QStringLiteral("SBUclubs.csv");
    const auto rows = lineFields(fileName, true, 1);
    if (!rows) {
        return sampleClub(
            notice, "GetSBUClubs", QStringLiteral("Scottish"), fileName,
            entry(QStringLiteral("Glenbrae"), QStringLiteral("Y/GLB"), QStringLiteral("Y/GLB"),
                  QStringLiteral("Y - Sample"), QStringLiteral("Y")));
    }
    Entries clubs;
    for (const QStringList& f : *rows) {
        // The region is the first letter of the club number: "Y/GLB" belongs to region "Y".
        const QString region = f.at(0).left(1);
        clubs.push_back(entry(f.at(1), f.at(0), f.at(0), GetCountyNameVar(region), region));
    }
    return clubs;
}

std::vector<UnionClubEntry> GetNZBClubs(SampleNotice notice) {
    const QString fileName = QStringLiteral("nzbclubs.csv");
    const auto triples = valueTriples(fileName);
    if (!triples) {
        return sampleClub(
            notice, "GetNZBClubs", QStringLiteral("New Zealand"), fileName,
            entry(QStringLiteral("Kowhai Point"), QStringLiteral("940"), QStringLiteral("940"),
                  QStringLiteral("9 - Sample Region"), QStringLiteral("900")));
    }
    Entries clubs;
    for (const QStringList& v : *triples) {
        // Here the file gives the region's name and the code is looked up from it, the reverse of
        // the Welsh and Scottish lists. The number comes first in the file and the name second.
        clubs.push_back(entry(v.at(1), v.at(0), v.at(0), v.at(2), GetCountyCode(v.at(2))));
    }
    return clubs;
}

std::vector<UnionClubEntry> GetABFClubs(SampleNotice notice) {
    const QString fileName = QStringLiteral("abfclubs.csv");
    // Shared by the two ways this list can fail: the file cannot be read, or a line lacks its two
    // commas.
    const auto sample = [&fileName, notice] {
        return sampleClub(
            notice, "GetABFClubs", QStringLiteral("Australian"), fileName,
            entry(QStringLiteral("Wattle Grove"), QStringLiteral("4861"), QStringLiteral("4861"),
                  QStringLiteral("9 - Sample State"), QStringLiteral("SMP")));
    };
    const auto lines = dataLines(fileName);
    if (!lines) {
        return sample();
    }
    Entries clubs;
    for (const QString& line : *lines) {
        // Split by hand at the first two commas; anything after the second belongs to the number.
        const qsizetype first = line.indexOf(QLatin1Char(','));
        const qsizetype second = first < 0 ? -1 : line.indexOf(QLatin1Char(','), first + 1);
        // A single malformed line gives up the whole list, including the clubs already collected.
        if (second < 0) {
            return sample();
        }
        // A line "Wattle Grove!,nsw,4861" has its commas at 13 and 17. The name becomes "Wattle
        // Grove Bridge Club", the state is the three characters from 14, put in capitals as "NSW",
        // and the number is "4861".
        const QString name =
            line.left(first).replace(QLatin1Char('!'), QStringLiteral(" Bridge Club"));
        const QString state = line.mid(first + 1, second - first - 1).toUpper();
        const QString number = line.mid(second + 1).trimmed();
        clubs.push_back(entry(name, number, number, GetCountyNameVar(state), state));
    }
    return clubs;
}

std::vector<UnionClubEntry> GetCBAIClubs(SampleNotice notice) {
    const QString fileName = QStringLiteral("cbaiclubs.csv");
    // Without the lists' address the step that called has already said so; the kept copy serves.
    const bool hostSet =
        !RequiredServiceSetting(QStringLiteral("txtListDownloadHost"), true).isEmpty();
    // A failed download only brings a warning; the reading below then goes on with the copy
    // already on disk.
    if (hostSet &&
        !RefreshListFile(ListSourceUrl(kListDownloadHost, kCbaiClubsPath), fileName, false)
             .replaced()) {
        MsgBox(
            QStringLiteral("Couldn't download CBAI clubs file. Please check Internet connection"),
            MsgStyle::OkCancel | MsgStyle::Exclamation);
    }
    const auto rows = lineFields(fileName, true, 3);
    if (!rows) {
        return sampleClub(
            notice, "GetCBAIClubs", QStringLiteral("Irish"), fileName,
            entry(QStringLiteral("Ballykeel"), QStringLiteral("7364"), QStringLiteral("7364"),
                  QStringLiteral("Sample-09 Sample Region"), QStringLiteral("09")));
    }
    Entries clubs;
    for (const QStringList& f : *rows) {
        // Pads the number to five digits: "7364" becomes "000007364", and its last five are
        // "07364". A number longer than five digits would keep only its last five.
        const QString number = (QStringLiteral("00000") + f.at(3)).right(5);
        clubs.push_back(entry(f.at(0), number, number,
                              f.at(1) + QLatin1Char('-') + GetCountyNameVar(f.at(2)), f.at(2)));
    }
    return clubs;
}

std::vector<SbuEventType> GetSBUEvents() {
    // The club's name is found from its union number because the events file limits an event by
    // club name.
    const QString clubName = UnionClubNameOfCode(GetClubUnionIdPadded(8));
    const auto lines = dataLines(QStringLiteral("SBUevents.csv"));
    if (!lines) {
        // If the file cannot be read, a general club event open to all clubs is still offered.
        return {
            {QStringLiteral("CLUB"), QStringLiteral("Club Event"), QStringLiteral("All Clubs")}};
    }
    std::vector<SbuEventType> types;
    for (const QString& line : *lines) {
        const QStringList f = SplitListLine(line, true);
        // The scope at index 2 is needed, so shorter lines are passed over; unlike in lineFields,
        // the rest of the file still counts.
        if (f.size() - 1 < 2) {
            continue;
        }
        const QString scope = f.at(2).trimmed();
        // Keeps the events meant for this club or for all clubs. The match is exact, including
        // capitals.
        if (scope == clubName || scope == QLatin1String("All Clubs")) {
            types.push_back({f.at(0).trimmed(), f.at(1).trimmed(), scope});
        }
    }
    return types;
}
