/*
 * Makes the files for the club's own results site and hands them to a registered upload function.
 * The results file is written first; the hand file follows only when the club shows diagrams and
 * the event has boards. The command and the session step share this path: the command asks for
 * files and for consent and shows problems at once, while the step asks nothing and returns the
 * problems in its outcome. Neither can run until RegisterDirectWebsiteUpload has filled the hook.
 */
#include "web/NewWebsiteUpload.h"

#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/ErrorLog.h"
#include "core/Files.h"
#include "core/TextHelpers.h"
#include "core/YesNo.h"
#include "events/EventHandRecordsFile.h"
#include "platform/Messages.h"
#include "results/ResultsContext.h"
#include "results/ResultsHooks.h"
#include "shell/OutsideServices.h"
#include "web/EventHandRecords.h"
#include "web/ResultsSiteJson.h"
#include "web/WebServiceUpload.h"
#include "web/WebWindowHooks.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Both files take this name, so making them again for the same event replaces them. An event date
// of 2024-03-05 begins it with "wbc240305"; a date that cannot be read adds nothing.
QString stem() {
    const QDate date = QDate::fromString(gEventDate.left(10), Qt::ISODate);
    return QStringLiteral("wbc") +
           (date.toString(QStringLiteral("yyMMdd")) + KeepAlphanumeric(gEventDescription))
               .toLower();
}

bool writeWhole(const QString& path, const QString& text, const QString& failure) {
    const QByteArray bytes = EncodeOutsideFile(QFileInfo(path).fileName(), text);
    // QSaveFile writes to a temporary file and puts it in place only on commit. After a failed
    // open, a short write or a failed commit, an earlier file of that name is still whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        ReportError(failure, AppError{file.errorString(), 0});
        return false;
    }
    return true;
}

bool clubFlag(const char* column) {
    return IsYes(GetClubValue(gCurrentClubKey, QString::fromLatin1(column)));
}

// The hand file from the PBN file; gibFile stays empty without one. What is wrong with the
// deals is shown as it is found, or with showing false kept in problems for the caller.
bool makeGibFile(const QString& folder, const QString& pbn, bool showing, QString& gibFile,
                 QString& problems) {
    // No file, or one whose name does not end in pbn in either case, is no failure: the upload
    // goes on with gibFile empty.
    if (pbn.isEmpty() || !pbn.right(3).toLower().endsWith(QLatin1String("pbn"))) {
        return true;
    }
    // The reader may change the count it is given, so it gets a copy and the event's own number
    // stays as it is.
    int boards = gNoOfBoards;
    const HandRecordDeals read = ReadHandRecordDeals(pbn, boards, true, showing);
    const DealList& deals = read.deals;
    problems = read.told;
    PurgeOldFiles(folder, QStringLiteral("*.gib"), 30);
    gibFile = stem() + QStringLiteral(".gib");
    if (!writeWhole(folder + gibFile, WriteGibFile(deals), QStringLiteral("Create GIB file."))) {
        // The name was set before the writing; it is cleared so that no caller passes on a file
        // that was not made.
        gibFile.clear();
        return false;
    }
    return true;
}

// The results file and, when the club shows hand diagrams, the hand file from the PBN file
// that pbn gives (asked for or the event's), in the club's NewWeb folder; false when one could
// not be written (the scorer has been told).
bool makeSiteFiles(const QString& pdf, const std::function<QString()>& pbn, bool showing,
                   QString& folder, QString& jsonFile, QString& gibFile, QString& problems) {
    // The closing slash is needed, because the file names are appended to the folder as they are.
    folder = gClubFolder + QStringLiteral("/NewWeb/");
    QDir().mkpath(folder);
    PurgeOldFiles(folder, QStringLiteral("*.json"), 30);
    jsonFile = stem() + QStringLiteral(".json");
    if (!writeWhole(folder + jsonFile, WriteResultsSiteJson(LoadResultsSiteInput(pdf)),
                    QStringLiteral("MakeWbcWebFile - Create WbcWebFile json file."))) {
        return false;
    }
    // The order of the tests matters: pbn() may open a dialog, so it is called only when the club
    // shows diagrams and there are boards. When a hand file is not wanted, the result is true.
    return !(clubFlag("Hand_diagrams") && gNoOfBoards > 0) ||
           makeGibFile(folder, pbn(), showing, gibFile, problems);
}

}  // namespace

// The input has five figures each for North, South, East and West. With 9 tricks in no trumps for
// North and South and 4 for East and West, the East-West figures turn into 13 - 4 = 9 and the
// first group is "9999".
QString GibMakeableTricks(const QString& ddTricks) {
    if (ddTricks.size() < 20) {
        return QString();
    }
    QString d = ddTricks.left(20);
    // This comes before the subtraction, so it touches only figures that are 1 in the source. An
    // East-West c (12) becomes 13 - 12 = 1 afterwards and stays "1".
    d.replace(QLatin1Char('1'), QLatin1Char('-'));
    for (int k = 10; k < 20; ++k) {
        bool ok = false;
        const int x = QString(d.at(k)).toInt(&ok, 16);
        // Dashes and figures above 13 are left as they are, so the subtraction cannot go below
        // zero.
        if (d.at(k) != QLatin1Char('-') && ok && x <= 13) {
            d[k] = QString::number(13 - x, 16).at(0);
        }
    }
    QString out;
    for (int k = 0; k < 5; ++k) {
        out += d.at(10 + k);
        out += d.at(k);
        out += d.at(15 + k);
        out += d.at(5 + k);
    }
    return out;
}

QString WriteGibFile(const DealList& deals) {
    QString text;
    for (const DealRecord& d : deals) {
        // 999 is the number GetDeal gives a board whose own number cannot be read, and a refused
        // deal has empty hands.
        if (d.boardNo <= 0 || d.boardNo >= 999 || d.deal.isEmpty()) {
            continue;
        }
        text += QStringLiteral("{name=") + QString::number(d.boardNo) + QStringLiteral(" Dealer=") +
                d.dealer + QStringLiteral(" Vulnerable=") + d.vulnerable +
                (d.optimumScore.isEmpty() ? QString()
                                          : QStringLiteral(" OptimumScore=") + d.optimumScore) +
                QStringLiteral("}\r\n");
        // The hands are written in the order they were read, so the caller must have read them
        // with West first, as makeGibFile does.
        text +=
            d.deal +
            (HasAllDoubleDummyFigures(d.ddTricks) ? QLatin1Char(':') + GibMakeableTricks(d.ddTricks)
                                                  : QString()) +
            QStringLiteral("\r\n");
    }
    return text;
}

void NewWebsiteUpload() {
    const auto& upload = GetWebHooks().directWebsiteUpload;
    if (!upload) {
        return;
    }
    QString pdf;
    if (clubFlag("Hand_records") && !gCurEventIsSwiss) {
        // Only the file's name, without its folder, goes on to the results file.
        pdf = QFileInfo(GetWebWindowHooks().selectOpenFile(
                            QStringLiteral("Select the Pdf File"), QStringLiteral("/hands/*.pdf"),
                            QStringLiteral("Pdf Files (*.pdf)|*.pdf")))
                  .fileName();
    }
    QString folder;
    QString jsonFile;
    QString gibFile;
    QString problems;
    // The hand-record file is asked for through a function, so the question comes only if a hand
    // file is to be made, and after the results file is written.
    const bool made = makeSiteFiles(
        pdf, [] { return HandRecordsFileOrAsk(gCurrentEventKey); }, true, folder, jsonFile, gibFile,
        problems);
    if (!made) {
        return;
    }
    // The files are already on disk here, so answering No keeps them and only leaves out the
    // sending.
    if (MsgBox(QStringLiteral("The Website file ") + jsonFile +
                   QStringLiteral("\r\n\r\nhas been created in ") + folder +
                   QStringLiteral(".\r\n\r\nDo you wish to upload results to the Website?"),
               MsgStyle::YesNo) != MsgResult::Yes) {
        return;
    }
    upload(folder, jsonFile, gibFile, true);
}

StepOutcome NewWebsiteUploadStep() {
    const auto& upload = GetWebHooks().directWebsiteUpload;
    if (!upload) {
        return StepOutcome::Failed(QStringLiteral("This version cannot take this step."));
    }
    const QString addressField = QStringLiteral("txtDirectUploadAddress");
    // This is checked before any file is made, so a club without a site counts as skipped, not
    // failed, and gets no files.
    if (RequiredServiceSetting(addressField, true).isEmpty()) {
        return StepOutcome::Skipped(
            QStringLiteral("The club has no results site of its own. To send there: ") +
            ServiceSettingNotSetText(addressField));
    }
    QString folder;
    QString jsonFile;
    QString gibFile;
    QString problems;
    // No PDF is named and showing is false, so nothing here waits for an answer about the deals;
    // what is wrong with them gathers in problems.
    if (!makeSiteFiles(
            QString(), [] { return EventHandRecordsFile(gCurrentEventKey).UsablePath(); }, false,
            folder, jsonFile, gibFile, problems)) {
        return StepOutcome::Failed(QStringLiteral("The results site's file could not be made."));
    }
    StepOutcome sent = upload(folder, jsonFile, gibFile, false);
    // Faulty deals do not fail the step; they are added to its words. simplified() turns the line
    // breaks of the report into single blanks.
    if (!problems.isEmpty()) {
        sent.words += QStringLiteral(" The hand records: ") + problems.simplified();
    }
    return sent;
}

void RegisterDirectWebsiteUpload(
    const std::function<StepOutcome(const QString& folder, const QString& jsonFile,
                                    const QString& gibFile, bool asking)>& upload) {
    // The command and the step look this hook up each time they run, so registering again replaces
    // the upload for both.
    GetWebHooks().directWebsiteUpload = upload;
    GetResultsHooks().newWebsiteUpload = [] { NewWebsiteUpload(); };
    GetResultsHooks().sendOwnSite = NewWebsiteUploadStep;
}
