/*
 * Makes one real connection to the chosen service and turns the outcome into a sentence for the
 * user. TryOutsideService gathers the typed values into a Trial, checks them before anything goes
 * over the network, and picks the web or the FTP attempt by the kind of field. Both attempts block
 * until they finish, time out or are cancelled, and both look at cancellation before they read the
 * result. Failures to connect end in faultText, while refusals by an FTP server get wording of
 * their own.
 */
#include "shell/ServiceTrial.h"

#include "platform/ConnectionFault.h"
#include "platform/FtpClient.h"
#include "platform/HttpClient.h"

namespace {
// The 530 reply: the server refused the user name or password.
constexpr long kLoginRefused = 530;

// What both kinds of attempt need. The address is the one shown in messages as well as the one
// connected to, and cancelled may be empty, which counts as not cancelled.
struct Trial {
    QString label;
    QString address;
    int seconds = 0;
    std::function<bool()> cancelled;
    bool wasCancelled() const { return cancelled && cancelled(); }
};

ServiceTrialOutcome cancelledOutcome(const Trial& trial) {
    return {false, trial.label + QStringLiteral(": the test was cancelled.")};
}

// These two kinds say nothing specific about the cause, so the client's own error text is shown
// instead. The other kinds get a prepared explanation that can mention the time-out.
QString faultText(const Trial& trial, ConnectionFault fault, const QString& detail) {
    const QString where = trial.label + QStringLiteral(" (") + trial.address + QStringLiteral(")");
    if (fault == ConnectionFault::None || fault == ConnectionFault::Other) {
        return where + QStringLiteral(": the connection failed (") + detail + QStringLiteral(").");
    }
    return where + QStringLiteral(": ") + ConnectionFaultText(fault, trial.seconds);
}

ServiceTrialOutcome tryWebAddress(const Trial& trial, const ServiceValues& values, bool httpsOnly) {
    HttpClient client;
    HttpClient::Request request;
    request.url = trial.address;
    request.httpsOnly = httpsOnly;
    request.timeoutSeconds = trial.seconds;
    request.caFile = values.value(QStringLiteral("txtCaFile")).trimmed();
    request.cancelled = trial.cancelled;
    // The body is of no interest: the callback drops each piece and returns true so that the
    // transfer goes on.
    const HttpClient::Result result =
        client.perform(request, [](const char*, size_t) { return true; });
    // Asked before the result is read, because a transfer broken off by the user would otherwise
    // be reported as a failed connection.
    if (trial.wasCancelled()) {
        return cancelledOutcome(trial);
    }
    // Any status counts as connected, even 404 or 500, since the trial asks whether the server can
    // be reached and not whether the page exists.
    if (result.status > 0 && result.errorCode == 0) {
        return {true, trial.label + QStringLiteral(" (") + trial.address +
                          QStringLiteral("): connected; the server answered with status %1.")
                              .arg(result.status)};
    }
    return {false, faultText(trial, ConnectionFaultOf(result.errorCode), result.error)};
}

ServiceTrialOutcome tryFtpServer(const Trial& trial, const ServiceValues& values) {
    const QString user = values.value(QStringLiteral("txtNzbFtpUser")).trimmed();
    // The password is taken exactly as typed, since spaces at its ends may belong to it; the user
    // name is trimmed.
    const QString password = values.value(QStringLiteral("txtNzbFtpPassword"));
    if (user.isEmpty() || password.isEmpty()) {
        return {false, trial.label + QStringLiteral(": please enter the FTP user name and "
                                                    "password first.")};
    }
    FtpClient client;
    const FtpClient::Result result = client.check(
        trial.address, user, password, trial.seconds,
        values.value(QStringLiteral("txtCaFile")).trimmed(),
        values.value(QStringLiteral("chkNzbFtpPlain")) == QLatin1String("true"), trial.cancelled);
    if (trial.wasCancelled()) {
        return cancelledOutcome(trial);
    }
    const QString where = trial.label + QStringLiteral(" (") + trial.address + QStringLiteral(")");
    if (result.ok) {
        return {true, where + QStringLiteral(": connected and logged in as ") + user +
                          QStringLiteral(".")};
    }
    // This reply is tested before the general refusal so that a wrong name or password gets its
    // own message; other refusals quote the server's reply.
    if (result.replyCode == kLoginRefused) {
        return {false, where + QStringLiteral(": connected, but the server refused the user "
                                              "name or password.")};
    }
    if (result.refused()) {
        return {false,
                where + QStringLiteral(": connected, but the server refused: ") + result.replyText};
    }
    return {false, faultText(trial, ConnectionFaultOf(result.errorCode), result.error)};
}
}  // namespace

ServiceTrialOutcome TryOutsideService(const ServiceField& field, const ServiceValues& values,
                                      const std::function<bool()>& cancelled) {
    const QString name = QString::fromLatin1(field.name);
    // A time-out that is not a number becomes 0 here, but the checks below look at the typed text
    // before the number is used.
    Trial trial{QString::fromLatin1(field.label), values.value(name).trimmed(),
                values.value(QString::fromLatin1(field.timeoutField)).toInt(), cancelled};
    if (trial.address.isEmpty()) {
        return {false, trial.label + QStringLiteral(" is not set: please enter its address.")};
    }
    // Only the fields that every kind of trial relies on are checked, and the first problem found
    // ends the trial with its text.
    for (const QString& checked :
         {name, QString::fromLatin1(field.timeoutField), QStringLiteral("txtCaFile")}) {
        const ServiceField* checkedField = FindServiceField(checked);
        const QString problem = ServiceFieldProblem(*checkedField, values.value(checked));
        if (!problem.isEmpty()) {
            return {false, problem};
        }
    }
    switch (field.kind) {
        case ServiceFieldKind::HttpsAddress:
            return tryWebAddress(trial, values, true);
        case ServiceFieldKind::WebAddress:
            return tryWebAddress(trial, values, false);
        case ServiceFieldKind::HostName:
            trial.address = QStringLiteral("https://") + trial.address + QStringLiteral("/");
            return tryWebAddress(trial, values, true);
        case ServiceFieldKind::FtpHost:
            return tryFtpServer(trial, values);
        default:
            return {false, trial.label + QStringLiteral(" has no service to try.")};
    }
}
