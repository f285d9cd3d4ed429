/*
 * Turns the member lists of five bodies, each with its own layout, into member records sorted by
 * name. ReadMemberList gets the lines of the file, picks the reader by the body's code and sorts;
 * the GetClubNumbers functions pass its result through presented, which adds the messages and the
 * sample record. A line reader returns nullopt for a line to pass over and clears its ok flag for
 * a record it could read only in part. Such records are kept and noted in failedRecords, which
 * counts from 1 in file order.
 */
#include "national/MemberLists.h"

#include "core/IndexSorts.h"
#include "core/TextHelpers.h"
#include "names/NamesHooks.h"
#include "national/ListFiles.h"
#include "national/UnionLists.h"
#include "platform/Messages.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace {
// The lines of a list that could not be read, in one message rather than one per failing value.
void reportReadErrors(const char* body, const std::vector<qsizetype>& failed, bool quiet) {
    if (failed.empty() || quiet) {
        return;
    }
    QString text = QStringLiteral("Error reading %1 numbers file!, line number=%2")
                       .arg(QLatin1String(body))
                       .arg(failed.front());
    // A single failure is told in full by the first sentence. From two on, up to 20 numbers are
    // added, with "..." when there are more.
    if (failed.size() > 1) {
        constexpr size_t kListed = 20;
        QStringList lines;
        for (size_t i = 0; i < std::min(failed.size(), kListed); ++i) {
            lines << QString::number(failed[i]);
        }
        text += QStringLiteral("\r\n%1 lines could not be read: %2%3.")
                    .arg(failed.size())
                    .arg(lines.join(QStringLiteral(", ")))
                    .arg(failed.size() > kListed ? QStringLiteral(", ...") : QString());
    }
    MsgBox(text, MsgStyle::Critical);
}

// Quiet drops only the message: the caller still gets one record, named Sample Member. The sample
// is taken by value because its names are filled in here.
std::vector<MemberRecord> notFound(const char* body, bool quiet, MemberRecord sample) {
    if (!quiet) {
        MsgBox(QLatin1String(body) + QStringLiteral(" numbers file not found!"),
               MsgStyle::Critical);
    }
    sample.firstname = QStringLiteral("Sample");
    sample.surname = QStringLiteral("Member");
    return {sample};
}

MemberRecord sampleMember(const char* number, const char* county, const char* club,
                          const char* town, int rankCode) {
    MemberRecord m;
    m.number = QLatin1String(number);
    m.countyCode = QLatin1String(county);
    m.clubCode = QLatin1String(club);
    m.town = QLatin1String(town);
    m.rankCode = rankCode;
    return m;
}

// The reading as the body's reader hands it back: its errors shown unless quiet, a missing file
// giving the body's sample, if it has one.
std::vector<MemberRecord> presented(const char* body, MemberListReading reading, bool quiet,
                                    const std::optional<MemberRecord>& sample) {
    // A missing file yields the sample or, for a body without one, an empty result and no message.
    // A refused file has opened set, so it passes this test and reaches the next, which shows the
    // reason and returns no members.
    if (!reading.opened) {
        return sample ? notFound(body, quiet, *sample) : std::vector<MemberRecord>{};
    }
    if (!reading.refusal.isEmpty()) {
        if (!quiet) {
            MsgBox(reading.refusal, MsgStyle::Critical);
        }
        return {};
    }
    reportReadErrors(body, reading.failedRecords, quiet);
    // The move is needed: a plain return of a parameter's member would copy the whole list.
    return std::move(reading.members);
}

// The values of a line, with the line's own form checked; a line short of values is a read
// error and its missing values read as empty.
struct LineValues {
    QStringList values;
    bool ok = true;
    QString at(qsizetype i) {
        // The last piece is not a value but the empty text behind the comma that GetLineElements
        // adds. A line "a,b" is split into "a", "b" and "", so at(1) gives "b" while at(2) is
        // already a read error.
        if (i >= values.size() - 1) {
            ok = false;
            return {};
        }
        return values.at(i);
    }
};

// Only the ASCII digits count; QChar's own isDigit would also accept the digits of other scripts.
bool startsWithDigit(const QString& text) {
    return !text.isEmpty() && text.front().unicode() >= '0' && text.front().unicode() <= '9';
}

// The member number of the English, Welsh and Scottish lists: the number its leading digits
// make. A value that does not begin with a digit names no member: a read error, and no number.
QString leadingMemberNumber(const QString& value, bool& ok) {
    // Trimmed for the test only. The flag is cleared here but not set, so an earlier failure of
    // the same line is kept.
    if (!startsWithDigit(value.trimmed())) {
        ok = false;
        return {};
    }
    return LeadingNumberText(value);
}

// The member number of the New Zealand and Australian lists, kept as it stands; a value without
// a single digit names no member.
QString memberNumberAsText(const QString& value, bool& ok) {
    // The digit may stand anywhere, so a value such as A1234 passes and keeps its letter.
    if (!std::any_of(value.begin(), value.end(),
                     [](QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; })) {
        ok = false;
        return {};
    }
    return value;
}

// The member number and names of a plain line, its values left in v; nullopt for a blank line.
std::optional<MemberRecord> plainMember(const QString& line, LineValues& v) {
    if (line.trimmed().isEmpty()) {
        return std::nullopt;
    }
    // GetLineElements rewrites its argument, so it gets a copy. It also assigns v.ok outright and
    // must therefore run before the at calls, whose failures it would otherwise wipe out.
    QString text = line;
    v.values = GetLineElements(text, v.ok);
    MemberRecord m;
    m.number = leadingMemberNumber(v.at(0), v.ok);
    m.firstname = v.at(1);
    m.surname = v.at(2);
    return m;
}

std::optional<int> integer16(const QString& text) {
    return ToInteger16(text.trimmed());
}

using LineReader = std::function<std::optional<MemberRecord>(const QString&, bool&)>;

// The frame every line reader shares: the lines after the header read one by one, each line
// that failed counted once (the record keeps what could be read).
MemberListReading readLines(const QStringList& lines, qsizetype headerLines,
                            const LineReader& readOne) {
    MemberListReading reading;
    reading.opened = true;
    reading.members.reserve(size_t(lines.size()));
    for (qsizetype i = headerLines; i < lines.size(); ++i) {
        bool ok = true;
        std::optional<MemberRecord> member = readOne(lines.at(i), ok);
        if (!member) {
            continue;
        }
        reading.members.push_back(std::move(*member));
        if (!ok) {
            // The number is taken after the record is added and counts neither the header nor
            // lines passed over. With a header, a member, a blank line and then a failing member,
            // 2 is noted.
            reading.failedRecords.push_back(qsizetype(reading.members.size()));
        }
    }
    return reading;
}

MemberListReading readEbuQuoted(const QStringList& lines) {
    // The lines are joined again because a member here is the next six values of the stream,
    // wherever the line ends fall.
    const QStringList values = CsvValues(lines.join(QLatin1Char('\r')));
    MemberListReading reading;
    reading.opened = true;
    reading.members.reserve(size_t(values.size() / 6));
    for (qsizetype i = 0; i + 5 < values.size(); i += 6) {
        bool ok = true;
        MemberRecord m;
        m.number = leadingMemberNumber(values.at(i), ok);
        m.firstname = values.at(i + 1);
        m.surname = values.at(i + 2);
        m.countyCode = values.at(i + 3);
        m.town = values.at(i + 4);
        // A rank that is not a number is read as 0 and noted as a failure, but the member is still
        // kept.
        const std::optional<int> rank = integer16(values.at(i + 5));
        m.rankCode = rank.value_or(0);
        reading.members.push_back(std::move(m));
        if (!rank || !ok) {
            reading.failedRecords.push_back(qsizetype(reading.members.size()));
        }
    }
    // Values left over after the last full group show a list cut short. With 14 values, two
    // members are read, two values remain, and record 3 is noted as failed though it is not among
    // the members.
    if (values.size() % 6 != 0) {
        reading.failedRecords.push_back(qsizetype(reading.members.size()) + 1);
    }
    return reading;
}

std::optional<MemberRecord> ebuPlainLine(const QString& line, bool& ok) {
    LineValues v;
    std::optional<MemberRecord> m = plainMember(line, v);
    if (!m) {
        return m;
    }
    m->countyCode = v.at(3);
    m->town = v.at(4);
    const QString rank = v.at(5);
    m->rankCode = IsNonNegativeInteger(rank) ? *ToInteger16(rank) : 0;
    // Copied last, because each at call above can still clear it.
    ok = v.ok;
    return m;
}

// Value 4 is not used, yet the line must still have all six values to count as well formed. The
// region is not in the line; it is looked up from the club code.
std::optional<MemberRecord> wbuLine(const QString& line, bool& ok) {
    LineValues v;
    std::optional<MemberRecord> m = plainMember(line, v);
    if (!m) {
        return m;
    }
    m->clubCode = v.at(3);
    m->town = v.at(5);
    m->countyCode = GetUnionClubRegion(m->clubCode);
    ok = v.ok;
    return m;
}

// "<name> (X123)": the code after the parenthesis and the letter that follows it.
QString sbuClubCode(const QString& clubText) {
    if (clubText.isEmpty()) {
        return {};
    }
    // "Sample Club (X123)" loses its last character, and the text from two places after the
    // parenthesis is "123". Without a parenthesis the first and last characters are dropped, so
    // "X123)" gives "123" too.
    const QString shortened = clubText.chopped(1);
    const qsizetype open = shortened.lastIndexOf(QLatin1Char('('));
    return open < 0 ? shortened.mid(1) : shortened.mid(open + 2).trimmed();
}

// Blank lines are passed over: the list goes on after them.
std::optional<MemberRecord> sbuLine(const QString& line, bool& ok) {
    // This test must come before the comma is added below: with the comma a blank line would no
    // longer look blank to plainMember. It also ensures that m holds a record when it is used
    // without a test.
    if (line.trimmed().isEmpty()) {
        return std::nullopt;
    }
    LineValues v;
    // These lines hold five values where GetLineElements expects six. The added comma supplies an
    // empty sixth: four commas, this one and the one GetLineElements adds make the seven pieces it
    // checks for.
    std::optional<MemberRecord> m = plainMember(line.trimmed() + QLatin1Char(','), v);
    m->clubCode = sbuClubCode(v.at(3).trimmed());
    m->countyCode = m->clubCode.left(1);
    const QString townAndRank = v.at(4).trimmed();
    // "Sampleton - Master" gives the town "Sampleton" and the rank text "Master". With no town the
    // trimmed value is "- Master", which lacks the leading space; mid(2) still finds the rank
    // text, but the line counts as a read error.
    const qsizetype dash = townAndRank.indexOf(QStringLiteral(" - "));
    if (dash < 0) {
        ok = false;
        m->rankText = townAndRank.mid(2);
    } else {
        m->town = townAndRank.left(dash);
        m->rankText = townAndRank.mid(dash + 3);
    }
    // Combined rather than assigned, since a missing dash may already have cleared ok.
    ok = ok && v.ok;
    return m;
}

std::optional<MemberRecord> nzbLine(const QString& line, bool& ok) {
    LineValues v;
    // The quotes are dropped before the split, so they protect nothing between them, unlike in the
    // lists that go through ConvertSubstr.
    v.values = SplitListLine(QString(line).remove(QLatin1Char('"')), false);
    MemberRecord m;
    m.number = memberNumberAsText(v.at(0).trimmed(), v.ok);
    m.firstname = v.at(1);
    m.surname = v.at(2);
    const std::optional<int> grade = integer16(v.at(3));
    const std::optional<int> rank = integer16(v.at(4));
    const QString count = v.at(5).trimmed();
    m.clubCode = v.at(6).trimmed();
    // The county code is made from the first character of the club code: club "699" belongs to
    // "600".
    m.countyCode = m.clubCode.left(1) + QStringLiteral("00");
    // The text is built from three parts: the count with a star, left out for "0", then the symbol
    // of the rank or a space when it is not a number, then the suffix of the grade. A count of "3"
    // thus starts the text with "3*".
    m.rankText = (count == QLatin1String("0") ? QString() : count + QLatin1Char('*')) +
                 (rank ? GetRankSymbol(*rank) : QStringLiteral(" ")) +
                 GetGradeSuffix(grade.value_or(0));
    ok = v.ok && grade && rank;
    return m;
}

// The first 14 characters are fixed columns: seven for the number, four for the club and three for
// the rank. The names follow, each ended by a comma. "09000022200 12Member,Sample," gives number
// "0900002", club "2200", rank 12, surname "Member" and first name "Sample".
std::optional<MemberRecord> abfLine(const QString& raw, bool& ok) {
    QString line = raw;
    // Only trailing spaces may go: trimming the front would shift the columns.
    while (line.endsWith(QLatin1Char(' '))) {
        line.chop(1);
    }
    // A line too short for its fixed columns holds no member.
    if (line.size() < 17) {
        return std::nullopt;
    }
    bool numbered = true;
    MemberRecord m;
    m.number = memberNumberAsText(line.left(7).trimmed(), numbered);
    m.clubCode = line.mid(7, 4).trimmed();
    m.countyCode = GetUnionClubRegion(m.clubCode);
    const std::optional<int> rank = integer16(line.mid(11, 3));
    m.rankCode = rank.value_or(0);
    m.rankText = GetRankSymbol(m.rankCode);
    const qsizetype comma = line.indexOf(QLatin1Char(','), 14);
    const qsizetype next = comma < 0 ? -1 : line.indexOf(QLatin1Char(','), comma + 1);
    // Both commas are required. Without the second, the two names stay empty and the line is noted
    // as failed.
    if (next >= 0) {
        m.surname = line.mid(14, comma - 14);
        m.firstname = line.mid(comma + 1, next - comma - 1);
    }
    ok = numbered && rank && next >= 0;
    return m;
}

// The English list is a stream of values when its last line holds a double quote.
MemberListReading readEbu(const QStringList& lines) {
    // The emptiness test must come first, because last() may not be called on an empty list.
    if (!lines.isEmpty() && lines.last().contains(QLatin1Char('"'))) {
        return readEbuQuoted(lines);
    }
    return readLines(lines, 0, &ebuPlainLine);
}

std::vector<MemberRecord> readAndPresent(const char* body, const QString& path, bool quiet,
                                         const std::optional<MemberRecord>& sample) {
    return presented(body, ReadMemberList(QLatin1String(body), path), quiet, sample);
}
}  // namespace

// Hides the commas inside quotes from a later split by turning them into semicolons, and drops the
// quotes: 1,"Member, A",KEN becomes 1,Member; A,KEN. Each pass removes a pair of quotes, so the
// loop ends. A quote without a partner gives an empty text, which GetLineElements takes as a
// malformed line.
QString ConvertSubstr(const QString& text) {
    QString result = text;
    for (qsizetype open = result.indexOf(QLatin1Char('"')); open >= 0;
         open = result.indexOf(QLatin1Char('"'))) {
        const qsizetype close = result.indexOf(QLatin1Char('"'), open + 1);
        if (close < 0) {
            return {};
        }
        const QString part = result.mid(open, close - open + 1);
        QString replacement = part;
        replacement.replace(QLatin1Char(','), QLatin1Char(';')).remove(QLatin1Char('"'));
        result.replace(part, replacement);
    }
    return result;
}

QStringList GetLineElements(QString& line, bool& wellFormed) {
    const QString trimmed = line.trimmed();
    line = ConvertSubstr(trimmed);
    wellFormed = trimmed.isEmpty() || !line.isEmpty();
    // The added comma closes the last value, so a line of six values splits into seven pieces, the
    // last one empty. Any other count clears wellFormed, but the pieces are still returned for the
    // caller to use.
    QStringList values = (line + QLatin1Char(',')).split(QLatin1Char(','));
    if (values.size() != 7) {
        wellFormed = false;
    }
    // Undoes the semicolons of ConvertSubstr now that the split is done; the closing piece is left
    // alone.
    for (qsizetype i = 0; i + 1 < values.size(); ++i) {
        values[i] = values[i].replace(QLatin1Char(';'), QLatin1Char(',')).trimmed();
    }
    return values;
}

// Sorts small pairs of key and position instead of the records, then moves each record once to its
// place. The stable sort keeps members of equal name in file order.
void SortMembersByName(std::vector<MemberRecord>& members) {
    std::vector<std::pair<QString, size_t>> keyed;
    keyed.reserve(members.size());
    for (size_t i = 0; i < members.size(); ++i) {
        keyed.emplace_back(PaddedPiece(members[i].surname) + PaddedPiece(members[i].firstname), i);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return CompareSortKeys(a.first, b.first) < 0;
    });
    std::vector<MemberRecord> ordered;
    ordered.reserve(members.size());
    for (const auto& [key, position] : keyed) {
        ordered.push_back(std::move(members[position]));
    }
    members = std::move(ordered);
}

MemberListReading ReadMemberList(const QString& body, const QString& path) {
    QString refusal;
    const std::optional<QStringList> lines = ReadListLines(path, &refusal);
    if (!lines) {
        MemberListReading reading;
        // An empty refusal means that the file could not be opened; presented relies on this to
        // tell a missing file from a refused one.
        reading.opened = !refusal.isEmpty();
        reading.refusal = refusal;
        return reading;
    }
    MemberListReading reading;
    // The number given to readLines is that of the header lines to skip: one for WBU, SBU and ABF,
    // none for NZB. A code that matches no branch leaves the reading at its defaults.
    if (body == QLatin1String("EBU")) {
        reading = readEbu(*lines);
    } else if (body == QLatin1String("WBU")) {
        reading = readLines(*lines, 1, &wbuLine);
    } else if (body == QLatin1String("SBU")) {
        reading = readLines(*lines, 1, &sbuLine);
    } else if (body == QLatin1String("NZB")) {
        reading = readLines(*lines, 0, &nzbLine);
    } else if (body == QLatin1String("ABF")) {
        reading = readLines(*lines, 1, &abfLine);
    }
    // Sorting moves the members but not failedRecords, so its numbers must not be used as places
    // in the sorted list.
    SortMembersByName(reading.members);
    return reading;
}

std::vector<MemberRecord> GetClubNumbers(const QString& path, bool quiet) {
    return readAndPresent("EBU", path, quiet, sampleMember("900003", "KEN", "", "Sampleton", 7996));
}

std::vector<MemberRecord> GetClubNumbersWBU(const QString& path, bool quiet) {
    return readAndPresent("WBU", path, quiet, sampleMember("900001", "T", "TC", "ZZ1 1ZZ", 0));
}

// Without a sample, a missing list gives an empty result here.
std::vector<MemberRecord> GetClubNumbersSBU(const QString& path, bool quiet) {
    return readAndPresent("SBU", path, quiet, std::nullopt);
}

std::vector<MemberRecord> GetClubNumbersNZB(const QString& path, bool quiet) {
    return readAndPresent("NZB", path, quiet, sampleMember("900001", "AUC", "699", "Sampleton", 0));
}

std::vector<MemberRecord> GetClubNumbersABF(const QString& path, bool quiet) {
    return readAndPresent("ABF", path, quiet, sampleMember("900002", "NSW", "2200", "", 0));
}
