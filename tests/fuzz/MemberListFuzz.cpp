// A member list of any of the five bodies' layouts, as the lists' download and the register's
// check read it: the first byte chooses the body, the rest is the file.
#include "FuzzSupport.h"

#include "core/NumberLimits.h"
#include "national/MemberLists.h"

#include <algorithm>

namespace {
bool holdsDigit(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; });
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzSession();
    if (size == 0) {
        return 0;
    }
    static const char* const bodies[] = {"EBU", "WBU", "SBU", "NZB", "ABF"};
    const QString body = QLatin1String(bodies[data[0] % 5]);
    const QString path = WriteFuzzInput(data + 1, size - 1, QStringLiteral("members.csv"));
    const MemberListReading reading = ReadMemberList(body, path);
    FuzzCheck(reading.opened, "a file that is there is opened");
    FuzzCheck(reading.refusal.isEmpty() || reading.members.empty(),
              "a refused file gives no member");
    qsizetype previous = 0;
    for (const qsizetype record : reading.failedRecords) {
        // one past the members read: a last record cut short, which gave no member
        FuzzCheck(record > previous && record <= qsizetype(reading.members.size()) + 1,
                  "the failed records are records of the file, in order, each once");
        previous = record;
    }
    for (size_t i = 0; i < reading.members.size(); ++i) {
        const MemberRecord& m = reading.members[i];
        for (const QString* field : {&m.number, &m.firstname, &m.surname, &m.countyCode, &m.town,
                                     &m.clubCode, &m.rankText}) {
            FuzzCheck(field->size() <= kMostLineChars, "no value is longer than a line");
        }
    }
    // Sorting moves members away from their record numbers, so a member's number is checked only
    // when no line failed: every member then came from a line that named one.
    if (reading.failedRecords.empty()) {
        for (const MemberRecord& m : reading.members) {
            FuzzCheck(holdsDigit(m.number), "a member read without error has a member number");
        }
    }
    return 0;
}
