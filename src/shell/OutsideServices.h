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
// True for a field kept in the current club's row, which needs a current club.
bool IsClubField(const ServiceField& field);

// What is wrong with the text of a field, naming the field; empty when it may be saved.
QString ServiceFieldProblem(const ServiceField& field, const QString& text);

// The stored values; the club's columns only when a club is current.
ServiceValues ReadOutsideServices();

struct ServiceSaveProblem {
    QString field;  // the field's name
    QString message;
};
// Checks every value first and saves nothing while one is wrong; then stores those that
// changed. The first wrong field, or nullopt when the values were saved.
std::optional<ServiceSaveProblem> SaveOutsideServices(const ServiceValues& values);
