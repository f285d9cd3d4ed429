#include "national/MemberLists.h"

#include "core/Files.h"
#include "core/IndexSorts.h"
#include "core/TextHelpers.h"
#include "names/NamesHooks.h"
#include "national/ListFiles.h"
#include "national/UnionLists.h"
#include "platform/Ui.h"

#include <QFile>
#include <algorithm>
#include <functional>
#include <optional>

namespace {
// The lines of a list that could not be read, for one message at the end rather than one per
// failing value.
class ReadErrors {
public:
    void note(qsizetype recordNumber) {
        if (m_count++ == 0) {
            m_first = recordNumber;
        }
    }
    void report(const char* body, bool quiet) const {
        if (m_count == 0 || quiet) {
            return;
        }
        QString text = QStringLiteral("Error reading %1 numbers file!, line number=%2")
                           .arg(QLatin1String(body))
                           .arg(m_first);
        if (m_count > 1) {
            text += QStringLiteral("\r\n%1 lines could not be read.").arg(m_count);
        }
        MsgBox(text, MsgStyle::Critical);
    }

private:
    qsizetype m_count = 0;
    qsizetype m_first = 0;
};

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

std::vector<MemberRecord> sorted(std::vector<MemberRecord> members) {
    SortMembersByName(members);
    return members;
}

// The values of a line, with the line's own form checked; a line short of values is a read
// error and its missing values read as empty.
struct LineValues {
    QStringList values;
    bool ok = true;
    QString at(qsizetype i) {
        if (i >= values.size() - 1) {
            ok = false;
            return {};
        }
        return values.at(i);
    }
};

// The member number and names of a plain line, its values left in v; nullopt for a blank line.
std::optional<MemberRecord> plainMember(const QString& line, LineValues& v) {
    if (line.trimmed().isEmpty()) {
        return std::nullopt;
    }
    QString text = line;
    v.values = GetLineElements(text, v.ok);
    MemberRecord m;
    m.number = LeadingNumberText(v.at(0));
    m.firstname = v.at(1);
    m.surname = v.at(2);
    return m;
}

std::optional<int> integer16(const QString& text) {
    return ToInteger16(text.trimmed());
}

// Counts each line that failed once; the record keeps what could be read.
void readLines(const QStringList& lines, qsizetype from, ReadErrors& errors,
               std::vector<MemberRecord>& members,
               const std::function<std::optional<MemberRecord>(const QString&, bool&)>& readOne) {
    members.reserve(size_t(lines.size()));
    for (qsizetype i = from; i < lines.size(); ++i) {
        bool ok = true;
        std::optional<MemberRecord> member = readOne(lines.at(i), ok);
        if (!member) {
            continue;
        }
        members.push_back(std::move(*member));
        if (!ok) {
            errors.note(qsizetype(members.size()));
        }
    }
}

using LineReader = std::function<std::optional<MemberRecord>(const QString&, bool&)>;

// The frame every reader shares: the file's lines after its header read one by one, the read
// errors reported once, the list sorted. A missing file gives the body's sample, if it has one.
std::vector<MemberRecord> readMemberList(const QString& path, const char* body, bool quiet,
                                         const std::optional<MemberRecord>& sample,
                                         qsizetype headerLines, const LineReader& readOne) {
    const std::optional<QStringList> lines = ReadListLines(path);
    if (!lines) {
        return sample ? notFound(body, quiet, *sample) : std::vector<MemberRecord>{};
    }
    ReadErrors errors;
    std::vector<MemberRecord> members;
    readLines(*lines, headerLines, errors, members, readOne);
    errors.report(body, quiet);
    return sorted(std::move(members));
}

std::vector<MemberRecord> readEbuQuoted(const QString& path, ReadErrors& errors) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QStringList values = CsvValues(DecodeOutsideText(file.readAll()));
    std::vector<MemberRecord> members;
    members.reserve(size_t(values.size() / 6));
    for (qsizetype i = 0; i + 5 < values.size(); i += 6) {
        MemberRecord m;
        m.number = LeadingNumberText(values.at(i));
        m.firstname = values.at(i + 1);
        m.surname = values.at(i + 2);
        m.countyCode = values.at(i + 3);
        m.town = values.at(i + 4);
        const std::optional<int> rank = integer16(values.at(i + 5));
        m.rankCode = rank.value_or(0);
        members.push_back(std::move(m));
        if (!rank) {
            errors.note(qsizetype(members.size()));
        }
    }
    if (values.size() % 6 != 0) {
        errors.note(qsizetype(members.size()) + 1);
    }
    return members;
}
}  // namespace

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
    QStringList values = (line + QLatin1Char(',')).split(QLatin1Char(','));
    if (values.size() != 7) {
        wellFormed = false;
    }
    for (qsizetype i = 0; i + 1 < values.size(); ++i) {
        values[i] = values[i].replace(QLatin1Char(';'), QLatin1Char(',')).trimmed();
    }
    return values;
}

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

std::vector<MemberRecord> GetClubNumbers(const QString& path, bool quiet) {
    const std::optional<QStringList> lines = ReadListLines(path);
    if (lines && !lines->isEmpty() && lines->last().contains(QLatin1Char('"'))) {
        ReadErrors errors;
        std::vector<MemberRecord> members = readEbuQuoted(path, errors);
        errors.report("EBU", quiet);
        return sorted(std::move(members));
    }
    return readMemberList(path, "EBU", quiet, sampleMember("900003", "KEN", "", "Sampleton", 7996),
                          0, [](const QString& line, bool& ok) -> std::optional<MemberRecord> {
                              LineValues v;
                              std::optional<MemberRecord> m = plainMember(line, v);
                              if (!m) {
                                  return m;
                              }
                              m->countyCode = v.at(3);
                              m->town = v.at(4);
                              const QString rank = v.at(5);
                              m->rankCode = IsNonNegativeInteger(rank) ? *ToInteger16(rank) : 0;
                              ok = v.ok;
                              return m;
                          });
}

std::vector<MemberRecord> GetClubNumbersWBU(const QString& path, bool quiet) {
    return readMemberList(path, "WBU", quiet, sampleMember("900001", "T", "TC", "ZZ1 1ZZ", 0), 1,
                          [](const QString& line, bool& ok) -> std::optional<MemberRecord> {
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
                          });
}

namespace {
// "<name> (X123)": the code after the parenthesis and the letter that follows it.
QString sbuClubCode(const QString& clubText) {
    if (clubText.isEmpty()) {
        return {};
    }
    const QString shortened = clubText.chopped(1);
    const qsizetype open = shortened.lastIndexOf(QLatin1Char('('));
    return open < 0 ? shortened.mid(1) : shortened.mid(open + 2).trimmed();
}
}  // namespace

std::vector<MemberRecord> GetClubNumbersSBU(const QString& path, bool quiet) {
    // Blank lines are passed over: the list goes on after them.
    return readMemberList(path, "SBU", quiet, std::nullopt, 1,
                          [](const QString& line, bool& ok) -> std::optional<MemberRecord> {
                              if (line.trimmed().isEmpty()) {
                                  return std::nullopt;
                              }
                              LineValues v;
                              std::optional<MemberRecord> m =
                                  plainMember(line.trimmed() + QLatin1Char(','), v);
                              m->clubCode = sbuClubCode(v.at(3).trimmed());
                              m->countyCode = m->clubCode.left(1);
                              const QString townAndRank = v.at(4).trimmed();
                              const qsizetype dash = townAndRank.indexOf(QStringLiteral(" - "));
                              if (dash < 0) {
                                  ok = false;
                                  m->rankText = townAndRank.mid(2);
                              } else {
                                  m->town = townAndRank.left(dash);
                                  m->rankText = townAndRank.mid(dash + 3);
                              }
                              ok = ok && v.ok;
                              return m;
                          });
}

std::vector<MemberRecord> GetClubNumbersNZB(const QString& path, bool quiet) {
    return readMemberList(
        path, "NZB", quiet, sampleMember("900001", "AUC", "699", "Sampleton", 0), 0,
        [](const QString& line, bool& ok) -> std::optional<MemberRecord> {
            LineValues v;
            v.values = SplitListLine(QString(line).remove(QLatin1Char('"')), false);
            MemberRecord m;
            m.number = v.at(0).trimmed();
            m.firstname = v.at(1);
            m.surname = v.at(2);
            const std::optional<int> grade = integer16(v.at(3));
            const std::optional<int> rank = integer16(v.at(4));
            const QString count = v.at(5).trimmed();
            m.clubCode = v.at(6).trimmed();
            m.countyCode = m.clubCode.left(1) + QStringLiteral("00");
            m.rankText = (count == QLatin1String("0") ? QString() : count + QLatin1Char('*')) +
                         (rank ? GetRankSymbol(*rank) : QStringLiteral(" ")) +
                         GetGradeSuffix(grade.value_or(0));
            ok = v.ok && grade && rank;
            return m;
        });
}

std::vector<MemberRecord> GetClubNumbersABF(const QString& path, bool quiet) {
    return readMemberList(path, "ABF", quiet, sampleMember("900002", "NSW", "2200", "", 0), 1,
                          [](const QString& raw, bool& ok) -> std::optional<MemberRecord> {
                              QString line = raw;
                              while (line.endsWith(QLatin1Char(' '))) {
                                  line.chop(1);
                              }
                              // A line too short for its fixed columns holds no member.
                              if (line.size() < 17) {
                                  return std::nullopt;
                              }
                              MemberRecord m;
                              m.number = line.left(7).trimmed();
                              m.clubCode = line.mid(7, 4).trimmed();
                              m.countyCode = GetUnionClubRegion(m.clubCode);
                              const std::optional<int> rank = integer16(line.mid(11, 3));
                              m.rankCode = rank.value_or(0);
                              m.rankText = GetRankSymbol(m.rankCode);
                              const qsizetype comma = line.indexOf(QLatin1Char(','), 14);
                              const qsizetype next =
                                  comma < 0 ? -1 : line.indexOf(QLatin1Char(','), comma + 1);
                              if (next >= 0) {
                                  m.surname = line.mid(14, comma - 14);
                                  m.firstname = line.mid(comma + 1, next - comma - 1);
                              }
                              ok = rank && next >= 0;
                              return m;
                          });
}
