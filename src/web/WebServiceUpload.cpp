/*
 * Makes the current event's results file and posts it to the club web-site service, either in one
 * go from the menu or as two separate steps. Both routes meet in SendClubSiteFile, which packs the
 * file, the login and an optional deal file into form fields, hands them to ClubSiteExchange and
 * lets judgeReply turn the answer into a StepOutcome. Only the folder and file name travel between
 * making and sending, so the file must be on disk first. The menu route shows the outcome in
 * message boxes, while the steps hand it back to their caller.
 */
#include "web/WebServiceUpload.h"
#include "core/HookList.h"

#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/Database.h"
#include "core/EventStore.h"
#include "core/Files.h"
#include "core/ProcessHelpers.h"
#include "core/ProtectedClubValue.h"
#include "core/YesNo.h"
#include "events/EventHandRecordsFile.h"
#include "names/ClubSiteNames.h"
#include "names/WebServiceLogin.h"
#include "platform/Settings.h"
#include "platform/Messages.h"
#include "results/ResultsContext.h"
#include "shell/OutsideServices.h"
#include "web/ClubSiteResultsFile.h"
#include "web/EventHandRecords.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace {

const QString kExchangePath = QStringLiteral("cgi-bin/upload/exchange.cgi");

// The league's USEBIO file through the national files' writer.
StepOutcome writeLeagueFile(QString& folder, QString& fileName) {
    UpdateEvent({{QStringLiteral("BwebCsvXml"), 0}}, gCurrentEventKey);
    // The hook stays empty until another subsystem fills it, and calling an empty std::function
    // throws, so it is tested first. On that early return folder and fileName keep the caller's
    // values.
    const auto& generate = GetWebHooks().generateUsebioFile;
    if (!generate) {
        return StepOutcome::Failed(QStringLiteral(
            "The BridgeWebs file of a league event is a USEBIO file, which this version "
            "cannot make yet."));
    }
    // SendClubSiteFileStep builds this same folder and name again to find the file, so a change to
    // the folder, the stem or the extension has to be made in both places.
    folder = gClubFolder + QStringLiteral("/BridgeWebs/");
    fileName = QStringLiteral("bweb") + ClubSiteFileStem() + QStringLiteral(".xml");
    PurgeOldFiles(folder, QStringLiteral("*.xml"), 30);
    if (!generate(folder, fileName)) {
        return StepOutcome::Failed(QStringLiteral("The league's USEBIO file was not made."));
    }
    return StepOutcome::Done(QStringLiteral("The BridgeWebs file ") + fileName +
                                 QStringLiteral(" has been created in ") + folder +
                                 QStringLiteral("."),
                             folder + fileName);
}

// The deal file as CR LF text; the user's file itself stays as it is.
QString dealText(const QString& path) {
    // The pair \r\n stands first so that it is matched as one line end; with \r first, each pair
    // would become two line ends. For example "a\r\nb\nc" becomes "a\r\nb\r\nc\r\n", the last pair
    // being added below. Empty text stays empty.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QString text = ReadFileText(path);
    text.replace(lineEnd, QStringLiteral("\r\n"));
    if (!text.isEmpty() && !text.endsWith(QStringLiteral("\r\n"))) {
        text += QStringLiteral("\r\n");
    }
    return text;
}

// The event and club are those the upload began with, whatever the scorer did while it waited.
StepOutcome judgeReply(const ClubSiteReply& reply, qint64 eventKey, const QString& clubFolder) {
    if (!reply.reached) {
        // Here the request was tried and failed, which is kept apart from the NotSetUp outcome
        // that SendClubSiteFile gives when no request could be made.
        return StepOutcome::Failed(QStringLiteral("Bridgewebs could not be reached: ") +
                                   reply.error);
    }
    // From ten characters on, the first ten are left out of the search for the success words and
    // the event id. A reply of 27 characters is judged on its last 17, one of exactly ten on
    // nothing, and a shorter one on its whole text. The words handed back still carry the full
    // reply.
    const QString message = reply.text.size() < 10 ? reply.text : reply.text.mid(10);
    if (!message.contains(QStringLiteral("Upload Successful"), Qt::CaseInsensitive)) {
        if (reply.text.isEmpty()) {
            return StepOutcome::Failed(QStringLiteral("No response from Bridgewebs"));
        }
        return StepOutcome::Failed(QStringLiteral("Unexpected response from Bridgewebs. See ") +
                                   ClubSiteWorkPath(QStringLiteral("bwebresponse.txt")) +
                                   QStringLiteral(": ") + reply.text);
    }
    if (clubFolder == QLatin1String("wendlecombe")) {
        StoreBwebEventId(message, eventKey);
    }
    return StepOutcome::Done(reply.text);
}

// The menu command's ending: a failure shown as a warning, a success with the club's pages
// offered where their address is known.
void showReply(const StepOutcome& sent, const QString& clubCode) {
    // The outcome's words are shown as they stand, so on success the scorer reads the service's
    // own reply, with the question added to it when there is a page to offer.
    if (!sent.IsDone()) {
        MsgBox(sent.words, MsgStyle::Exclamation);
        return;
    }
    const QString site = ClubSitePublicAddress();
    if (site.isEmpty()) {
        MsgBox(sent.words);
        return;
    }
    if (MsgBox(sent.words + QStringLiteral("Do you wish to go to the website?"), MsgStyle::YesNo) ==
        MsgResult::Yes) {
        // The club code is appended with nothing between, so the stored address has to end with
        // whatever separates the two.
        ShellOpen(site + clubCode);
    }
}

// The stored club code and password of the service; empty when either is not stored.
std::pair<QString, QString> storedLogin() {
    const QString code = GetClubValue(gCurrentClubKey, QStringLiteral("Website_URL")).trimmed();
    const QString password = ReadProtectedClubValue(QStringLiteral("Website_pwd")).trimmed();
    // Half a login counts as none, and values of blanks only are empty after trimming. The caller
    // can therefore test the club code alone.
    if (code.isEmpty() || password.isEmpty()) {
        return {};
    }
    return {code, password};
}

}  // namespace

// clang-format off
VS_DEFINE_HOOKS(WebHooks, GetWebHooks,
                VS_HOOK_FIELD(WebHooks, generateUsebioFile),
                VS_HOOK_FIELD(WebHooks, masterPointType),
                VS_HOOK_FIELD(WebHooks, directWebsiteUpload));
// clang-format on

QString ClubSitePublicAddress() {
    // A setting of blanks only becomes empty, which showReply takes as no known address and so
    // offers no page.
    return AppSettings::value(QStringLiteral("ClubWebService"), QStringLiteral("PublicAddress"))
        .toString()
        .trimmed();
}

QString BwebEventIdOf(const QString& message) {
    // In "id=ABCDEFGH_12" the underscore is at 11, so the text from 3 on is returned:
    // "ABCDEFGH_12". In "AB_1" the start would be -6 and is raised to 0, giving the whole text.
    const qsizetype underscore = message.indexOf(QLatin1Char('_'));
    if (underscore < 0) {
        return QString();
    }
    return message.mid(std::max<qsizetype>(0, underscore - 8));
}

void StoreBwebEventId(const QString& message, qint64 eventKey) {
    const QString id = BwebEventIdOf(message);
    if (!id.isEmpty()) {
        // Fifteen characters hold the eight before the underscore, the underscore itself and up to
        // six after it. Without an id the stored value is left alone.
        UpdateEvent({{QStringLiteral("BwebEventID"), id.left(15)}}, eventKey);
    }
}

StepOutcome MakeClubSiteUploadFile(QString& folder, QString& fileName) {
    // BwebCsvXml records which kind of file was made last: writeLeagueFile stores 0 for the XML
    // file, the other branch 1 for the results file.
    if (IsLeagueEvent(gCurrentEventKey)) {
        return writeLeagueFile(folder, fileName);
    }
    UpdateEvent({{QStringLiteral("BwebCsvXml"), 1}}, gCurrentEventKey);
    return WriteClubSiteResultsFile(false, folder, fileName);
}

StepOutcome SendClubSiteFile(const QString& folder, const QString& fileName,
                             const QString& clubCode, const QString& password,
                             const QString& dealFile) {
    // Key and club folder are both read before the exchange, since the current event may be
    // another one by the time the reply arrives.
    const qint64 eventKey = gCurrentEventKey;
    std::vector<std::pair<QString, QString>> fields{
        {QStringLiteral("club"), clubCode},
        {QStringLiteral("type"), QStringLiteral("upload")},
        {QStringLiteral("password"), password},
        {QStringLiteral("username"), QStringLiteral("Licenced user")},
        {QStringLiteral("filename"), fileName},
        {QStringLiteral("data"), ReadFileText(folder + fileName)}};
    // The name and the text of the deals go together or not at all. Only the deal text has its
    // line ends evened out; the results file is sent as read.
    if (!dealFile.isEmpty()) {
        fields.emplace_back(QStringLiteral("dealname"), QFileInfo(dealFile).fileName());
        fields.emplace_back(QStringLiteral("dealdata"), dealText(dealFile));
    }
    const QString clubFolder = GetClubValue(gCurrentClubKey, QStringLiteral("Club_folder"));
    const std::optional<ClubSiteReply> reply = ClubSiteExchange(kExchangePath, fields);
    // No reply object means that no request was made. WebServiceUpload relies on this status to
    // stay silent, so it must not become a plain failure.
    if (!reply) {
        return StepOutcome::NotSetUp(
            ServiceSettingNotSetText(QStringLiteral("txtClubWebServiceAddress")));
    }
    return judgeReply(*reply, eventKey, clubFolder);
}

StepOutcome MakeClubSiteFileStep() {
    QString folder;
    QString fileName;
    return MakeClubSiteUploadFile(folder, fileName);
}

StepOutcome SendClubSiteFileStep() {
    const QString address =
        RequiredServiceSetting(QStringLiteral("txtClubWebServiceAddress"), true);
    if (address.isEmpty() || QUrl(address).scheme() != QLatin1String("https")) {
        return StepOutcome::NotSetUp(
            ServiceSettingNotSetText(QStringLiteral("txtClubWebServiceAddress")));
    }
    const auto [clubCode, password] = storedLogin();
    if (clubCode.isEmpty()) {
        return StepOutcome::NotSetUp(QStringLiteral(
            "The BridgeWebs club code and password are not stored. Send the results once with "
            "Upload, To BridgeWebs in the results window, which asks for them and keeps them."));
    }
    const QString folder = gClubFolder + QStringLiteral("/BridgeWebs/");
    // The strings filled in MakeClubSiteFileStep are local to it, so the name is worked out afresh
    // here. It depends on the current event, which must be the same in both steps.
    const QString fileName =
        QStringLiteral("bweb") + ClubSiteFileStem() +
        (IsLeagueEvent(gCurrentEventKey) ? QStringLiteral(".xml") : QStringLiteral(".csv"));
    if (!QFileInfo(folder + fileName).isFile()) {
        return StepOutcome::Failed(QStringLiteral("The BridgeWebs file ") + fileName +
                                   QStringLiteral(" has not been made."));
    }
    // Deals go along only when the club shows hand diagrams and the event is not Swiss. Otherwise
    // the empty path makes SendClubSiteFile leave out both deal fields.
    const bool deals =
        IsYes(GetClubValue(gCurrentClubKey, QStringLiteral("Hand_diagrams"))) && !gCurEventIsSwiss;
    return SendClubSiteFile(
        folder, fileName, clubCode, password,
        deals ? EventHandRecordsFile(gCurrentEventKey).UsablePath() : QString());
}

void WebServiceUpload(bool exportOnly) {
    // An upload that cannot go anywhere says so before the file is made and asked about.
    if (!exportOnly && !IsClubSiteAddressUsable()) {
        return;
    }
    QString folder;
    QString fileName;
    if (!IsLeagueEvent(gCurrentEventKey)) {
        // This branch does not pass through MakeClubSiteUploadFile, so it has to store the file
        // kind itself. An export ends here once the file is made.
        UpdateEvent({{QStringLiteral("BwebCsvXml"), 1}}, gCurrentEventKey);
        if (!CreateClubSiteFile(folder, fileName, exportOnly) || exportOnly) {
            return;
        }
    } else {
        const StepOutcome made = MakeClubSiteUploadFile(folder, fileName);
        if (!made.IsDone()) {
            MsgBox(made.words, MsgStyle::Exclamation);
            return;
        }
        if (MsgBox(ClubSiteUploadQuestion(folder, fileName), MsgStyle::YesNo) != MsgResult::Yes ||
            exportOnly) {
            return;
        }
    }
    QString clubCode;
    QString password;
    // A cancelled club code or password sends nothing.
    if (!IsClubSiteAddressUsable() ||
        !GetWebServiceLogin(clubCode, password, QStringLiteral("BridgeWebs club code"),
                            QStringLiteral("BridgeWebs Club Code"),
                            QStringLiteral("BridgeWebs password"),
                            QStringLiteral("BridgeWebs Password"), false)) {
        return;
    }
    QString deals;
    if (IsYes(GetClubValue(gCurrentClubKey, QStringLiteral("Hand_diagrams"))) &&
        !gCurEventIsSwiss) {
        // Unlike SendClubSiteFileStep, the menu command may ask the scorer for the hand-record
        // file.
        deals = HandRecordsFileOrAsk(gCurrentEventKey);
    }
    const StepOutcome sent = SendClubSiteFile(folder, fileName, clubCode, password, deals);
    // No request could be made: the scorer has been told already.
    if (sent.status != StepOutcome::Status::NotSetUp) {
        showReply(sent, clubCode);
    }
}
