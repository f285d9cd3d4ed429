/*
 * Sends one event's results file, and its deal file when there is one, to the club's results site
 * in a single form post, and turns the site's answer into a StepOutcome. Settings come first
 * (address, then password), then both files are read whole into memory, and only then is the
 * request built, so a missing setting or unreadable file ends the run before anything is sent. The
 * asking flag runs through the whole path: with it the scorer may be prompted and sees message
 * boxes, without it the returned outcome alone carries the words. The helpers in the unnamed
 * namespace cover the password, the file reading and the boxes.
 */
#include "transfer/DirectWebsiteUpload.h"

#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/ErrorLog.h"
#include "core/EventStore.h"
#include "core/Files.h"
#include "core/OutsideServicesPointer.h"
#include "core/ProcessHelpers.h"
#include "core/TextHelpers.h"
#include "platform/HttpClient.h"
#include "platform/SecretStore.h"
#include "platform/Settings.h"
#include "platform/Messages.h"
#include "shell/OutsideServices.h"

#include <QDate>
#include <QFile>
#include <QLocale>

namespace {
const QString kSection = QStringLiteral("DirectUpload");
// Reading and saving the password both go through this key and kSection; if the two differed, a
// typed password would not be found at the next upload.
const QString kPasswordKey = QStringLiteral("DirectUploadPassword");
// Part of the upload URL's path as well as of the failure report, so changing it changes where the
// files are posted.
const QString kSiteFolder = QStringLiteral("rurudarezizud");

// Every byte of a file travels as it is: read as Latin-1, each character is one byte.
QString bytesAsText(const QByteArray& bytes) {
    return QString::fromLatin1(bytes);
}

// The stored password, or one asked for in a masked box and stored sealed; empty when cancelled.
QString uploadPassword() {
    // The box appears only while no password is stored.
    QString password = ReadSecretSetting(kSection, kPasswordKey);
    if (!password.isEmpty()) {
        return password;
    }
    const std::optional<QString> typed =
        InputBox(QStringLiteral("Please enter the results site's upload password"),
                 QStringLiteral("Upload Password"), QString(), true);
    // Cancelling and confirming an empty box are treated alike: nothing is stored, and the empty
    // return makes the upload end as not set up.
    if (!typed || typed->isEmpty()) {
        return QString();
    }
    WriteSecretSetting(kSection, kPasswordKey, *typed);
    return *typed;
}

// On failure bytes is left untouched and problem holds the path with the system's reason, ready to
// be put in brackets in the caller's message.
bool readWhole(const QString& path, QByteArray& bytes, QString& problem) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problem = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    bytes = file.readAll();
    return true;
}

// A file to send that cannot be read: the scorer is told which and that nothing was sent.
void reportUnreadFile(const QString& problem) {
    ReportServiceFailure(QStringLiteral("DirectWebsiteUpload, websitename:") + kSiteFolder,
                         QStringLiteral("Nothing was sent to the results site: a file to send "
                                        "could not be read (") +
                             problem + QStringLiteral(")."),
                         AppError{problem, 0});
}
// The site's answer that the files were uploaded, with the offer to go to the site.
void offerSite(const QString& reply) {
    const QString site =
        RequiredServiceSetting(QStringLiteral("txtDirectUploadPublicAddress"), true);
    // The upload has already succeeded here, so a missing public address costs only the offer: the
    // reply is still shown, with a note of the setting that is not set.
    if (site.isEmpty()) {
        MsgBox(reply + QStringLiteral("\r\n\r\n") +
               ServiceSettingNotSetText(QStringLiteral("txtDirectUploadPublicAddress")));
    } else if (MsgBox(reply + QStringLiteral("Do you wish to go to the website?"),
                      MsgStyle::YesNo) == MsgResult::Yes) {
        ShellOpen(site);
    }
}
}  // namespace

QString DirectUploadForm(const QString& scorer, const QString& password, const QString& description,
                         const QString& date, const QString& resultsName, const QByteArray& results,
                         const QString& dealName, const QByteArray& deals,
                         const QString& bwebEventId) {
    // All ten fields are sent even without a deal file; an empty dealName also forces dealdata
    // empty, whatever deals holds.
    return EncodeOutsideForm(
        QStringLiteral("The results site"),
        {{QStringLiteral("filetype"), QStringLiteral("results")},
         {QStringLiteral("scorer"), scorer},
         {QStringLiteral("password"), password},
         {QStringLiteral("resdescr"), description},
         {QStringLiteral("resdate"), date},
         {QStringLiteral("filename"), resultsName},
         {QStringLiteral("data"), bytesAsText(results)},
         {QStringLiteral("dealfile"), dealName},
         {QStringLiteral("bwebeventid"), bwebEventId},
         {QStringLiteral("dealdata"), dealName.isEmpty() ? QString() : bytesAsText(deals)}},
        QStringLiteral("password"));
}

StepOutcome DirectWebsiteUpload(const QString& folder, const QString& resultsFile,
                                const QString& dealFile, bool asking) {
    const QString addressField = QStringLiteral("txtDirectUploadAddress");
    QString server = RequiredServiceSetting(addressField, !asking);
    if (server.isEmpty()) {
        return StepOutcome::NotSetUp(ServiceSettingNotSetText(addressField));
    }
    // The password travels in the form: only an https address is used.
    if (!server.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        const QString words =
            QStringLiteral("The results site's upload address must begin with https://. ") +
            kSetInOutsideServices;
        if (asking) {
            MsgBox(words, MsgStyle::Exclamation);
        }
        return StepOutcome::NotSetUp(words);
    }
    // The folder name is appended directly to the address, so without this slash it would run into
    // the host or path before it.
    if (!server.endsWith(QLatin1Char('/'))) {
        server += QLatin1Char('/');
    }
    // Only an asking run may open the password box; otherwise a password not yet stored ends the
    // upload as not set up.
    const QString password =
        asking ? uploadPassword() : ReadSecretSetting(kSection, kPasswordKey);
    if (password.isEmpty()) {
        return StepOutcome::NotSetUp(
            ServiceSettingNotSetText(QStringLiteral("txtDirectUploadPassword")));
    }
    QString description;
    QString date;
    GetEventInfo(gCurrentEventKey, description, date, QStringLiteral("1"));
    QByteArray results;
    QByteArray deals;
    QString problem;
    // Both files must be readable before either is sent, so a bad deal file holds back the results
    // too. An empty dealFile skips the second read and leaves deals empty.
    if (!readWhole(folder + resultsFile, results, problem) ||
        (!dealFile.isEmpty() && !readWhole(folder + dealFile, deals, problem))) {
        if (asking) {
            reportUnreadFile(problem);
        }
        return StepOutcome::Failed(QStringLiteral("Nothing was sent to the results site: a file "
                                                  "to send could not be read (") +
                                   problem + QStringLiteral(")."));
    }
    HttpClient::Request request;
    request.method = "POST";
    request.url = server + kSiteFolder + QStringLiteral("/web_admin_resserverD.php");
    request.httpsOnly = true;
    request.noCache = true;
    request.headers << "Content-Type: application/x-www-form-urlencoded";
    // Only the first ten characters of the date are parsed, so "2024-03-09 19:30" becomes
    // "09-Mar-2024". The C locale keeps the month name English whatever the computer's language.
    request.body =
        DirectUploadForm(GetClubValue(gCurrentClubKey, QStringLiteral("Contact_name")), password,
                         description,
                         QLocale::c().toString(QDate::fromString(date.left(10), Qt::ISODate),
                                               QStringLiteral("dd-MMM-yyyy")),
                         resultsFile, results, dealFile, deals, GetBwebEventId(gCurrentEventKey))
            .toLatin1();
    QByteArray body;
    HttpClient client;
    const HttpClient::Result result = client.perform(request, &body);
    // A failed transfer leaves the reply empty, so it cannot match the success text below.
    const QString reply = result.transferred ? DecodeOutsideText(body) : QString();
    if (!result.transferred) {
        WriteLog(QStringLiteral(" DirectWebsiteUpload, ") + server + QStringLiteral(": ") +
                 result.error);
    }
    // Success is judged by this phrase in the answer, in any letter case; another answer, even a
    // completed transfer, counts as a failure.
    if (reply.contains(QLatin1String("Successfully uploaded"), Qt::CaseInsensitive)) {
        if (asking) {
            offerSite(reply);
        }
        return StepOutcome::Done(reply.trimmed(), folder + resultsFile);
    }
    // The site's own words come first; a blank answer is told apart as either a completed transfer
    // with nothing in it or a connection that failed, which adds the client's error.
    const QString words = !reply.trimmed().isEmpty() ? reply.trimmed()
                          : result.transferred
                              ? QStringLiteral("No response from website")
                              : QStringLiteral("The results site could not be reached: ") +
                                    result.error;
    if (asking) {
        MsgBox(reply.trimmed().isEmpty() ? QStringLiteral("No response from website") : reply);
    }
    return StepOutcome::Failed(words);
}
