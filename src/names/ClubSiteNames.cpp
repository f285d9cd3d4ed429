/*
 * Exchanges a club's names with the Bridgewebs service: the register is written as CSV and
 * uploaded, or a list is downloaded, converted to the names file layout and imported. Both
 * directions go through post and ClubSiteExchange, which requires an HTTPS address, sends a form
 * and keeps the reply in a work file. WriteWebsiteNamesCsv has to run before
 * BridgeWebsNamesUpload, which reads the file back from disk. No reply object means the address
 * was refused, while an empty text means that nothing came back.
 */
#include "names/ClubSiteNames.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/ClubValue.h"
#include "core/CsvFields.h"
#include "core/ErrorLog.h"
#include "core/FileMoves.h"
#include "core/Files.h"
#include "core/HTTPClass.h"
#include "core/NameReaders.h"
#include "core/OutsideServicesPointer.h"
#include "core/TextHelpers.h"
#include "names/NamesTextFile.h"
#include "platform/ConnectionFault.h"
#include "platform/HttpClient.h"
#include "platform/Settings.h"
#include "platform/Messages.h"
#include "shell/OutsideServices.h"

#include <QFile>
#include <QLocale>
#include <QUrl>
#include <optional>
#include <utility>
#include <vector>

namespace {
const QString kResponseFile = QStringLiteral("bwebresponse.txt");
const QString kConvertedFile = QStringLiteral("bwebresponse1.txt");
const QString kNamesFile = QStringLiteral("namesBweb.csv");

bool writeWhole(const QString& path, const QByteArray& bytes) {
    return SaveWholeFile(path, bytes);
}

// The work files that only this program and the scorer's text editor read are kept in UTF-8, so
// that a downloaded name reaches the register with every letter it has.
bool writeWorkText(const QString& path, const QString& text) {
    return writeWhole(path, text.toUtf8());
}

// Reduces an exchange to its text. nullopt means that the address was not usable and nothing was
// sent; a failed connection gives an empty string instead, which the callers report as no
// response.
std::optional<QString> post(const QString& path,
                            const std::vector<std::pair<QString, QString>>& fields)
{
    const std::optional<ClubSiteReply> reply = ClubSiteExchange(path, fields);
    if (!reply) {
        return std::nullopt;
    }
    return reply->text;
}

// The file named in the message is the one ClubSiteExchange has just written, so this is for use
// straight after an exchange.
void unexpectedReply(const QString& reply)
{
    MsgBox(QStringLiteral("Unexpected response from Bridgewebs. See ") +
               ClubSiteWorkPath(kResponseFile) + QStringLiteral(": ") + reply,
           MsgStyle::Exclamation);
}

// The fields common to upload and download; type tells the service which is meant.
// ClubSiteExchange passes the field name password to EncodeOutsideForm by itself, so a change of
// name has to be made in both places.
std::vector<std::pair<QString, QString>> loginFields(const QString& clubCode, const QString& type,
                                                     const QString& password)
{
    return {{QStringLiteral("club"), clubCode},
            {QStringLiteral("type"), type},
            {QStringLiteral("password"), password},
            {QStringLiteral("transfer"), QStringLiteral("pdb")},
            {QStringLiteral("filename"), kNamesFile}};
}
}  // namespace

QString ClubSiteAddress()
{
    return AppSettings::value(QStringLiteral("ClubWebService"), QStringLiteral("Address"))
        .toString()
        .trimmed();
}

bool IsClubSiteAddressUsable()
{
    // The password travels in the body: only HTTPS with its certificate checked is used.
    const QString address = RequiredServiceSetting(QStringLiteral("txtClubWebServiceAddress"));
    if (address.isEmpty()) {
        return false;
    }
    const QUrl url(address);
    // QUrl gives the scheme in lower case, so capitals in the setting do no harm. The host test
    // catches an address that consists of the scheme alone.
    if (url.scheme() != QStringLiteral("https") || url.host().isEmpty()) {
        MsgBox(QStringLiteral("The address of the Bridgewebs service must be set to an "
                              "https:// address. ") +
                   kSetInOutsideServices,
               MsgStyle::Exclamation);
        return false;
    }
    return true;
}

std::optional<ClubSiteReply> ClubSiteExchange(const QString& path,
                                              const std::vector<std::pair<QString, QString>>& fields)
{
    if (!IsClubSiteAddressUsable()) {
        return std::nullopt;
    }
    const QString address = ClubSiteAddress();
    HttpClient::Request request;
    request.method = "POST";
    // The setting may be entered with or without its closing slash; path must therefore come
    // without a leading one.
    request.url =
        (address.endsWith(QLatin1Char('/')) ? address : address + QLatin1Char('/')) + path;
    request.headers << "Content-Type: application/x-www-form-urlencoded";
    request.body =
        EncodeOutsideForm(QStringLiteral("Bridgewebs"), fields, QStringLiteral("password"))
            .toLatin1();
    request.noCache = true;
    request.httpsOnly = true;
    HttpClient client;
    QByteArray body;
    const HttpClient::Result result = client.perform(request, &body);
    ClubSiteReply reply;
    // reached and text depend on transferred, while ok only decides whether a log line is written.
    // A reply that arrived but is not ok still goes back with its text. error is filled in each
    // time, so look at reached before showing it.
    reply.reached = result.transferred;
    // The scorer reads what happened in plain words; libcurl's own goes to the log below.
    reply.error = ConnectionFaultText(ConnectionFaultOf(result.errorCode), 0) +
                  QStringLiteral(
                      " Its address is set in Outside Services on the Club Admin "
                      "screen.");
    if (!result.ok()) {
        // The body holds the password: only the path is logged.
        WriteLog(QStringLiteral(" Bridgewebs exchange, ") + path + QStringLiteral(": ") +
                 result.error);
    }
    reply.text = result.transferred ? DecodeOutsideText(body) : QString();
    // Overwritten by each exchange, with nothing in it after a failed transfer, so the file
    // belongs to the latest attempt and not to an earlier one.
    writeWorkText(ClubSiteWorkPath(kResponseFile), reply.text);
    return reply;
}

QString ClubSiteWorkPath(const QString& name)
{
    return WorkFolder() + QLatin1Char('/') + name;
}

// Writes the current club's names, by surname and then first name, in the column order that the
// heading line announces.
void WriteWebsiteNamesCsv(const QString& path) {
    const NameList names = GetNames(gCurrentClubKey, QStringLiteral("Surname asc, Firstname asc"));
    // With no names the file is removed, so that a list from an earlier run is not left to be
    // uploaded.
    if (names.empty()) {
        QFile::remove(path);
        return;
    }
    // The service splits the file at every comma and knows no quotes.
    const auto field = [](const QString& text) {
        return UnquotedField(text, QLatin1Char(','), QLatin1Char(' '));
    };
    // The twelfth heading is not a column but a signature: the contact name, the word on, and
    // today's date. ConvertDownloadedNames searches for that word to tell who uploaded a list. The
    // C locale keeps the month in English whatever the computer's language.
    QString text =
        QStringLiteral(
            "FIRSTNAME,SURNAME,NICKNAME,EBU,CID,MPRANK,STATUS,PC,MPRANKS,CLUBCODE,HANDICAP,") +
        field(GetClubValue(gCurrentClubKey, QStringLiteral("Contact_name")).trimmed()) +
        QStringLiteral(" on ") + QLocale::c().toString(Today(), QStringLiteral("d MMM yyyy")) +
        QStringLiteral("\r\n");
    // Eleven values to a line, in heading order. STATUS is Y for Guest 0 and N otherwise;
    // ConvertDownloadedNames turns Y back into 0.
    for (const NameRecord& n : names) {
        text += QStringList{field(n.Firstname),
                            field(n.Surname),
                            field(n.Nickname),
                            field(n.EBU_no),
                            QString::number(n.Player_number),
                            QString::number(n.Rank_code),
                            n.Guest == 0 ? QStringLiteral("Y") : QStringLiteral("N"),
                            field(n.Post_code),
                            field(n.Rank),
                            field(n.Club_code),
                            VarToSqlNumber(double(n.Handicap)).trimmed()}
                    .join(QLatin1Char(',')) +
                QStringLiteral("\r\n");
    }
    writeWhole(path, EncodeOutsideFile(kNamesFile, text));
}

// Sends the file's text as one more form field, data, beside the login fields. The result is the
// service's raw reply, meant for ShowUploadReply.
std::optional<QString> BridgeWebsNamesUpload(const QString& path, const QString& clubCode,
                                             const QString& password)
{
    auto fields = loginFields(clubCode, QStringLiteral("upload"), password);
    fields.emplace_back(QStringLiteral("data"), ReadFileText(path));
    return post(QStringLiteral("cgi-bin/upload/exchange.cgi"), fields);
}

void ShowUploadReply(const QString& reply)
{
    // The first ten characters are left out of both the search and the message. mid gives an empty
    // string for a shorter reply, which then falls through to one of the other two messages.
    const QString shown = reply.mid(10);
    if (shown.contains(QStringLiteral("Successful"), Qt::CaseInsensitive)) {
        MsgBox(shown);
    } else if (reply.isEmpty()) {
        MsgBox(QStringLiteral("No response from Bridgewebs"));
    } else {
        unexpectedReply(reply);
    }
}

// Turns the reply into names file lines. Each line that is not empty is a list of its own: a
// heading piece, then one piece for each player, separated by tildes. A heading of
// FIRSTNAME,SURNAME,CID after its first seven characters, followed by ~Ann,Lee,12, yields one
// player with Ann also as nickname, number 12 and rank 0.
DownloadedNames ConvertDownloadedNames(const QString& reply)
{
    DownloadedNames result;
    result.lines << kNamesFileHeader;
    for (const QString& rawLine : SplitTextLines(reply)) {
        if (rawLine.isEmpty()) {
            continue;
        }
        const QStringList pieces =
            QString(rawLine).remove(QLatin1Char('"')).split(QLatin1Char('~'));
        // The first seven characters of the heading piece are not part of the first column name,
        // and are cut off so that FIRSTNAME can match.
        const QStringList header = pieces.first().mid(7).split(QLatin1Char(','));
        QString signature;
        // Matches whole names, so MPRANK is not confused with MPRANKS. A column that is absent
        // gives -1, and of two equal names the last one counts.
        const auto column = [&header](const QString& name) {
            return int(header.lastIndexOf(name));
        };
        for (const QString& field : header) {
            if (field.contains(QStringLiteral(" on "))) {
                signature = field;
            }
        }
        const int first = column(QStringLiteral("FIRSTNAME"));
        // A list without nicknames uses the first name in their place.
        const int nick =
            column(QStringLiteral("NICKNAME")) >= 0 ? column(QStringLiteral("NICKNAME")) : first;
        const int cols[] = {first,
                            column(QStringLiteral("SURNAME")),
                            nick,
                            column(QStringLiteral("EBU")),
                            column(QStringLiteral("CID")),
                            column(QStringLiteral("MPRANK")),
                            column(QStringLiteral("STATUS")),
                            column(QStringLiteral("PC")),
                            column(QStringLiteral("MPRANKS")),
                            column(QStringLiteral("CLUBCODE")),
                            column(QStringLiteral("HANDICAP"))};
        // Asked before the players of this list are read. A No also discards the lines gathered so
        // far and leaves confirmed unset, so the caller imports nothing.
        if (MsgBox(QStringLiteral("The names were uploaded by ") +
                       (signature.isEmpty() ? QStringLiteral("unknown scorer") : signature) +
                       QStringLiteral(". Do you wish to proceed?"),
                   MsgStyle::YesNo | MsgStyle::Question) != MsgResult::Yes) {
            result.lines.clear();
            return result;
        }
        // Piece 0 is the heading, so the players start at 1.
        for (qsizetype p = 1; p < pieces.size(); ++p) {
            const QStringList player = pieces[p].split(QLatin1Char(','));
            // An absent column, or a player's line that is too short, gives an empty value instead
            // of an index error.
            const auto value = [&player](int col) {
                return col >= 0 ? player.value(col) : QString();
            };
            const QString rank = value(cols[5]);
            // The order of these fifteen values is the file layout, so none may be dropped: the
            // four empty strings hold the places of fields that are not taken from the reply.
            // STATUS other than Y, a missing one included, becomes 1.
            result.lines << JoinNamesFileFields(
                {value(cols[0]), value(cols[1]), value(cols[2]), value(cols[3]), QString(),
                 QString(), value(cols[4]), rank.isEmpty() ? QStringLiteral("0") : rank, QString(),
                 QString(),
                 value(cols[6]) == QStringLiteral("Y") ? QStringLiteral("0") : QStringLiteral("1"),
                 value(cols[7]), value(cols[8]), value(cols[9]), value(cols[10])});
        }
    }
    result.confirmed = true;
    return result;
}

// Downloads, converts and imports in that order, and returns false at the first step that does not
// succeed; otherwise the result is that of ImportNames.
bool BridgeWebsNamesDownload(const QString& clubCode, const QString& password)
{
    QFile::remove(ClubSiteWorkPath(kNamesFile));
    const std::optional<QString> reply =
        post(QStringLiteral("cgi-bin/bwx/api.cgi?club=") + HTTPClass::URLEncode(clubCode),
             loginFields(clubCode, QStringLiteral("download"), password));
    if (!reply) {
        return false;
    }
    if (reply->isEmpty()) {
        MsgBox(QStringLiteral("No response from Bridgewebs"));
        return false;
    }
    // Checked before the conversion, so that an answer without a name list, such as a refusal in
    // words, is shown to the user and not read as players.
    if (!reply->contains(QStringLiteral("FIRSTNAME,SURNAME"))) {
        unexpectedReply(*reply);
        return false;
    }
    const QString converted = ClubSiteWorkPath(kConvertedFile);
    const DownloadedNames names = ConvertDownloadedNames(*reply);
    // After a No the converted file of an earlier run is removed too, so no list that was not
    // agreed to stays behind.
    if (!names.confirmed) {
        QFile::remove(converted);
        return false;
    }
    // Stops here if the write fails, because ImportNames reads the file from disk and could
    // otherwise take in an older or incomplete list.
    if (!writeWorkText(converted,
                       names.lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))) {
        ReportError(QStringLiteral("Names download error from BridgeWebs."),
                    AppError{QStringLiteral("The downloaded names could not be written"), 75});
        return false;
    }
    return ImportNames(converted, false);
}
