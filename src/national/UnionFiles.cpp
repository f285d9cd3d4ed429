/*
 * Keeps local copies of each national body's member, club and event lists up to date and loads
 * them into the global lists. A table gives each body's files and reader. GetUnionFiles refreshes
 * what is needed, reads the reference lists from the kept copies, and then reads the members if
 * asked. LoadUnionFiles fetches a member list only when it is missing, while
 * EnsureUnionMembersLoaded may also ask the user about its age. A new member list must pass a
 * check before it replaces the kept one, so a bad download leaves the old list in use.
 */
#include "national/UnionFiles.h"
#include "core/HookList.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/ConstantTables.h"
#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/Files.h"
#include "core/Rounding.h"
#include "core/WaitCursor.h"
#include "national/ClubLists.h"
#include "national/ListDownloads.h"
#include "national/ListFiles.h"
#include "national/MemberListCheck.h"
#include "national/MemberLists.h"
#include "national/NzbCredentials.h"
#include "platform/Messages.h"
#include "shell/OutsideServices.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>
#include <algorithm>

namespace {
using MemberReader = std::vector<MemberRecord> (*)(const QString& path, bool quiet);

// A club or event list that goes with a member list. Unlike the member list, it is refreshed
// without a check function being passed.
struct OtherList {
    const char* file;
    const char* path;  // below the member list's source, or the download server
};

// One body's row, found by its code. A new body needs more than a row: sourceUrl, listHostField
// and readClubLists choose by the same code, and the first two fall back to the general download
// server.
struct BodyFiles {
    const char* body;
    const char* memberFile;
    const char* memberPath;  // empty: fetched by file transfer
    bool normaliseLineEnds;
    MemberReader reader;
    std::vector<OtherList> others;
};

// CBAI has no row because only a club list is fetched for it, in getCbaiFiles. The SBU paths are
// bare file names, since sourceUrl puts the folders in front.
const BodyFiles kBodies[] = {
    {"EBU", "cn_k4wpyta7ub.csv", "/mpsysfiles/cn_k4wpyta7ub.csv", false, &GetClubNumbers, {}},
    {"WBU",
     "WBUMembersList.csv",
     "/MembershipCurrent/WBUMembersList.csv",
     true,
     &GetClubNumbersWBU,
     {{"WBU_Clubs.csv", "/MembershipCurrent/WBU_Clubs.csv"}}},
    {"SBU",
     "SBUmembers.csv",
     "members.csv",
     true,
     &GetClubNumbersSBU,
     {{"SBUclubs.csv", "clubs.csv"}, {"SBUevents.csv", "events.csv"}}},
    {"NZB",
     "NZBmembers.csv",
     "",
     true,
     &GetClubNumbersNZB,
     {{"nzbclubs.csv", "/velloscribe/downloads/nzbclubs.csv"}}},
    {"ABF",
     "ABFmembers.csv",
     "/velloscribe/downloads/ABFmembers.csv",
     false,
     &GetClubNumbersABF,
     {{"abfclubs.csv", "/velloscribe/downloads/abfclubs.csv"}}},
};

// Null means that the body has no row; callers then fetch no member list. The pointer stays valid
// for the whole run, as the table is static.
const BodyFiles* bodyFiles(const QString& body) {
    for (const BodyFiles& files : kBodies) {
        if (body == QLatin1String(files.body)) {
            return &files;
        }
    }
    return nullptr;
}

// The Scottish service names its own host inside the path of its files.
QString sourceUrl(const BodyFiles& files, const char* path) {
    const QString body = QLatin1String(files.body);
    if (body == QLatin1String("EBU")) {
        return ListSourceUrl(kEbuListsHost, QLatin1String(path));
    }
    if (body == QLatin1String("WBU")) {
        return ListSourceUrl(kWbuListsHost, QLatin1String(path));
    }
    if (body == QLatin1String("SBU")) {
        // The base address is asked for first to learn its host. With a host H, clubs.csv becomes
        // sites/H/files/~integration/clubs.csv; an empty base address is handed on as an empty
        // one.
        const QString base = ListSourceUrl(kSbuListsHost, QString());
        return base.isEmpty()
                   ? QString()
                   : ListSourceUrl(kSbuListsHost, QStringLiteral("sites/") + QUrl(base).host() +
                                                      QStringLiteral("/files/~integration/") +
                                                      QLatin1String(path));
    }
    return ListSourceUrl(kListDownloadHost, QLatin1String(path));
}

// The column is built from the body's code, so WBU gives WBU_download; each body therefore has a
// date of its own.
QString dateColumn(const QString& body) {
    return body + QStringLiteral("_download");
}

// The date is written as ISO text because askToRefresh and keptListText read it back in that form.
// It is called only after a list was replaced, so a failed attempt does not make an old list look
// new.
void storeDownloadDate(const QString& body) {
    UpdateSystem({{dateColumn(body), Now().toString(Qt::ISODate)}});
}

// The check a downloaded member list must pass before it replaces the kept one.
ListFault memberListFault(const BodyFiles& files) {
    // The function returned holds a reference to the row, which is sound because rows live in the
    // static table. The kept copy's path goes along with the new file's, so the check has both.
    return [&files](const QString& path) {
        return MemberListFault(QLatin1String(files.body), path,
                               ReferenceCopyPath(QLatin1String(files.memberFile)));
    };
}

// Not fetched when the transferred file was empty. When nothing could be transferred or
// converted, the transfer, the credentials dialog and the conversion speak for themselves.
ListRefresh refreshNzbMembers(const BodyFiles& files) {
    // Reported tells GetUnionFiles that the user needs no further message: it counts neither as
    // refused nor as not fetched.
    const ListRefresh untouched{ListRefresh::Outcome::Reported, {}};
    const QString work = WorkCopyPath(QStringLiteral("nzb_master_player.txt"));
    // A work file left from an earlier run is removed first, so the size read below cannot belong
    // to an old transfer.
    QFile::remove(work);
    QString host;
    QString user;
    QString password;
    // The transfer hook is tested before the credentials, so nobody is asked for a password when
    // nothing can be transferred.
    if (!NzbFtpGetFile() || !GetNZBFtpCredentials(nullptr, host, user, password, false)) {
        return untouched;
    }
    WaitCursor wait;
    if (!NzbFtpGetFile()(host, user, password, QStringLiteral("nzb_master_player.txt"), work)) {
        return untouched;
    }
    const qint64 size = QFileInfo(work).size();
    // An empty file gives the default result, while one above the limit is refused with a reason.
    // The shift by 20 turns the limit from bytes into MB for the text.
    if (size == 0 || size > kMaxListBytes) {
        QFile::remove(work);
        return size == 0 ? ListRefresh{}
                         : ListRefresh{
                               ListRefresh::Outcome::Refused,
                               QStringLiteral("it is larger than %1 MB").arg(kMaxListBytes >> 20)};
    }
    NormaliseLineEnds(work);
    const QString converted = ConvertNZBFile(work);
    // The raw file is removed whether or not the conversion worked; from here on only the
    // converted copy matters.
    QFile::remove(work);
    if (converted.isEmpty()) {
        return untouched;
    }
    // The check runs on the converted file, since that is the form which is kept and later read by
    // GetClubNumbersNZB.
    if (const std::optional<QString> fault = memberListFault(files)(converted)) {
        QFile::remove(converted);
        return {ListRefresh::Outcome::Refused, *fault};
    }
    if (!ReplaceReferenceCopy(converted, QLatin1String(files.memberFile))) {
        QFile::remove(converted);
        return {};
    }
    storeDownloadDate(QLatin1String(files.body));
    return {ListRefresh::Outcome::Replaced, {}};
}

ListRefresh refreshMembers(const BodyFiles& files) {
    if (QLatin1String(files.body) == QLatin1String("NZB")) {
        return refreshNzbMembers(files);
    }
    const ListRefresh refresh =
        RefreshListFile(sourceUrl(files, files.memberPath), QLatin1String(files.memberFile),
                        files.normaliseLineEnds, memberListFault(files));
    // Only a real replacement moves the date; after a refused or failed download the age question
    // still goes by the earlier one.
    if (refresh.replaced()) {
        storeDownloadDate(QLatin1String(files.body));
    }
    return refresh;
}

SampleNotice sampleNotice(bool quiet) {
    return quiet ? SampleNotice::LogOnly : SampleNotice::Tell;
}

void readClubLists(const QString& body, SampleNotice notice) {
    if (body == QLatin1String("EBU")) {
        gEbuClubs = GetEBUClubs();
        // Another body's clubs loaded earlier in the run must not answer for an English club.
        gUnionClubs.clear();
    } else if (body == QLatin1String("WBU")) {
        gUnionClubs = GetWBUClubs(notice);
    } else if (body == QLatin1String("SBU")) {
        gUnionClubs = GetSBUClubs(notice);
        gSbuEventTypes = GetSBUEvents();
    } else if (body == QLatin1String("NZB")) {
        gUnionClubs = GetNZBClubs(notice);
    } else if (body == QLatin1String("ABF")) {
        gUnionClubs = GetABFClubs(notice);
    } else if (body == QLatin1String("CBAI")) {
        gUnionClubs = GetCBAIClubs(notice);
    }
}

// Called whether or not a download succeeded, so the club lists, ranks and counties are filled
// even when nothing new arrived.
void readReferenceLists(const QString& body, SampleNotice notice) {
    gRankCodes = GetRankCodes();
    gCountyNames = GetCountyNames();
    readClubLists(body, notice);
}

void warnDownloadFailed(const QString& body) {
    MsgBox(QStringLiteral("Couldn't download files from ") + body +
               QStringLiteral(". Please check Internet connection"),
           MsgStyle::OkCancel | MsgStyle::Exclamation);
}

// The date of the kept member list, as the question about its age shows it.
QString keptListText(const QString& body, const QString& memberPath) {
    // Three cases are told apart: no kept file, a file with a readable date, and a file whose date
    // is missing or unreadable, which is mentioned without one.
    if (!IsFilePresent(memberPath)) {
        return QStringLiteral("No member list is kept.");
    }
    const QDateTime last = QDateTime::fromString(GetSystemValue(dateColumn(body)), Qt::ISODate);
    return last.isValid() ? QStringLiteral("The member list downloaded on ") +
                                last.date().toString(QStringLiteral("dd MMM yyyy")) +
                                QStringLiteral(" is kept.")
                          : QStringLiteral("The member list kept before is still used.");
}

void warnMemberListRefused(const QString& body, const QString& fault, const QString& memberPath) {
    MsgBox(QStringLiteral("The file downloaded from ") + body +
               QStringLiteral(" was not a member list: ") + fault + QStringLiteral(".\r\n") +
               keptListText(body, memberPath),
           MsgStyle::Exclamation);
}

void warnListRefused(const QString& body, const QString& fileName, const QString& fault) {
    MsgBox(QStringLiteral("The file ") + fileName + QStringLiteral(" downloaded from ") + body +
               QStringLiteral(" was not a list: ") + fault +
               QStringLiteral(".\r\nThe copy kept before is still used."),
           MsgStyle::Exclamation);
}

// The field of the outside-services window with the address the body's lists come from.
QString listHostField(const QString& body) {
    if (body == QLatin1String("EBU")) {
        return QStringLiteral("txtEbuListsHost");
    }
    if (body == QLatin1String("WBU")) {
        return QStringLiteral("txtWbuListsHost");
    }
    if (body == QLatin1String("SBU")) {
        return QStringLiteral("txtSbuListsHost");
    }
    // NZB, ABF and CBAI share the general download server, so they end up at the same field.
    return QStringLiteral("txtListDownloadHost");
}

bool isListHostSet(const QString& body) {
    return !RequiredServiceSetting(listHostField(body), true).isEmpty();
}

// Says, unless quiet, what was wrong with a list that came and was refused; true when nothing
// came at all.
bool notFetched(const QString& body, const QString& fileName, const ListRefresh& refresh,
                bool quiet) {
    // A refused file did arrive, so the result is false for it and the message about the Internet
    // connection is not added to the refusal.
    if (!quiet && refresh.outcome == ListRefresh::Outcome::Refused) {
        warnListRefused(body, fileName, refresh.fault);
    }
    return refresh.outcome == ListRefresh::Outcome::NotFetched;
}

bool getCbaiFiles(bool quiet) {
    if (!isListHostSet(QStringLiteral("CBAI"))) {
        if (!quiet) {
            MsgBox(ServiceSettingNotSetText(listHostField(QStringLiteral("CBAI"))),
                   MsgStyle::Exclamation);
        }
        // Without the address the kept club list is still read. The notice goes to the log only,
        // because the user has either just been told about the address or asked for quiet.
        readReferenceLists(QStringLiteral("CBAI"), SampleNotice::LogOnly);
        return gUnionFilesLoaded;
    }
    const QString fileName = QStringLiteral("cbaiclubs.csv");
    const ListRefresh refresh =
        RefreshListFile(ListSourceUrl(kListDownloadHost, kCbaiClubsPath), fileName, false);
    // The call stands first because it also reports a refused list; the quiet test after it only
    // holds back the general warning.
    if (notFetched(QStringLiteral("CBAI"), fileName, refresh, quiet) && !quiet) {
        warnDownloadFailed(QStringLiteral("CBAI"));
    }
    readReferenceLists(QStringLiteral("CBAI"), sampleNotice(quiet));
    return gUnionFilesLoaded;
}
}  // namespace

namespace {
ProgramHook<NzbFileTransfer> nzbFtpGetFile("NzbFtpGetFile");
}  // namespace

NzbFileTransfer& NzbFtpGetFile() {
    return nzbFtpGetFile;
}

// Refreshes and reads one body's lists. The member list is fetched when force is set or no copy is
// kept; the other lists are fetched on each call for which the address is set. The result is the
// global loaded flag, which this function sets only after reading members, so a call without
// loadMembers returns it as it stood.
bool GetUnionFiles(const QString& body, bool force, bool loadMembers, bool quiet) {
    if (body == QLatin1String("CBAI")) {
        return getCbaiFiles(quiet);
    }
    const BodyFiles* files = bodyFiles(body);
    if (!files) {
        readReferenceLists(body, sampleNotice(quiet));
        return gUnionFilesLoaded;
    }
    const QString memberPath = ReferenceCopyPath(QLatin1String(files->memberFile));
    // Noted before any download, because the decision to fetch depends on whether a copy was there
    // at the start.
    const bool existed = IsFilePresent(memberPath);
    // Without the address nothing is fetched, and the kept lists serve.
    const bool hostSet = isListHostSet(body);
    if (!hostSet && !quiet) {
        MsgBox(ServiceSettingNotSetText(listHostField(body)), MsgStyle::Exclamation);
    }
    bool allFetched = true;
    // The New Zealand member list comes by the club's own file transfer.
    const bool byFileTransfer = *files->memberPath == '\0';
    if ((hostSet || byFileTransfer) && (force || !existed)) {
        const ListRefresh members = refreshMembers(*files);
        // Refused and Reported count as fetched here, since each has its own message and the
        // connection warning would mislead.
        allFetched = members.outcome != ListRefresh::Outcome::NotFetched;
        if (!quiet && members.outcome == ListRefresh::Outcome::Refused) {
            warnMemberListRefused(body, members.fault, memberPath);
        }
    }
    if (hostSet) {
        for (const OtherList& list : files->others) {
            const ListRefresh other = RefreshListFile(
                sourceUrl(*files, list.path), QLatin1String(list.file), files->normaliseLineEnds);
            // The call must stay on the left of the &&: with allFetched first, an earlier failure
            // would skip it and the refusal of a later list would go unsaid.
            allFetched = !notFetched(body, QLatin1String(list.file), other, quiet) && allFetched;
        }
    }
    if (!quiet && !allFetched) {
        warnDownloadFailed(body);
    }
    // Without the address the scorer has just been told where to set it: a sample club then
    // needs no second word.
    readReferenceLists(body, sampleNotice(quiet || !hostSet));
    // The file is looked for again instead of using existed, because the refresh above may just
    // have brought it.
    if (loadMembers && IsFilePresent(memberPath)) {
        WaitCursor wait;
        gUnionMembers = files->reader(memberPath, false);
        gUnionFilesLoaded = true;
    }
    return gUnionFilesLoaded;
}

void LoadUnionFiles(bool loadMembers, bool quiet) {
    const QString body = GetClubUnion(gCurrentClubKey);
    const bool loaded = GetUnionFiles(body, false, loadMembers, quiet);
    if (bodyFiles(body)) {
        gUnionFilesLoaded = loaded;
    }
}

namespace {
// Yes when the user wants the list fetched again; a list without a recorded date counts as
// older than any limit.
bool askToRefresh(const QString& body, int maxAgeDays) {
    const QDateTime last = QDateTime::fromString(GetSystemValue(dateColumn(body)), Qt::ISODate);
    QString text;
    if (!last.isValid()) {
        text = QStringLiteral("The EBU files have no recorded download date.");
    } else {
        // The age is rounded to whole days, with halves going to the even number: 36 hours is 1.5
        // days and counts as 2, while 60 hours is 2.5 and also counts as 2. With a limit of 1 day
        // both lead to the question, but 30 hours (1.25 days) does not.
        const qint64 age = RoundHalfEven(double(last.secsTo(Now())) / 86400.0);
        if (age <= maxAgeDays) {
            return false;
        }
        text = QStringLiteral("The EBU files were last downloaded on ") +
               last.date().toString(QStringLiteral("dd MMM yyyy"));
    }
    text += QStringLiteral("\r\n\r\nDo you wish to download latest copy?");
    return MsgBox(ReplaceUnionName(gCurrentClubKey, text),
                  MsgStyle::YesNo | MsgStyle::Exclamation) == MsgResult::Yes;
}
}  // namespace

bool EnsureUnionMembersLoaded(QWidget*, int maxAgeDays) {
    // Members already loaded are used as they are, so the question about the list's age is not put
    // again.
    if (gUnionFilesLoaded) {
        return true;
    }
    const QString body = GetClubUnion(gCurrentClubKey);
    const BodyFiles* files = bodyFiles(body);
    if (!files) {
        return gUnionFilesLoaded;
    }
    // A body whose member list comes by file transfer has an empty path and passes this test, as
    // its list does not need the download address.
    if (*files->memberPath != '\0' && !isListHostSet(body)) {
        // Nothing can be fetched: said once, and the kept lists serve without a question.
        MsgBox(ServiceSettingNotSetText(listHostField(body)), MsgStyle::Exclamation);
        return GetUnionFiles(body, false, true, true);
    }
    bool force = false;
    if (!IsFilePresent(ReferenceCopyPath(QLatin1String(files->memberFile)))) {
        // A missing list is fetched in any case: the text only says so.
        MsgBox(ReplaceUnionName(
                   gCurrentClubKey,
                   QStringLiteral("Cannot find EBU files, will try to download from EBU.")),
               MsgStyle::Information);
    } else {
        force = askToRefresh(body, maxAgeDays);
    }
    return GetUnionFiles(body, force, true, false);
}

namespace {
QString lastTwo(const QString& field) {
    // Two spaces in front guarantee at least two characters: "7" becomes " 7", "1987" becomes "87"
    // and an empty field becomes two spaces.
    return (QStringLiteral("  ") + field.trimmed()).right(2);
}
}  // namespace

// Turns the transferred file into the comma-separated form that the member reader takes. Returns
// the path of the new file, or an empty text after reporting the failure.
QString ConvertNZBFile(const QString& sourcePath) {
    const QString target = WorkCopyPath(QStringLiteral("NZBmembers.csv"));
    // An older result is removed at the start, so a failed conversion cannot leave one behind that
    // looks current.
    QFile::remove(target);
    const auto fail = [](const QString& description) {
        ReportServiceFailure(QStringLiteral("ConvertNZBFile"),
                             QStringLiteral("The New Zealand member list that came from the "
                                            "FTP server could not be read (") +
                                 description +
                                 QStringLiteral(") The member list kept before is still used."),
                             AppError{description, 62});
        return QString();
    };
    const std::optional<QStringList> lines = ReadListLines(sourcePath);
    if (!lines) {
        return fail(QStringLiteral("The file ") + sourcePath + QStringLiteral(" cannot be read."));
    }
    QString text;
    // Counting from 1 passes over the first line, which is not converted. The line number in the
    // error text is i + 1, so it matches what a text editor shows.
    for (qsizetype i = 1; i < lines->size(); ++i) {
        if (lines->at(i).trimmed().isEmpty()) {
            continue;
        }
        const QStringList f = SplitListLine(lines->at(i), true);
        // Index 8 is the highest one read below, so the split must give at least nine elements.
        // One short line fails the whole conversion; skipping it would quietly lose a member.
        if (f.size() - 1 < 8) {
            return fail(QStringLiteral("Line %1 holds fewer than eight fields.").arg(i + 1));
        }
        // The fields go out in the order 1, 2, 4, 6, 8, 7, 5, with 8 ahead of 7. Fields 6, 8 and 7
        // are brought to exactly two characters, and field 2 alone keeps its surrounding spaces.
        text +=
            QStringList{f.at(1).trimmed(), f.at(2),          f.at(4).trimmed(), lastTwo(f.at(6)),
                        lastTwo(f.at(8)),  lastTwo(f.at(7)), f.at(5).trimmed()}
                .join(QLatin1Char(',')) +
            QStringLiteral("\r\n");
    }
    // A work copy that only this program reads back: UTF-8 keeps every letter of the list.
    const QByteArray bytes = text.toUtf8();
    QSaveFile file(target);
    // A short write counts as a failure just like a failed open. The target appears only at
    // commit, so no partial file is handed to the check that follows.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        return fail(QStringLiteral("The file ") + target + QStringLiteral(" cannot be written."));
    }
    return target;
}
