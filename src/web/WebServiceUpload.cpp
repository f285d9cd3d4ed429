#include "web/WebServiceUpload.h"
#include "core/HookList.h"

#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/Database.h"
#include "core/EventStore.h"
#include "core/Files.h"
#include "core/ProcessHelpers.h"
#include "core/YesNo.h"
#include "names/ClubSiteNames.h"
#include "names/WebServiceLogin.h"
#include "platform/Settings.h"
#include "platform/Ui.h"
#include "results/ResultsContext.h"
#include "web/ClubSiteResultsFile.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString kExchangePath = QStringLiteral("cgi-bin/upload/exchange.cgi");

// The league's USEBIO file through the national files' writer. False when it is not made.
bool makeLeagueFile(QString& folder, QString& fileName) {
    UpdateEvent({{QStringLiteral("BwebCsvXml"), 0}}, gCurrentEventKey);
    const auto& generate = GetWebHooks().generateUsebioFile;
    if (!generate) {
        MsgBox(QStringLiteral(
                   "The BridgeWebs file of a league event is a USEBIO file, which this version "
                   "cannot make yet."),
               MsgStyle::Exclamation);
        return false;
    }
    folder = gClubFolder + QStringLiteral("/BridgeWebs/");
    fileName = QStringLiteral("bweb") + ClubSiteFileStem() + QStringLiteral(".xml");
    PurgeOldFiles(folder, QStringLiteral("*.xml"), 30);
    if (!generate(folder, fileName)) {
        return false;
    }
    return MsgBox(ClubSiteUploadQuestion(folder, fileName), MsgStyle::YesNo) == MsgResult::Yes;
}

// The deal file as CR LF text; the user's file itself stays as it is.
QString dealText(const QString& path) {
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QString text = ReadFileText(path);
    text.replace(lineEnd, QStringLiteral("\r\n"));
    if (!text.isEmpty() && !text.endsWith(QStringLiteral("\r\n"))) {
        text += QStringLiteral("\r\n");
    }
    return text;
}

// The event and club are those the upload began with, whatever the scorer did while it waited.
void judgeReply(const ClubSiteReply& reply, const QString& clubCode, qint64 eventKey,
                const QString& clubFolder) {
    if (!reply.reached) {
        MsgBox(QStringLiteral("Bridgewebs could not be reached: ") + reply.error,
               MsgStyle::Exclamation);
        return;
    }
    const QString message = reply.text.size() < 10 ? reply.text : reply.text.mid(10);
    if (!message.contains(QStringLiteral("Upload Successful"), Qt::CaseInsensitive)) {
        if (reply.text.isEmpty()) {
            MsgBox(QStringLiteral("No response from Bridgewebs"));
        } else {
            MsgBox(QStringLiteral("Unexpected response from Bridgewebs. See ") +
                       ClubSiteWorkPath(QStringLiteral("bwebresponse.txt")) + QStringLiteral(": ") +
                       reply.text,
                   MsgStyle::Exclamation);
        }
        return;
    }
    if (clubFolder == QLatin1String("wendlecombe")) {
        StoreBwebEventId(message, eventKey);
    }
    const QString site = ClubSitePublicAddress();
    if (site.isEmpty()) {
        MsgBox(reply.text);
        return;
    }
    if (MsgBox(reply.text + QStringLiteral("Do you wish to go to the website?"), MsgStyle::YesNo) ==
        MsgResult::Yes) {
        ShellOpen(site + clubCode);
    }
}

}  // namespace

// clang-format off
VS_DEFINE_HOOKS(WebHooks, GetWebHooks,
                VS_HOOK_FIELD(WebHooks, generateUsebioFile),
                VS_HOOK_FIELD(WebHooks, masterPointType),
                VS_HOOK_FIELD(WebHooks, directWebsiteUpload));
// clang-format on

QString ClubSitePublicAddress() {
    return AppSettings::value(QStringLiteral("ClubWebService"), QStringLiteral("PublicAddress"))
        .toString()
        .trimmed();
}

QString BwebEventIdOf(const QString& message) {
    const qsizetype underscore = message.indexOf(QLatin1Char('_'));
    if (underscore < 0) {
        return QString();
    }
    return message.mid(std::max<qsizetype>(0, underscore - 8));
}

void StoreBwebEventId(const QString& message, qint64 eventKey) {
    const QString id = BwebEventIdOf(message);
    if (!id.isEmpty()) {
        UpdateEvent({{QStringLiteral("BwebEventID"), id.left(15)}}, eventKey);
    }
}

void WebServiceUpload(bool exportOnly) {
    // An upload that cannot go anywhere says so before the file is made and asked about.
    if (!exportOnly && !IsClubSiteAddressUsable()) {
        return;
    }
    const qint64 eventKey = gCurrentEventKey;
    QString folder;
    QString fileName;
    bool goOn = false;
    if (IsLeagueEvent(gCurrentEventKey)) {
        goOn = makeLeagueFile(folder, fileName);
    } else {
        UpdateEvent({{QStringLiteral("BwebCsvXml"), 1}}, gCurrentEventKey);
        goOn = CreateClubSiteFile(folder, fileName, exportOnly);
    }
    if (exportOnly || !goOn) {
        return;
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
    std::vector<std::pair<QString, QString>> fields{
        {QStringLiteral("club"), clubCode},
        {QStringLiteral("type"), QStringLiteral("upload")},
        {QStringLiteral("password"), password},
        {QStringLiteral("username"), QStringLiteral("Licenced user")},
        {QStringLiteral("filename"), fileName},
        {QStringLiteral("data"), ReadFileText(folder + fileName)}};
    if (IsYes(GetClubValue(gCurrentClubKey, QStringLiteral("Hand_diagrams"))) &&
        !gCurEventIsSwiss) {
        const QString deals =
            SelectOpenFile(QStringLiteral("Select the Deal File"), QStringLiteral("/hands/*.pbn"),
                           QStringLiteral("Deal Files (*.pbn)|*.pbn"));
        if (!deals.isEmpty()) {
            fields.emplace_back(QStringLiteral("dealname"), QFileInfo(deals).fileName());
            fields.emplace_back(QStringLiteral("dealdata"), dealText(deals));
        }
    }
    const QString clubFolder = GetClubValue(gCurrentClubKey, QStringLiteral("Club_folder"));
    const std::optional<ClubSiteReply> reply = ClubSiteExchange(kExchangePath, fields);
    if (reply) {
        judgeReply(*reply, clubCode, eventKey, clubFolder);
    }
}
