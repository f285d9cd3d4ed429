// What the scorer tells the players for scoring on their phones: the address the phones open
// and each table's code, as the table server gave them.
#pragma once

#include <QString>

// The address the phones open, from the table server's address file; a server listening on
// every address is given by this computer's own network address. Empty while none runs.
QString TableServerPhoneAddress();
// The address and every table's code of the open session, one table a line.
QString PhoneTablesText();
// Asks for the director's code the tables need for corrections after a round and for players
// changed after the first board, keeps it sealed and gives the table server its digest; an empty
// code closes the director's functions. False when cancelled or not kept.
bool AskDirectorCode();
// Gives the table server the digest of the kept director's code, before it starts.
bool PassDirectorCodeToTableServer();
