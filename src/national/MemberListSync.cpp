/*
 * Brings the names register into line with the club list the member service sends, and reads
 * grades from replies of the same form. SyncMemberListCommand fetches the list and hands it
 * through SyncClubMemberList to ApplyClubMemberList, which matches each listed member to a
 * register key, requests the details one member at a time if asked, and only then opens its
 * transaction. Key 0 marks a listed member without a register entry; such members are reported but
 * not written. The closing messages follow the commit, so they describe the register as stored.
 */
#include "national/MemberListSync.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/NameReaders.h"
#include "core/TextHelpers.h"
#include "core/WaitCursor.h"
#include "names/NamesHooks.h"
#include "national/MemberData.h"
#include "national/MemberDetailsReplies.h"
#include "national/ServiceProgress.h"
#include "platform/Messages.h"

#include <algorithm>
#include <optional>

namespace {
const QString kCrLf = QStringLiteral("\r\n");

struct ListedMember {
    QString number;
    QString surname;
    QString forenames;
    QString grade;
    qint64 key = 0;  // 0: not in the register
};

// Gives one row per Members element, in the order of the reply. The lookup object is built once
// before the loop and serves every row. Rows without a number are kept, so a caller that cares
// must test for them.
std::vector<ListedMember> listedMembers(const MemberReply& reply) {
    std::vector<ListedMember> members;
    const ClubNameKeys names(gCurrentClubKey);
    for (const XmlElement* element : reply.root.childrenNamed(QStringLiteral("Members"))) {
        ListedMember m;
        m.number = element->value(QStringLiteral("EBU"));
        m.surname = element->value(QStringLiteral("Surname"));
        m.forenames = element->value(QStringLiteral("Forenames"));
        m.grade = element->value(QStringLiteral("Grade"));
        m.key = names.find(m.surname, m.number);
        members.push_back(m);
    }
    return members;
}

struct RankAndPost {
    QString postCode;
    int rankCode = 0;
    QString rankName;
};

// The code and the name of a rank fill in for each other. A code that is not a plain number, or is
// too large, counts as 0 and is then looked up from the name; a code without a name gets its
// symbol as the name. When both arrive they are kept as sent; when neither does, the result is 0
// and an empty name.
RankAndPost rankAndPost(const MemberDetails& details) {
    RankAndPost r;
    r.postCode = details.postCode;
    r.rankName = details.rankName;
    const QString code =
        IsNonNegativeInteger(details.rankCode) ? details.rankCode : QStringLiteral("0");
    r.rankCode = ToInteger16(code).value_or(0);
    if (r.rankCode != 0 && r.rankName.isEmpty()) {
        r.rankName = GetRankSymbol(r.rankCode);
    } else if (r.rankCode == 0 && !r.rankName.isEmpty()) {
        r.rankCode = GetRankCodeOfName(r.rankName);
    }
    return r;
}

// The counts come from the register, not from the reply, so names the list does not mention are
// included.
void showGuestCounts() {
    const size_t members = GetNamesWhere(gCurrentClubKey, QStringLiteral("Guest = 0")).size();
    const size_t guests = GetNamesWhere(gCurrentClubKey, QStringLiteral("Guest = 1")).size();
    MsgBox(QString::number(members) + QStringLiteral(" names are on the club member list and ") +
           QString::number(guests) + QStringLiteral(" are guests."));
}

// A list without a single member would make a guest of everyone: a reply cut short or sent in
// error does that as well as a club that really has no members, so it is never taken unasked.
bool acceptEmptyList(bool quiet) {
    // Quiet drops the question, not the message: the user still learns why no marks changed, and
    // the refusal stops the caller before it writes.
    if (quiet) {
        MsgBox(QStringLiteral("The member service listed no members for this club, so the guest "
                              "marks were left as they were."),
               MsgStyle::Exclamation);
        return false;
    }
    // No is the default button, so a hasty Enter does not turn the whole register into guests.
    return MsgBox(QStringLiteral("The member service lists no members for this club.\r\n\r\n"
                                 "Mark every name of the register as a guest?"),
                  MsgStyle::YesNo | MsgStyle::Exclamation | MsgStyle::DefaultButton2) ==
           MsgResult::Yes;
}

struct UnreadDetails {
    QString number;
    QString reason;
};

// The progress window of reading the members' details, when the program shows one.
class DetailsProgress {
public:
    // Without a hook the callbacks in m_shown stay unset; showMember then does nothing and
    // cancelled answers false, so the loop in readRanks needs no test of its own.
    explicit DetailsProgress(size_t members) {
        if (const auto& show = GetServiceProgressHooks().memberDetails) {
            m_shown = show(members);
        }
    }
    void showMember(size_t done) {
        if (m_shown.showMember) {
            m_shown.showMember(done);
        }
    }
    bool cancelled() const { return m_shown.cancelled && m_shown.cancelled(); }

private:
    MemberDetailsProgress m_shown;
};

// Each listed member's post code and rank from the member's details. A member whose details
// cannot be read is passed over and noted; after several requests in a row have failed, the
// service is taken to be gone and the members left are noted without being asked for. Nothing
// when the user cancels.
std::optional<std::vector<std::pair<qint64, RankAndPost>>> readRanks(
    QWidget* owner, const std::vector<ListedMember>& members, std::vector<UnreadDetails>& unread) {
    constexpr int kFailuresInARow = 3;
    int failuresInARow = 0;
    DetailsProgress progress(members.size());
    const MemberServiceConnection connection;
    std::vector<std::pair<qint64, RankAndPost>> ranks;
    for (size_t i = 0; i < members.size(); ++i) {
        const ListedMember& m = members[i];
        // The number passed is that of the members already dealt with, so the first call passes 0.
        progress.showMember(i);
        if (progress.cancelled()) {
            return std::nullopt;  // pressed between two requests
        }
        // Once the count reaches three it cannot fall again, because this branch skips the request
        // that could reset it. If the requests for members 4, 5 and 6 fail, member 7 and those
        // after it are only noted.
        if (failuresInARow >= kFailuresInARow) {
            unread.push_back({m.number, QStringLiteral("not asked for: the member service did "
                                                       "not answer")});
            continue;
        }
        MemberReply details;
        QString failure;
        const bool received = EbuApiGetQuietly(
            owner, QStringLiteral("members/") + MemberApiText(m.number), details, failure);
        // Tested before received, so that a request cut off by the user's cancel ends the whole
        // reading instead of being noted as a failure.
        if (progress.cancelled()) {
            return std::nullopt;
        }
        if (!received) {
            ++failuresInARow;
            unread.push_back({m.number, failure});
            continue;
        }
        // A reply resets the run even when it reports a failure: the service did answer, and just
        // this one member is passed over.
        failuresInARow = 0;
        MemberDetails read;
        if (IsXmlFailure(details, failure, true) || !ReadMemberDetails(details, read, true)) {
            unread.push_back({m.number, failure});
        } else if (m.key != 0) {
            // Details of a member the register lacks are dropped, since key 0 has no record to
            // write to.
            ranks.emplace_back(m.key, rankAndPost(read));
        }
    }
    return ranks;
}

// The heading gives the full count, but at most 20 members are listed: with 23 unread, 20 lines
// and a closing "..." follow.
void showUnread(const std::vector<UnreadDetails>& unread, size_t listed) {
    constexpr size_t kShown = 20;
    QString text = QStringLiteral(
                       "The details of %1 of the %2 listed members could not be read, "
                       "so their post codes and ranks were left as they were:")
                       .arg(unread.size())
                       .arg(listed);
    for (size_t i = 0; i < std::min(unread.size(), kShown); ++i) {
        text += kCrLf + QStringLiteral("EBU Number=") + unread[i].number + QStringLiteral(": ") +
                unread[i].reason;
    }
    if (unread.size() > kShown) {
        text += kCrLf + QStringLiteral("...");
    }
    MsgBox(text, MsgStyle::Exclamation);
}
}  // namespace

bool ApplyClubMemberList(QWidget* owner, const MemberReply& reply, bool updateRanks, bool quiet) {
    const std::vector<ListedMember> members = listedMembers(reply);
    // True for an empty list as well, since none_of holds for an empty range. Rows without a
    // number do not count as members here, so a reply made up of such rows also needs the
    // confirmation.
    const bool noneNumbered = std::none_of(
        members.begin(), members.end(), [](const ListedMember& m) { return !m.number.isEmpty(); });
    if (noneNumbered && !acceptEmptyList(quiet)) {
        return false;
    }
    std::vector<std::pair<qint64, RankAndPost>> ranks;
    std::vector<UnreadDetails> unread;
    QString missing;
    {
        // The wait cursor and the transaction both end with this block, before the messages below
        // wait for the user.
        WaitCursor wait;
        for (const ListedMember& m : members) {
            if (m.key == 0) {
                missing += kCrLf +
                           (m.surname.isEmpty() ? QStringLiteral("Anonymous ")
                                                : m.forenames + QLatin1Char(' ') + m.surname) +
                           QStringLiteral(", EBU Number=") + m.number;
            }
        }
        if (updateRanks) {
            // The requests can take minutes and can be cancelled, so they are finished before the
            // transaction opens; returning here leaves nothing to undo.
            auto read = readRanks(owner, members, unread);
            if (!read) {
                return false;
            }
            ranks = std::move(*read);
        }
        DbTransaction transaction(ScoreDb);
        // The order matters: the names are first made guests, then the listed members are cleared,
        // so whoever has left the list ends up as a guest. The other way round the members would
        // be marked too. Names whose Anon_to_EBU is not 0 are left out of this step and keep their
        // mark unless the list names them.
        UpdateNames({{QStringLiteral("Guest"), 1}},
                    QStringLiteral(" where Club_key = ? and Anon_to_EBU = 0"), {gCurrentClubKey});
        for (const ListedMember& m : members) {
            if (m.key != 0) {
                UpdateName({{QStringLiteral("Guest"), 0}}, m.key);
            }
        }
        // Without updateRanks this vector is empty and the loop writes nothing.
        for (const auto& [key, r] : ranks) {
            UpdateName({{QStringLiteral("Post_code"), r.postCode},
                        {QStringLiteral("Rank_code"), r.rankCode},
                        {QStringLiteral("Rank"), r.rankName}},
                       key);
        }
        // A failed commit skips the reports, which would otherwise describe marks that were not
        // stored.
        if (!transaction.commit()) {
            return false;
        }
    }
    if (!quiet) {
        if (!missing.isEmpty()) {
            MsgBox(
                QStringLiteral("The following club members are missing from your list of names:") +
                kCrLf + missing);
        }
        if (!unread.empty()) {
            showUnread(unread, members.size());
        }
        showGuestCounts();
    }
    return true;
}

void SyncClubMemberList(QWidget* owner, const MemberReply& reply, bool updateRanks, bool quiet) {
    QString failure;
    if (IsXmlFailure(reply, failure, false)) {
        return;
    }
    ApplyClubMemberList(owner, reply, updateRanks, quiet);
}

bool ReadMembersGrades(const MemberReply& reply, NameList& names, QString& missing,
                       QString& noGrade) {
    QString failure;
    if (IsXmlFailure(reply, failure, false)) {
        return false;
    }
    for (const ListedMember& m : listedMembers(reply)) {
        const QString who = QStringLiteral("EBU No:") + m.number + QStringLiteral(", ") +
                            m.forenames + QLatin1Char(' ') + m.surname;
        // A member the register lacks gets a note and no entry in names; a member without a grade
        // gets both.
        if (m.key == 0) {
            missing += kCrLf + who;
            continue;
        }
        NameRecord name;
        name.Names_key = m.key;
        name.Firstname = m.forenames;
        name.Surname = m.surname;
        name.EBU_no = m.number;
        name.Handicap = -100;
        bool numeric = false;
        const double grade = m.grade.toDouble(&numeric);
        // The handicap is how far the grade lies below 50: a grade of 46 gives 4 and one of 53.5
        // gives -3.5. The -100 set above remains when the grade is empty or not a number.
        if (!m.grade.isEmpty() && numeric) {
            name.Handicap = float(50.0 - grade);
        } else {
            noGrade += kCrLf + who + QStringLiteral(", NGS not available");
        }
        names.push_back(name);
    }
    return true;
}

void ReadGradeResponse(const MemberReply& reply, QString& failure, QString& grade,
                       QString& gradeBand, QString& processTime) {
    // Testing for the child first keeps an absent element apart from an empty one, which does
    // replace the caller's text.
    const auto take = [&reply](const char* name, QString& target) {
        if (reply.root.child(QLatin1String(name))) {
            target = reply.root.value(QLatin1String(name));
        }
    };
    take("failure", failure);
    take("process_time", processTime);
    take("Grade", grade);
    take("GradeBand", gradeBand);
}

void SyncMemberListCommand(QWidget* namesForm) {
    if (!IsMemberServiceFree()) {
        return;
    }
    MemberReply reply;
    bool received = false;
    {
        WaitCursor wait;
        received = EbuApiGet(namesForm, QStringLiteral("members"), reply);
    }
    if (!received) {
        return;
    }
    // Asked once the list has arrived, so a failed fetch does not trouble the user with a choice.
    // The default button is No, the quick update that needs no details request per member.
    const MsgResult answer =
        MsgBox(QStringLiteral("Click Yes to update all ranks and post codes.\r\nThis might take a "
                              "few minutes.\r\n\r\nClick No to update just Guest Markers."),
               MsgStyle::YesNoCancel | MsgStyle::Question | MsgStyle::DefaultButton2);
    if (answer == MsgResult::Cancel) {
        return;
    }
    SyncClubMemberList(namesForm, reply, answer == MsgResult::Yes, false);
}
