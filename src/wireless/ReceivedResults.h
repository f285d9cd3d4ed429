// Results the tables entered, taken from the scorer files into the event's travellers.
#pragma once

#include "scoring/ScoreEntryHooks.h"

#include <QtGlobal>

// Reads the results received for the section from every enabled family. allRows reads them all
// again from the start; otherwise only those after each family's last-read id. True when a row
// read was the last board of its table in the section's last round; count rises by the number
// of rows taken into the travellers. A row is taken only when it can be a result of its traveller
// line, played at the table and in the round the row names; the others are kept as the event's
// refusals.
bool ReadWlReceivedData(qint64 eventKey, int sectionId, bool allRows, int& count);
// The same for one family's file; its rows and its last-read id are applied together or not at
// all, so a reading that fails is made again whole at the next call.
bool ReadWlReceivedDataEachDb(int family, qint64 eventKey, int sectionId, bool allRows, int& count);

// Finds again the refusals of the rows already read for the event (as a reading makes them), for
// a panel opened on a session under way.
void RecheckWlRefusals(qint64 eventKey, int sectionId);

// Mirrors a traveller line saved in the traveller window into the smartphone file's Travellers,
// in the form its server shows.
void UpdateWlTraveller(const WlTravellerLine& line);
