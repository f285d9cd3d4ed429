// The settings of the services outside the club as one table, which the outside-services window
// shows and saves: where each value is kept (a setting, a sealed setting, a column of the current
// club, sealed or not), what it must look like to be saved, and how its service is tried.
#pragma once

#include <QMap>
#include <QString>
#include <optional>
#include <vector>

enum class ServiceFieldKind {
    HttpsAddress,     // a web address that must be https://
    WebAddress,       // a web address, http:// or https://
    HostName,         // a host (with an optional port) spoken to over https://
    FtpHost,          // an FTP server's host, with or without ftp://
    MailAddress,      // an e-mail address
    CertificateFile,  // a file of certificate authorities; empty for the system's own
    Seconds,          // a time-out
    Flag,             // "true" or "false"
    UserName,
    Password,  // shown masked and kept sealed
};

enum class ServiceFieldStore { Setting, SealedSetting, ClubColumn, SealedClubColumn };

struct ServiceField {
    const char* name;   // the control's object name
    const char* label;  // as shown beside the control and named in the messages
    const char* page;   // the page of the window it is on
    ServiceFieldStore store;
    const char* section;  // the settings section; empty for a club column
    const char* key;      // the settings key or the club column
    ServiceFieldKind kind;
    bool testable = false;      // a Test button beside it tries the service at that address
    const char* fallback = "";  // a setting's value while none is stored
    const char* timeoutField = "txtConnectTimeout";  // the time-out its Test waits for
};

// The text of each field, by field name; a flag is "true" or "false".
using ServiceValues = QMap<QString, QString>;

const std::vector<ServiceField>& OutsideServiceFields();
const ServiceField* FindServiceField(const QString& name);
// The field kept in the club's column of that name; null for any other column.
const ServiceField* FindServiceColumn(const QString& column);
// True for a field kept in the current club's row, which needs a current club.
bool IsClubField(const ServiceField& field);

// What is wrong with the text of a field, naming the field; empty when it may be saved.
QString ServiceFieldProblem(const ServiceField& field, const QString& text);

// What a step that needs the field says while it is not set: the field by its label and page,
// and the window where it is set.
QString ServiceSettingNotSetText(const QString& fieldName);
// The stored text of a field kept in the settings (its default while none is stored),
// trimmed; empty when it is not set, and then, unless quiet, the scorer is told so
// (ServiceSettingNotSetText) before anything is asked.
QString RequiredServiceSetting(const QString& fieldName, bool quiet = false);

// The stored values; the club's columns only when a club is current.
ServiceValues ReadOutsideServices();

struct ServiceSaveProblem {
    QString field;  // the field's name
    QString message;
};
// Checks every value first and saves nothing while one is wrong; then stores those that
// changed, all at once: the settings and the club's columns in one write of the settings, then
// the club's columns in the club's row in one statement. The first wrong field (empty for a
// store that failed), or nullopt when the values were saved.
std::optional<ServiceSaveProblem> SaveOutsideServices(const ServiceValues& values);
// Puts the club's columns of a save that was cut short before they reached the club's row into
// it; done at start-up and before the values are read. False while they wait still.
bool CompleteOutsideServicesSave();
