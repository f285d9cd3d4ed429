/*
 * Describes the addresses, accounts and time-outs of the outside services in one table, and
 * checks, reads and saves them by walking it. A value lives either in the settings or in a column
 * of the club's row, sealed or plain. A save checks the given texts, keeps those that differ from
 * what is stored, seals passwords and writes the settings in one go, with the club's columns
 * parked among them. CompleteOutsideServicesSave then moves the parked columns into the club's
 * row; reading runs it first, so that an interrupted save is finished before its values are shown.
 */
#include "shell/OutsideServices.h"

#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/Database.h"
#include "core/OutsideServicesPointer.h"
#include "core/ProtectedClubValue.h"
#include "platform/SecretStore.h"
#include "platform/Settings.h"
#include "platform/Messages.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

namespace {
using Kind = ServiceFieldKind;
using Store = ServiceFieldStore;

const char* const kClubSite = "Club web site";
const char* const kBodies = "National bodies";
const char* const kNzbFtp = "New Zealand FTP";
const char* const kResults = "Results site";
const char* const kFiles = "Files and mail";
const char* const kNetwork = "Connection";

// The longest wait a scorer could mean: an hour.
constexpr int kMostSeconds = 3600;

// A text is kept trimmed, as every reader of these settings trims it.
QString kept(const ServiceField& field, const QString& text) {
    // Spaces at either end can belong to a password, so it is the one kind left as typed.
    return field.kind == Kind::Password ? text : text.trimmed();
}

bool isWebAddress(const QString& text, bool httpsOnly) {
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme();
    return url.isValid() && !url.host().isEmpty() && url.userInfo().isEmpty() &&
           (scheme == QLatin1String("https") || (!httpsOnly && scheme == QLatin1String("http")));
}

bool isHostName(const QString& text, const QString& scheme) {
    const QUrl url(scheme + QStringLiteral("://") + text, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() && url.userInfo().isEmpty() &&
           (url.path().isEmpty() || url.path() == QLatin1String("/")) && !url.hasQuery();
}

QString withoutFtpScheme(const QString& text) {
    return text.startsWith(QLatin1String("ftp://"), Qt::CaseInsensitive) ? text.mid(6) : text;
}

// The club's columns of a save wait in the settings under this section until the club's row
// holds them: the one write of the settings is the moment a save happens, and what it leaves
// for the club's row is finished by whoever reads next, so a save killed half-way is never seen.
const QString kPendingSection = QStringLiteral("OutsideServicesSave");
// A non-empty database entry is the mark that a save is waiting; the other two entries are looked
// at only after it.
const QString kPendingDatabase = QStringLiteral("Database");
const QString kPendingClub = QStringLiteral("Club");
const QString kPendingColumns = QStringLiteral("Columns");

// Gives the settings a real truth value or number instead of text. Only the exact text "true"
// switches a flag on; "True" or "1" would be stored as false. Seconds have passed
// ServiceFieldProblem by the time a save gets here, so toInt does not fall back to 0.
QVariant settingValue(const ServiceField& field, const QString& text) {
    if (field.kind == Kind::Flag) {
        return text == QLatin1String("true");
    }
    if (field.kind == Kind::Seconds) {
        return text.toInt();
    }
    return text;
}

// Sets the three entries as a group, so that they go into the settings in the same write. Called
// with empty variants, it makes the changes that end the wait.
std::vector<SettingChange> pendingClubChanges(const QVariant& database, const QVariant& club,
                                              const QVariant& columns) {
    return {{kPendingSection, kPendingDatabase, database},
            {kPendingSection, kPendingClub, club},
            {kPendingSection, kPendingColumns, columns}};
}

// The changed values as they are stored (passwords sealed); false when one cannot be sealed.
bool storedForms(const std::vector<std::pair<const ServiceField*, QString>>& changed,
                 std::vector<SettingChange>& settings, QJsonObject& columns) {
    for (const auto& [field, text] : changed) {
        const bool sealed =
            field->store == Store::SealedSetting || field->store == Store::SealedClubColumn;
        const QString stored = sealed ? SecretStore::seal(text) : text;
        // An empty result for a non-empty password is how a failed sealing shows; a password the
        // user has cleared must still go through. On failure the two outputs may be partly filled,
        // so the caller has to drop them.
        if (sealed && !text.isEmpty() && stored.isEmpty()) {
            return false;
        }
        // Club columns are gathered as JSON because they first wait in the settings as one text;
        // the other values go straight into the list of changes.
        if (IsClubField(*field)) {
            columns.insert(QString::fromLatin1(field->key), stored);
        } else {
            // A sealed value stays the text that came from sealing and is not converted by kind.
            settings.push_back({QString::fromLatin1(field->section),
                                QString::fromLatin1(field->key),
                                sealed ? QVariant(stored) : settingValue(*field, stored)});
        }
    }
    return true;
}
}  // namespace

// Built at the first call and unchanged afterwards. The find functions and a running save hold
// pointers into this vector, so it must stay one lasting object and not be returned as a copy. Its
// order also decides which of several wrong fields a save reports first. Club fields have an empty
// section, since their key is a column of the club's row; changing a key or section would leave
// values already stored under the old one unread.
const std::vector<ServiceField>& OutsideServiceFields() {
    static const std::vector<ServiceField> fields = {
        {"txtClubWebServiceAddress", "Web-site service address", kClubSite, Store::Setting,
         "ClubWebService", "Address", Kind::HttpsAddress, true},
        {"txtClubWebServicePublicAddress", "Public results address", kClubSite, Store::Setting,
         "ClubWebService", "PublicAddress", Kind::HttpsAddress, true},
        {"txtClubWebServiceReplayAddress", "Hand replay address", kClubSite, Store::Setting,
         "ClubWebService", "ReplayAddress", Kind::HttpsAddress, true},

        {"txtMemberServiceHost", "Member service host", kBodies, Store::Setting, "Network",
         "MemberServiceHost", Kind::HostName, true, "", "txtMemberServiceTimeout"},
        {"txtMemberServiceTimeout", "Member service time-out (s)", kBodies, Store::Setting,
         "Network", "MemberServiceTimeout", Kind::Seconds, false, "50"},
        {"txtEbuListsHost", "EBU lists address", kBodies, Store::Setting, "Network", "EbuListsHost",
         Kind::WebAddress, true},
        {"txtWbuListsHost", "WBU lists address", kBodies, Store::Setting, "Network", "WbuListsHost",
         Kind::WebAddress, true},
        {"txtSbuListsHost", "SBU lists address", kBodies, Store::Setting, "Network", "SbuListsHost",
         Kind::WebAddress, true},
        {"txtListDownloadHost", "Other lists address", kBodies, Store::Setting, "Network",
         "ListDownloadHost", Kind::WebAddress, true},
        {"txtEbuMembersHost", "EBU member area host", kBodies, Store::Setting, "Network",
         "EbuMembersHost", Kind::HostName, true},
        {"txtWbuUploadHost", "WBU upload host", kBodies, Store::Setting, "Network", "WbuUploadHost",
         Kind::HostName, true},
        {"txtSbuMembersHost", "SBU member area host", kBodies, Store::Setting, "Network",
         "SbuMembersHost", Kind::HostName, true},
        {"txtNzbMembersHost", "NZB member area host", kBodies, Store::Setting, "Network",
         "NzbMembersHost", Kind::HostName, true},
        {"txtAbfUploadHost", "ABF upload host", kBodies, Store::Setting, "Network", "AbfUploadHost",
         Kind::HostName, true},

        {"txtNzbFtpHost", "FTP host", kNzbFtp, Store::ClubColumn, "", "NZB_ftphost", Kind::FtpHost,
         true},
        {"txtNzbFtpUser", "FTP user name", kNzbFtp, Store::SealedClubColumn, "", "NZB_ftpusername",
         Kind::UserName},
        {"txtNzbFtpPassword", "FTP password", kNzbFtp, Store::SealedClubColumn, "",
         "NZB_ftppassword", Kind::Password},
        {"chkNzbFtpPlain", "Plain FTP allowed (no TLS)", kNzbFtp, Store::Setting, "Network",
         "NzbFtpPlain", Kind::Flag, false, "false"},

        {"txtDirectUploadAddress", "Results site upload address", kResults, Store::Setting,
         "DirectUpload", "Address", Kind::HttpsAddress, true},
        {"txtDirectUploadPublicAddress", "Results site public address", kResults, Store::Setting,
         "DirectUpload", "PublicAddress", Kind::WebAddress, true},
        {"txtDirectUploadPassword", "Results site password", kResults, Store::SealedSetting,
         "DirectUpload", "DirectUploadPassword", Kind::Password},
        {"txtDownloadServer", "Download server", kResults, Store::Setting, "Upgrade",
         "DownloadServer", Kind::HttpsAddress, true},

        {"txtUsebioDtdHost", "DTD host", kFiles, Store::Setting, "NationalFiles", "UsebioDtdHost",
         Kind::WebAddress},
        {"txtEcatsMailAddress", "Simultaneous pairs e-mail", kFiles, Store::Setting,
         "NationalFiles", "EcatsMailAddress", Kind::MailAddress},
        {"txtSbuMailAddress", "SBU results e-mail", kFiles, Store::Setting, "NationalFiles",
         "SbuMailAddress", Kind::MailAddress},
        {"txtCbaiMasterPointsAddress", "CBAI masterpoints e-mail", kFiles, Store::Setting,
         "NationalFiles", "CbaiMasterPointsAddress", Kind::MailAddress},

        {"txtCaFile", "Certificate file", kNetwork, Store::Setting, "Network", "CaFile",
         Kind::CertificateFile},
        {"txtConnectTimeout", "Connection time-out (s)", kNetwork, Store::Setting, "Network",
         "ConnectTimeout", Kind::Seconds, false, "30"},
        {"txtStallTimeout", "Silence time-out (s)", kNetwork, Store::Setting, "Network",
         "StallTimeout", Kind::Seconds, false, "60"},
    };
    return fields;
}

// Compares the exact name, case included. The pointer stays good for the rest of the run; an
// unknown name gives null, which callers must test.
const ServiceField* FindServiceField(const QString& name) {
    for (const ServiceField& field : OutsideServiceFields()) {
        if (name == QLatin1String(field.name)) {
            return &field;
        }
    }
    return nullptr;
}

// Looks at club fields alone, so a key that belongs to the settings, such as "CaFile", is not
// accepted as a column.
const ServiceField* FindServiceColumn(const QString& column) {
    for (const ServiceField& field : OutsideServiceFields()) {
        if (IsClubField(field) && column == QLatin1String(field.key)) {
            return &field;
        }
    }
    return nullptr;
}

bool IsClubField(const ServiceField& field) {
    return field.store == Store::ClubColumn || field.store == Store::SealedClubColumn;
}

// Returns the message to show, or an empty string when the text may be stored. The text is judged
// in the form it would be kept in, so spaces around an address do no harm.
QString ServiceFieldProblem(const ServiceField& field, const QString& text) {
    const QString value = kept(field, text);
    const QString label = QString::fromLatin1(field.label);
    // Leaving a field empty is allowed and means that it is not set. A time-out is the exception,
    // as it has to hold a number.
    if (value.isEmpty()) {
        return field.kind == Kind::Seconds
                   ? QStringLiteral("%1: please enter a number of seconds.").arg(label)
                   : QString();
    }
    switch (field.kind) {
        case Kind::HttpsAddress:
            return isWebAddress(value, true)
                       ? QString()
                       : QStringLiteral(
                             "%1: \"%2\" is not an https:// address. This service is "
                             "reached only over a checked connection, such as "
                             "https://www.example.org/.")
                             .arg(label, value);
        case Kind::WebAddress:
            return isWebAddress(value, false)
                       ? QString()
                       : QStringLiteral(
                             "%1: \"%2\" is not a web address. It begins with "
                             "https:// (or http://), such as https://www.example.org/.")
                             .arg(label, value);
        case Kind::HostName:
            return isHostName(value, QStringLiteral("https"))
                       ? QString()
                       : QStringLiteral(
                             "%1: \"%2\" is not a host name. Give the host alone, "
                             "such as members.example.org, without https:// or a path.")
                             .arg(label, value);
        case Kind::FtpHost:
            return isHostName(withoutFtpScheme(value), QStringLiteral("ftp"))
                       ? QString()
                       : QStringLiteral("%1: \"%2\" is not a host name, such as ftp.example.org.")
                             .arg(label, value);
        case Kind::MailAddress: {
            static const QRegularExpression mail(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
            return mail.match(value).hasMatch()
                       ? QString()
                       : QStringLiteral("%1: \"%2\" is not an e-mail address.").arg(label, value);
        }
        case Kind::CertificateFile: {
            const QFileInfo file(value);
            // A folder fails here as well as a missing file. The test holds for the moment of
            // saving only; the file can still disappear later.
            return file.isFile() && file.isReadable()
                       ? QString()
                       : QStringLiteral("%1: \"%2\" is not a file that can be read.")
                             .arg(label, value);
        }
        case Kind::Seconds: {
            bool number = false;
            const int seconds = value.toInt(&number);
            // Both limits count: 1 and 3600 pass, 0 and 3601 do not. Text such as "1.5" or "30s"
            // leaves number false.
            return number && seconds >= 1 && seconds <= kMostSeconds
                       ? QString()
                       : QStringLiteral("%1: please enter a whole number of seconds from 1 to %2.")
                             .arg(label)
                             .arg(kMostSeconds);
        }
        case Kind::Flag:
        case Kind::UserName:
        case Kind::Password:
            // Any text is accepted for these: a flag other than "true" is simply stored as false,
            // and names and passwords have no form to check.
            return {};
    }
    return {};
}

QString ServiceSettingNotSetText(const QString& fieldName) {
    const ServiceField* field = FindServiceField(fieldName);
    if (!field) {
        // For a name that is not in the table there is no label or page to give, so the general
        // sentence stands alone.
        return kSetInOutsideServices;
    }
    QString label = QString::fromLatin1(field->label);
    if (label.size() > 1 && label.at(1).isLower()) {
        label[0] = label.at(0).toLower();  // "member service host", but "EBU lists address"
    }
    return QStringLiteral("The %1 (on the %2 page) is not set. ")
               .arg(label, QString::fromLatin1(field->page)) +
           kSetInOutsideServices;
}

// Returns the trimmed setting, or an empty string that the caller must take as "not set". A club
// field or an unknown name also comes back empty, with the message unless quiet. The table's
// fallback is not used here: an unset "txtConnectTimeout" gives an empty string, where
// ReadOutsideServices gives "30".
QString RequiredServiceSetting(const QString& fieldName, bool quiet) {
    const ServiceField* field = FindServiceField(fieldName);
    const QString value = field && !IsClubField(*field)
                              ? AppSettings::value(QString::fromLatin1(field->section),
                                                   QString::fromLatin1(field->key))
                                    .toString()
                                    .trimmed()
                              : QString();
    if (value.isEmpty() && !quiet) {
        MsgBox(ServiceSettingNotSetText(fieldName), MsgStyle::Exclamation);
    }
    return value;
}

ServiceValues ReadOutsideServices() {
    // Has to come before the reading, or the club's columns would be shown as they were before a
    // save that was cut short.
    CompleteOutsideServicesSave();
    ServiceValues values;
    for (const ServiceField& field : OutsideServiceFields()) {
        const QString section = QString::fromLatin1(field.section);
        const QString key = QString::fromLatin1(field.key);
        const QString name = QString::fromLatin1(field.name);
        switch (field.store) {
            case Store::Setting: {
                // The first character tells whether the table has a fallback; without one the
                // default is an invalid variant, which reads as empty text.
                const QVariant value = AppSettings::value(
                    section, key,
                    *field.fallback ? QVariant(QString::fromLatin1(field.fallback)) : QVariant());
                // Whatever form the flag was stored in, it comes out as "true" or "false", so that
                // a save can compare it as text with what it is given.
                values[name] = field.kind == Kind::Flag
                                   ? QString::fromLatin1(value.toBool() ? "true" : "false")
                                   : value.toString();
                break;
            }
            case Store::SealedSetting:
                values[name] = ReadSecretSetting(section, key);
                break;
            case Store::ClubColumn:
                // With no current club the name is left out of the result instead of being given
                // an empty value. SaveOutsideServices relies on this to pass over club fields that
                // it has no row for.
                if (gCurrentClubKey != 0) {
                    values[name] = GetClubValue(gCurrentClubKey, key);
                }
                break;
            case Store::SealedClubColumn:
                if (gCurrentClubKey != 0) {
                    values[name] = ReadProtectedClubValue(key);
                }
                break;
        }
    }
    return values;
}

// True when nothing is waiting or the waiting columns have reached the row; false while they still
// wait. It may be called at any time and as often as wanted.
bool CompleteOutsideServicesSave() {
    const QString database = AppSettings::value(kPendingSection, kPendingDatabase).toString();
    if (database.isEmpty()) {
        return true;
    }
    // Club keys mean something only within their own database: writing to another one could change
    // a different club that has the same key.
    if (database != ScoreDatabasePath() || !Db::isOpen(ScoreDb)) {
        return false;  // left for the program that has that database open
    }
    // The key comes from the waiting save and not from gCurrentClubKey, since another club may be
    // current by the time the save is finished.
    const qint64 club = AppSettings::value(kPendingSection, kPendingClub).toLongLong();
    const QJsonObject columns =
        QJsonDocument::fromJson(AppSettings::value(kPendingSection, kPendingColumns).toByteArray())
            .object();
    ColumnValues values;
    for (auto column = columns.constBegin(); column != columns.constEnd(); ++column) {
        // The names come from the settings, so a name that is not a club column of the table is
        // dropped before it can reach the update. The values are already in their stored form,
        // passwords sealed, and must not be sealed again.
        if (FindServiceColumn(column.key())) {
            values.push_back({column.key(), column.value().toString()});
        }
    }
    // One statement: the row holds all of the columns or none.
    if (!values.empty() && !UpdateClub(values, club)) {
        // The waiting entries are left in place, so the next call tries the same columns again.
        return false;
    }
    // Cleared only after the row has been written. A stop between the two steps means that the
    // next call writes the same values once more, which changes nothing.
    return AppSettings::setValues(pendingClubChanges({}, {}, {}));
}

// Returns nothing on success, otherwise the field at fault and a message; an empty field name
// means that the trouble lies with no single field. Names missing from the values are left as they
// are stored, so a caller may pass just some of them.
std::optional<ServiceSaveProblem> SaveOutsideServices(const ServiceValues& values) {
    // The whole table is checked before the first write, so one wrong field keeps the others from
    // being saved too.
    for (const ServiceField& field : OutsideServiceFields()) {
        const QString name = QString::fromLatin1(field.name);
        if (values.contains(name)) {
            const QString problem = ServiceFieldProblem(field, values.value(name));
            if (!problem.isEmpty()) {
                return ServiceSaveProblem{name, problem};
            }
        }
    }
    const ServiceValues stored = ReadOutsideServices();
    std::vector<std::pair<const ServiceField*, QString>> changed;
    for (const ServiceField& field : OutsideServiceFields()) {
        const QString name = QString::fromLatin1(field.name);
        // A name missing from the stored values is a club field without a current club; there is
        // no row to write it to.
        if (!values.contains(name) || !stored.contains(name)) {
            continue;
        }
        const QString value = kept(field, values.value(name));
        // Unchanged values are left out, so a password is sealed again only when its text differs.
        // A flag has to arrive as "true" or "false" to count as unchanged.
        if (value != stored.value(name)) {
            changed.emplace_back(&field, value);
        }
    }
    std::vector<SettingChange> settings;
    QJsonObject columns;
    if (!storedForms(changed, settings, columns)) {
        return ServiceSaveProblem{QString(),
                                  QStringLiteral("The passwords could not be sealed, so nothing "
                                                 "was saved.")};
    }
    if (!columns.isEmpty()) {
        // Records which database and club the columns belong to, and joins them to the other
        // changes so that a single write carries both. For a new FTP host the JSON is
        // {"NZB_ftphost":"ftp.example.org"}.
        const std::vector<SettingChange> pending = pendingClubChanges(
            ScoreDatabasePath(), gCurrentClubKey,
            QString::fromUtf8(QJsonDocument(columns).toJson(QJsonDocument::Compact)));
        settings.insert(settings.end(), pending.begin(), pending.end());
    }
    // Changed club columns would have added their three waiting entries, so an empty list means
    // that nothing changed at all.
    if (settings.empty()) {
        return std::nullopt;
    }
    if (!AppSettings::setValues(settings)) {
        return ServiceSaveProblem{
            QString(), QStringLiteral("The settings could not be written, so nothing was saved.")};
    }
    // By now the settings are written. A failure here concerns the club's columns alone, which
    // stay parked for a later call, so the message speaks of a delay and not of a loss.
    if (!CompleteOutsideServicesSave()) {
        return ServiceSaveProblem{
            QString(), QStringLiteral("The club's FTP account could not be stored in the club's "
                                      "details yet; it will be stored when the program next "
                                      "starts.")};
    }
    return std::nullopt;
}
