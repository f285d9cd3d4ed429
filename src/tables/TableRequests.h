// The table server's answers, apart from the HTTP library that carries them: every request is
// taken as hostile (any device on the club's network may send anything), bounded in size and
// rate, and a table's data is reached only with that table's code.
#pragma once

#include "tables/CodeGuesses.h"
#include "tables/LivePages.h"
#include "tables/RateLimiter.h"
#include "tables/TableStore.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <functional>
#include <map>
#include <optional>

struct TableRequest {
    QString method;
    QString path;
    std::map<QString, QString> query;
    QByteArray body;
    QString remoteAddress;
};

struct TableReply {
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    QByteArray policy;  // the content security policy, where the server's own does not fit
};

// The largest request body a table sends; anything larger is refused unread.
inline constexpr int kMostRequestBytes = 4096;

class TableRequests {
public:
    // The director's code is checked against the digest in the server's data folder; guesses
    // at it and at the tables' codes are held to the rates of guesses.
    TableRequests(TableStore& store, RateLimiter& limiter, CodeGuesses& guesses,
                  const QString& dataFolder);
    TableReply handle(const TableRequest& request);

private:
    // Refused unjudged while guesses of the code must wait; otherwise judged by check, its
    // verdict counted; nullopt when the code is right.
    std::optional<TableReply> refusedCode(const QString& whichCode, const QString& address,
                                          const std::function<bool()>& check,
                                          const QString& wrong);
    // Every code a request carries, before its route is taken.
    std::optional<TableReply> refusedCodes(const TableRequest& request, const QJsonObject& body);
    TableReply page(const QString& path) const;
    TableReply tableState(const TableRequest& request);
    TableReply score(const QJsonObject& body);
    TableReply result(const QJsonObject& body);
    // The reply to a stored result: the result, and what the section shows of its board once
    // the opponents have agreed it.
    QByteArray agreed(int section, int table, const StoredResult& stored);
    TableReply players(const QJsonObject& body);
    TableReply director(const QJsonObject& body);
    // The director's page's figures: the director's code alone opens them.
    TableReply overview(const QJsonObject& body);
    // A board's hand record, for a table that has played the board.
    TableReply hand(const QJsonObject& body);
    // The room's screen: every section's ranking, or only the version when the page has it.
    TableReply room(const TableRequest& request);
    // The results web page the program made of the finished session.
    TableReply resultsPage(const TableRequest& request);
    // A pair's page, for a pair at the table now.
    TableReply pair(const QJsonObject& body);
    // Whether the body carries the director's code; nullopt when it carries a wrong one.
    std::optional<bool> byDirector(const QJsonObject& body) const;

    TableStore& m_store;
    RateLimiter& m_limiter;
    CodeGuesses& m_guesses;
    QString m_dataFolder;
    LiveResultsCache m_live;
};

// Lines the server logs: never a code, a query or a body.
void LogTableServer(const QString& line);
// Where those lines go (the data folder's log file); none until set.
void SetTableServerLog(const QString& path);
