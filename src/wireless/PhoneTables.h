// What the scorer tells the players for scoring on their phones: the address the phones open
// and each table's code, as the table server gave them.
#pragma once

#include "core/QrCard.h"

#include <QString>
#include <QtGlobal>
#include <vector>

// The address the phones open, from the table server's address file; a server listening on
// every address is given by this computer's own network address. Empty while none runs.
QString TableServerPhoneAddress();
// The address of the session's results on the table server, while it runs; else empty.
QString TableServerResultsAddress();
// The address and every table's code of the open session, one table a line.
QString PhoneTablesText();
// The QR card of every table of the open session, each carrying the address that joins the
// table with its code; none while the table server is not running.
std::vector<QrCard> PhoneTableCards();
// Asks for the director's code the tables need for corrections after a round and for players
// changed after the first board, keeps it sealed and gives the table server its digest; an empty
// code closes the director's functions. False when cancelled or not kept.
bool AskDirectorCode();
// Gives the table server the digest of the kept director's code, before it starts.
bool PassDirectorCodeToTableServer();
// Hands the table server the results from the phones that the reading of these events refused,
// for the director's page; the file is rewritten only when the list has changed.
void PassRefusalsToTableServer(const std::vector<qint64>& eventKeys);
