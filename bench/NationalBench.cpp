// The national member data at its real size: the register check of 5,000 names against 60,000
// members of every county, the lookup's candidates among 60,000 members, and the parsing of a
// member service reply listing 2,000 members.
#include "national/MemberCandidates.h"
#include "national/MemberScan.h"
#include "national/XmlReply.h"

#include <benchmark/benchmark.h>

namespace {
constexpr int kMembers = 60000;
constexpr int kNames = 5000;

// Surnames shared by many members, as the big lists have them; first names with initials.
QString surname(int i) {
    // Padded to four digits and repeating every 9,000, so 42 and 9042 both give Surname0042. Among
    // 60,000 members a surname is shared by six or seven.
    return QStringLiteral("Surname%1").arg(i % 9000, 4, 10, QLatin1Char('0'));
}

QString firstname(int i) {
    static const QStringList kFirst = {"John", "Ann", "Robert",    "Mary",
                                       "J",    "Rob", "Elizabeth", "Tom"};
    return kFirst.at(i % kFirst.size());
}

std::vector<MemberRecord> members() {
    std::vector<MemberRecord> list;
    list.reserve(kMembers);
    for (int i = 0; i < kMembers; ++i) {
        MemberRecord m;
        m.number = QString::number(100000 + i);
        // Members with the same surname are 9,000 apart, and 9,000 is a multiple of the eight
        // first names, so i alone would give them all the same one. Adding i / 9000 moves on by
        // one each time: member 42 is Robert, member 9042 is Mary.
        m.firstname = firstname(i / 9000 + i);
        m.surname = surname(i);
        m.countyCode = QStringLiteral("C%1").arg(i % 40);
        m.town = QStringLiteral("Town");
        list.push_back(m);
    }
    return list;
}

NameList names() {
    NameList list;
    for (int i = 0; i < kNames; ++i) {
        NameRecord n;
        n.Names_key = i + 1;
        n.Firstname = firstname(i * 7);
        n.Surname = surname(i * 11);
        // Every third name has no number. The others point at member i * 11, at most 54,989 and so
        // inside the list, whose surname is the same. The first name may differ: name 1 is Tom,
        // but member 11 is Mary.
        n.EBU_no = i % 3 == 0 ? QString() : QString::number(100000 + i * 11);
        list.push_back(n);
    }
    return list;
}

void BM_ScanRegister(benchmark::State& state) {
    const auto memberList = members();
    const auto nameList = names();
    const std::vector<CodeNamePair> all = {{QStringLiteral("ALL"), QStringLiteral("ALL")}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            ScanNamesAgainstMembers(nameList, memberList, all, ScanMode::InitialAndSurname));
    }
}
BENCHMARK(BM_ScanRegister)->Unit(benchmark::kMillisecond);

void BM_LookupCandidates(benchmark::State& state) {
    const auto memberList = members();
    for (auto _ : state) {
        // All seven members called Surname0042 are in county C2, since 42 % 40 is 2 and 9,000 is a
        // multiple of 40. One of them is a Rob.
        benchmark::DoNotOptimize(FindMemberCandidates(memberList, QStringLiteral("Rob"),
                                                      QStringLiteral("Surname0042"),
                                                      QStringLiteral("C2"), true));
    }
}
BENCHMARK(BM_LookupCandidates)->Unit(benchmark::kMillisecond);

void BM_ParseMemberReply(benchmark::State& state) {
    // The reply is built once, outside the timing, so a pass measures parsing alone.
    QByteArray xml = "<response>";
    for (int i = 0; i < 2000; ++i) {
        xml +=
            "<Members><EBU>" + QByteArray::number(100000 + i) + "</EBU><Surname>Smith" +
            QByteArray::number(i) +
            "</Surname><Forenames>John</Forenames><Anonymous>N</Anonymous><Grade>{{-NULL-}}</Grade>"
            "<GradeBand>A</GradeBand></Members>";
    }
    xml += "</response>";
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseXml(xml));
    }
}
BENCHMARK(BM_ParseMemberReply)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
