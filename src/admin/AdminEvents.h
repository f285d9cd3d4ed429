// Filling the administration grid: the club's events of a recent date window, in the
// pay-to-play mode set beside the English body's charged sessions (their ids stored on the
// events), in the masterpoint and handicap modes with the date each went into a spreadsheet.
// The rows a job still has to cover start selected. The rows are read in one query and handed to
// the list whole; what a fill stores is stored in one transaction.
#pragma once

#include "admin/SessionList.h"
#include "platform/ListGrid.h"

#include <QDate>
#include <QString>
#include <vector>

class QWidget;

// One listed event, read with all the grid needs in one query.
struct AdminEventRow {
    qint64 key = 0;
    QString description;
    QString storedDate;  // Event_Date as stored
    QDate date;          // invalid when the stored date cannot be read
    bool dataChanged = false;
    qint64 localId = 0;  // MP_file_ser_no
    int chargeRate = 0;  // P2P_charge_rate
    int scoring = 0;
    QString qual;
    QString sheetDate;  // BwebEventID
    int players = 0;
};

// The club's events that belong to no multi-section and no session, dated after the cutoff,
// newest first and by description within a date. An event whose stored date cannot be read is
// listed too, first, for the scorer to see.
std::vector<AdminEventRow> ReadAdminEvents(qint64 clubKey, const QDate& cutoff);

// The longest display interval taken, a hundred years: more would put the cutoff before any
// date the store can hold.
inline constexpr int kMaxDisplayDays = 36500;
// A number of days as the display interval takes it: whole, from 0 to kMaxDisplayDays.
int ClampDisplayInterval(double days);
// The club's stored display interval, so taken.
int ClubDisplayInterval();
// Today less the number of days: an event is listed when it is dated after it.
QDate ListingCutoff(int days);

// The charge per player in pence by the event's charge-rate code: code 1 the club's unit cost,
// code 4 half of it (halves to even), any other code nothing.
int EventRatePence(int chargeRateCode, double unitCost);

void InitP2PAdmin(ListGrid& grid);
void InitCBAIAdmin(ListGrid& grid, bool handicap);

// Fills the grid; unsent counts the rows that start selected (or yellow when offline). False
// when the session list could not be had: the rows are then listed offline.
bool LoadP2PAdminEvents(ListGrid& grid, QWidget* owner, int& unsent);
// The rows of the events after the cutoff beside the session list (set up by InitP2PAdmin).
// The body's session ids are stored on the events, after a question where another was stored.
void FillP2PAdminGrid(ListGrid& grid, const SessionList& sessions, const QDate& cutoff,
                      bool offline, int& unsent);
void LoadMasterPointAdminEvents(ListGrid& grid, bool handicap, int days, int& unsent);
