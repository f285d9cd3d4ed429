// One form exchange with a web server: fields set by name, a connection to one host, one
// request, the reply body back as text. A GET carries the fields in the query, a POST as a
// form-encoded body. The status code of the last reply is kept for the caller.
#pragma once

#include "platform/BorderText.h"
#include "platform/HttpClient.h"

#include <QString>
#include <memory>
#include <utility>
#include <vector>

class HTTPClass {
public:
    // Field names are unique regardless of case; a field keeps the case it was first set with.
    void Fields(const QString& name, const QString& value);
    QString Fields(const QString& name) const;

    // Chooses the server: a host name (http, or https on port 443) or an address with its
    // scheme. User name and password, when given, are sent as Basic authorisation. False when
    // no server is given.
    bool OpenHTTP(const QString& server, int port, const QString& userName,
                  const QString& password);
    void CloseHTTP();
    // Sends one request for path (no leading "/") and returns the reply body, or "" when the
    // request could not be sent. reload asks proxies and caches for a fresh reply.
    QString SendRequest(const QString& path, const QString& method, const QString& referrer,
                        bool reload);
    // The status code of the last reply (0 when none came back) and what went wrong.
    long StatusCode() const { return m_lastResult.status; }
    QString LastError() const { return m_lastResult.error; }

    // Percent-encoding of every byte but ASCII letters and digits; a space is %20. The bytes are
    // the text's Windows-1252 bytes through the one encoder (a character up to U+00FF as its own
    // byte): a letter the page lacks becomes its nearest letter, and the words so changed are
    // added to replaced when it is given.
    static QString URLEncode(const QString& text, std::vector<ReplacedWord>* replaced = nullptr);

private:
    QString encodeFields() const;

    std::vector<std::pair<QString, QString>> m_fields;
    std::unique_ptr<HttpClient> m_client;
    QString m_baseUrl;
    QString m_user;
    QString m_password;
    HttpClient::Result m_lastResult;
};
