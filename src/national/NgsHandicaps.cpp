/*
 * Fetches national grades for a club's players, turns them into scaled handicaps and saves them.
 * ImportHandicapsFromNgs reads the members' grades in one reply, then readGuestGrades asks for
 * each remaining guest, and both collect the players without a grade in one Report. The records
 * stay in memory until the scaling factor is known; only then are the handicap file made and the
 * database updated. Throughout, a handicap of -100 stands for none and must pass through scaling
 * unchanged.
 */
#include "national/NgsHandicaps.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Database.h"
#include "core/Files.h"
#include "core/NameReaders.h"
#include "core/ProcessHelpers.h"
#include "core/TextHelpers.h"
#include "core/WaitCursor.h"
#include "names/HandicapFiles.h"
#include "national/MemberListSync.h"
#include "platform/Settings.h"
#include "platform/Messages.h"

#include <QDir>
#include <QSaveFile>
#include <algorithm>
#include <cmath>

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// The three sections of the report grow separately while replies are read and are joined in
// writeReport. Each starts with its heading, so a section without players still shows one.
struct Report {
    QString noGrade = kCrLf + QStringLiteral("NGS not provided for: ") + kCrLf;
    QString noNumber = kCrLf + QStringLiteral("No EBU number:") + kCrLf + kCrLf;
    QString notInRegister = kCrLf +
                            QStringLiteral(
                                "Players recorded by the EBU as being members of this club, but "
                                "not in Names database:") +
                            kCrLf;
};

// QSaveFile writes to a temporary file and puts it in place at commit, so a half-written report
// does not replace the earlier one.
void writeReport(const Report& report) {
    QSaveFile file(NgsReportPath());
    if (file.open(QIODevice::WriteOnly)) {
        // A report for the scorer's text editor: UTF-8 keeps every letter of the names.
        file.write((report.noGrade + kCrLf + report.noNumber + kCrLf + report.notInRegister + kCrLf)
                       .toUtf8());
        file.commit();
    }
}

QString timeQuestion(size_t guests, double minutes) {
    return QString::number(guests) +
           QStringLiteral(" players are not recorded by the EBU as being members of this club") +
           kCrLf +
           QStringLiteral(
               "so their NGS records will have to be downloaded from EBU individually.") +
           kCrLf + kCrLf +
           QStringLiteral(
               "This EBU process is slow. You can speed it up by adding the names to the "
               "club membership if you so wish.") +
           kCrLf + kCrLf + QStringLiteral("You do this by using EBU member area web page.") +
           kCrLf + kCrLf +
           QStringLiteral("Do you wish to continue? This might take approximately ") +
           QString::number(qint64(minutes)) + QStringLiteral(" minutes.");
}

// Each guest's grade in turn; false when the user stops at the time question. A guest whose
// request fails is left out, keeping the handicap stored.
bool readGuestGrades(QWidget* owner, NameList& guests, Report& report) {
    // Set once the user has agreed, so that the time question comes up at most once in a run.
    bool asked = false;
    NameList handled;
    // Each guest is a copy, and the changed copies are gathered in handled. The guests list itself
    // stays complete during the loop, so its size still gives the full number for the time
    // estimate.
    for (NameRecord guest : guests) {
        const QString number = guest.EBU_no.trimmed();
        if (number.isEmpty()) {
            // A guest without a number stays in the result with -100, so that value also replaces
            // the stored handicap.
            guest.Handicap = -100;
            report.noNumber += guest.Firstname + QLatin1Char(' ') + guest.Surname + kCrLf;
            handled.push_back(guest);
            continue;
        }
        // A number that cannot be put into the service's form gives no value, and the test below
        // then skips the request.
        const std::optional<QString> padded = MemberApiNumber(number);
        MemberReply reply;
        if (!padded || !EbuApiGet(owner, QStringLiteral("ngs/") + *padded, reply)) {
            MsgBox(QStringLiteral("error getting NGS details for ") + number);
            continue;
        }
        // A key found under this number in the current club takes the place of the record's own;
        // with 0 the record keeps the key it came with.
        if (const qint64 key = FindNameKey(gCurrentClubKey, QString(), number)) {
            guest.Names_key = key;
        }
        QString failure;
        QString grade;
        QString band;
        QString processTime;
        ReadGradeResponse(reply, failure, grade, band, processTime);
        bool timed = false;
        // The last character is cut off before the number is read, so "1.5s" gives 1.5. An empty
        // text must not be chopped by one, hence the test.
        const double seconds = processTime.chopped(processTime.isEmpty() ? 0 : 1).toDouble(&timed);
        if (!asked && timed) {
            // The added 45 seconds push the estimate upwards: 1.5 seconds for 40 guests is 60,
            // plus 45 is 105, and 105 / 60 = 1.75 rounds to 2 minutes.
            const double minutes =
                std::round((std::round(seconds * double(guests.size())) + 45) / 60);
            // The question has to wait for a first reply, because the time per request comes from
            // it. On a refusal the guests list is left as it was.
            if (MsgBox(timeQuestion(guests.size(), minutes), MsgStyle::YesNo) != MsgResult::Yes) {
                return false;
            }
            asked = true;
        }
        if (!failure.trimmed().isEmpty()) {
            guest.Handicap = -100;
            report.noGrade += kCrLf + QStringLiteral("EBU No: ") + number + QLatin1Char(' ') +
                              guest.Firstname + QLatin1Char(' ') + guest.Surname +
                              QStringLiteral(" Error: ") + failure + QStringLiteral(" Grade: ") +
                              grade + QStringLiteral(" GradeBand: ") + band;
        } else {
            // A grade of 52.5 gives a handicap of -2.5, and a grade of 47 gives 3, so stronger
            // players get the lower value.
            guest.Handicap = float(50.0 - grade.toDouble());
        }
        handled.push_back(guest);
    }
    // Guests whose request failed are missing from handled, so the later update does not touch
    // their rows.
    guests = std::move(handled);
    return true;
}

double askScalingFactor() {
    for (;;) {
        const std::optional<QString> answer =
            InputBox(QStringLiteral("Enter Handicap Scaling Factor (0 to 5):"),
                     QStringLiteral("Scaling Factor"), QStringLiteral("0.75"));
        bool numeric = false;
        const double factor = answer ? answer->trimmed().toDouble(&numeric) : 0;
        // Only a number from 0 to 5, both ends included, leaves the loop. It is rounded to two
        // decimals, so 0.756 becomes 0.76.
        if (numeric && factor >= 0 && factor <= 5) {
            return std::round(factor * 100) / 100;
        }
        MsgBox(QStringLiteral("Invalid. Try again."));
    }
}

// Guest marks and handicaps together, so that nothing is stored half-way.
bool storeHandicaps(const NameList& members, const NameList& guests) {
    // Members have their guest mark cleared along with the new handicap, while guests keep theirs;
    // both loops belong to one transaction.
    DbTransaction transaction(ScoreDb);
    for (const NameRecord& m : members) {
        UpdateName({{QStringLiteral("Guest"), 0}, {QStringLiteral("Handicap"), m.Handicap}},
                   m.Names_key);
    }
    for (const NameRecord& g : guests) {
        UpdateName({{QStringLiteral("Handicap"), g.Handicap}}, g.Names_key);
    }
    return transaction.commit();
}
}  // namespace

QString NgsReportPath() {
    return QDir(WorkFolder()).filePath(QStringLiteral("ngshandicaperror.txt"));
}

double ScaledHandicap(double handicap, double factor) {
    // For example 10.5 with factor 0.75 is 7.875, which rounds to 7.88. The exact comparison works
    // because -100 has an exact form in both float and double.
    return handicap == -100 ? -100 : std::round(handicap * factor * 100) / 100;
}

void ImportHandicapsFromNgs(QWidget* namesForm) {
    if (!IsMemberServiceFree()) {
        return;
    }
    Report report;
    NameList members;
    NameList guests;
    {
        // The wait cursor belongs to this block and is gone before the scaling factor is asked
        // for.
        WaitCursor wait;
        MemberReply reply;
        if (!EbuApiGet(namesForm, QStringLiteral("members"), reply)) {
            // After a failed request the members list stays empty and the run goes on with the
            // guests alone.
            MsgBox(QStringLiteral("error getting NGS details for "));
        } else {
            ReadMembersGrades(reply, members, report.notInRegister, report.noGrade);
        }
        guests = GetNames(gCurrentClubKey, QStringLiteral("Surname asc, Firstname asc"),
                          QStringLiteral("and Guest=1"));
        // The listed members are members from now on, though their marks are stored at the end.
        std::erase_if(guests, [&members](const NameRecord& guest) {
            return std::any_of(members.begin(), members.end(), [&guest](const NameRecord& m) {
                return m.Names_key == guest.Names_key;
            });
        });
        // Stopping here comes before the report, the handicap file and the database update, so all
        // three stay as they were.
        if (!readGuestGrades(namesForm, guests, report)) {
            return;
        }
        writeReport(report);
    }
    const double factor = askScalingFactor();
    NameList lines;
    // The loop goes through pointers to the two lists, so the scaled values land in the records
    // that storeHandicaps saves. Players at -100 are left out of the file's lines but are still
    // stored.
    for (NameList* list : {&members, &guests}) {
        for (NameRecord& n : *list) {
            n.Handicap = float(ScaledHandicap(n.Handicap, factor));
            if (n.Handicap != -100) {
                lines.push_back(n);
            }
        }
    }
    const QString path = TodaysHandicapFilePath();
    MakeHandicapFile(lines, path,
                     QStringLiteral("NGS Handicaps  Date= ") +
                         Today().toString(QStringLiteral("yyyy-MM-dd")) +
                         QStringLiteral("  Scaling Factor= ") + FormatNumberDot(factor, 2));
    storeHandicaps(members, guests);
    QString fileName;
    QString folder;
    SplitPath(fileName, folder, path);
    MsgBox(QStringLiteral("Names database has been updated. The handicap file ") + kCrLf + kCrLf +
           fileName + kCrLf + kCrLf + QStringLiteral("has been created in ") + kCrLf + kCrLf +
           folder);
    MsgBox(QStringLiteral("There are some players for whom NGS values have not been retrieved.") +
           kCrLf + kCrLf +
           QStringLiteral(
               "When you click OK you will see a Notepad window containing the names of the "
               "players without NGS values."));
    ShellOpen(NgsReportPath());
}
