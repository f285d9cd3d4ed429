#include "national/MemberListCheck.h"

#include "national/MemberLists.h"

#include <algorithm>

namespace {
// A list may have one line in fifty that cannot be read; more, and it is not the list's layout.
constexpr qsizetype kLinesPerFailure = 50;

// Members with a number and a surname.
qsizetype namedMembers(const MemberListReading& reading) {
    return std::count_if(reading.members.begin(), reading.members.end(), [](const MemberRecord& m) {
        return !m.number.isEmpty() && !m.surname.trimmed().isEmpty();
    });
}
}  // namespace

std::optional<QString> MemberListFault(const QString& body, const QString& downloadedPath,
                                       const QString& keptPath) {
    const MemberListReading downloaded = ReadMemberList(body, downloadedPath);
    if (!downloaded.refusal.isEmpty()) {
        return downloaded.refusal.chopped(1);  // the sentence goes on after it
    }
    const qsizetype lines = qsizetype(downloaded.members.size());
    const qsizetype named = namedMembers(downloaded);
    if (named == 0) {
        return QStringLiteral("it names no members");
    }
    const qsizetype unread = std::max(qsizetype(downloaded.failedRecords.size()), lines - named);
    if (unread * kLinesPerFailure > lines) {
        return QStringLiteral("%1 of its %2 lines could not be read").arg(unread).arg(lines);
    }
    const qsizetype kept = namedMembers(ReadMemberList(body, keptPath));
    if (named * 2 < kept) {
        return QStringLiteral("it names %1 members where the kept list names %2")
            .arg(named)
            .arg(kept);
    }
    return std::nullopt;
}
