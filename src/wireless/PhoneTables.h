// What the scorer tells the players for scoring on their phones: the address the phones open
// and each table's code, as the table server gave them.
#pragma once

#include <QString>

// The address the phones open, from the table server's address file; a server listening on
// every address is given by this computer's own network address. Empty while none runs.
QString TableServerPhoneAddress();
// The address and every table's code of the open session, one table a line.
QString PhoneTablesText();
