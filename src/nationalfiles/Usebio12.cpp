/*
 * Assembles the whole USEBIO 1.2 text of one event in memory and saves it as a file. Both public
 * entry points that write a file run the same driver, which reads the input, refuses unsuitable
 * events, settles the charge code and the name, builds the text and only then touches the target
 * folder. The section writers append to one shared text object, so the order of the calls is the
 * order of the document. Missing players are gathered in the lists passed down from the entry
 * points.
 */
#include "nationalfiles/Usebio12.h"

#include "core/AppContext.h"
#include "core/ErrorLog.h"
#include "core/Files.h"
#include "core/TextHelpers.h"
#include "nationalfiles/NationalFileChecks.h"
#include "nationalfiles/ResultFileNames.h"
#include "nationalfiles/UnregisteredPlayers.h"
#include "nationalfiles/Usebio12Sections.h"
#include "platform/Messages.h"

#include <QDate>

std::optional<QString> BuildUsebio12File(const ResultFileInput& in, const QString& chargeCode,
                                         bool webSite, PlayerLists& lists) {
    ResultFileText file;
    const PlayerRegister names(in.names);
    const UsebioScoringWords words = GetUsebioScoringWords(in.event);
    WriteUsebioHeader(file, in.club, QStringLiteral("1.2"));
    WriteUsebio12Event(file, in, words, chargeCode, webSite);
    if (in.event.isPairs) {
        if (!WriteUsebioPairs(file, in, names, lists)) {
            return std::nullopt;
        }
        // With Results_only at 1 the file ends after the participants, and WriteUsebio12Event
        // leaves out BOARDS_PLAYED to match.
        if (in.event.row.Results_only != 1) {
            WriteUsebioBoards(file, in, words.boardScoring, QStringLiteral("<BOARD>"),
                              UsebioEastWestOffset(in.event));
        }
    }
    if (in.event.isAnyTeams()) {
        if (!WriteUsebioTeams(file, in, names, lists, webSite)) {
            return std::nullopt;
        }
        WriteUsebioMatches(file, in, webSite);
    }
    file.line(3, QStringLiteral("</EVENT>"));
    file.line(0, QStringLiteral("</USEBIO>"));
    file.emptyLine();
    return file.text();
}

// A date that cannot be read gives an empty part, so the name is then "bweb" and the description
// alone; "Club Pairs 1" adds "clubpairs1".
QString UsebioWebsiteFileName(const ResultEvent& event) {
    return (QStringLiteral("bweb") +
            QDate::fromString(event.date.left(10), Qt::ISODate).toString(QStringLiteral("yyMMdd")) +
            KeepAlphanumeric(event.description))
               .toLower() +
           QStringLiteral(".xml");
}

namespace {

// The driver's steps; an empty name becomes the file's own.
bool generateUsebioFile(qint64 clubKey, qint64 eventKey, PlayerLists& lists,
                        const QString& targetFolder, QString& name, bool purge, bool webSite) {
    // Cleared first, so that names from an earlier run cannot be taken for this event's.
    lists = PlayerLists();
    const ResultFileInput in = ReadResultFileInput(clubKey, eventKey);
    if (!IsEventClosedForFile(in.event, QStringLiteral("P2P file"))) {
        return false;
    }
    QString chargeCode;
    // P2P_CHARGE_RATE is written for this body alone; for the others the code stays empty and
    // unused.
    if (in.club.body == QLatin1String("EBU")) {
        const std::optional<QString> code = GetP2PChargeRate(in.event);
        if (!code) {
            ReportError(
                QStringLiteral("GetP2PChargeRate"),
                AppError{QStringLiteral("The charge code chosen for the event ") +
                             in.event.description +
                             QStringLiteral(
                                 " is not one of the codes for its date, so its P2P file is "
                                 "not made. Choose the charge code again in the event window."),
                         0});
            return false;
        }
        chargeCode = *code;
    }
    if (name.isEmpty()) {
        name = webSite ? UsebioWebsiteFileName(in.event) : ResultFileName(in.club, in.event);
    }
    if (!IsResultFileNamed(name)) {
        return false;
    }
    // The text is finished before the folder is touched, so a missing player costs no existing
    // file.
    const std::optional<QString> text = BuildUsebio12File(in, chargeCode, webSite, lists);
    if (!text) {
        return false;
    }
    // The web-site folder is purged here by age, while the other folder's pattern is handed to
    // SaveNationalFile.
    if (webSite && purge) {
        PurgeOldFiles(targetFolder, QStringLiteral("*.xml"), 30);
    }
    const QString purgePattern = purge && !webSite ? QStringLiteral("*.xml") : QString();
    // The bytes must be Latin-1 because the XML declaration names iso-8859-1.
    return SaveNationalFile(targetFolder, name, EncodeLatin1Xml(*text), purgePattern);
}

}  // namespace

bool P2PGenerateUsebioFile(qint64 clubKey, qint64 eventKey, PlayerLists& lists, QString& folder,
                           QString& fileName, bool purge, bool webSite) {
    const QString targetFolder =
        gClubFolder + (webSite ? QStringLiteral("/BridgeWebs/") : QStringLiteral("/P2P/"));
    // A local name keeps the caller's fileName unchanged when a later step fails, as the driver
    // fills the name in early.
    QString name;
    if (!generateUsebioFile(clubKey, eventKey, lists, targetFolder, name, purge, webSite)) {
        return false;
    }
    folder = targetFolder;
    fileName = name;
    return true;
}

bool MakeUsebioWebsiteCopy(const QString& folder, const QString& fileName) {
    PlayerLists lists;
    QString name = fileName;
    if (generateUsebioFile(gCurrentClubKey, gCurrentEventKey, lists, folder, name, false, true)) {
        return true;
    }
    // An empty list means that something else stopped the file, so this message would not fit.
    if (!lists.missing.isEmpty()) {
        MsgBox(UnregisteredPlayersText(QStringLiteral("The results-site file was not made"),
                                       UnregisteredPlayersOfCurrentEvent(), PlayersLayout::Lines,
                                       QStringLiteral("send the results again.")),
               MsgStyle::Exclamation);
    }
    return false;
}
