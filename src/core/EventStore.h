// The event store: every read of an event's settings from tblEvent goes through here. Nothing
// is cached, so a value written with UpdateEvent is seen by the next read. It never writes.
#pragma once

#include "platform/Db.h"

#include <QString>
#include <vector>

// The schema version of the score database this program writes; older databases (an event
// being copied from an old file) are read by the columns their version has.
constexpr int kCurrentSchemaVersion = 58;

// One tblEvent row. Members keep the column names; flags are bool, whole numbers int.
struct EventRecord {
    qint64 Event_Key = 0;
    QString Description;
    QString Event_Date;
    bool Movement_defined = false;
    qint64 Movement_Key = 0;
    QString Movement_type;
    int No_of_tables = 0;
    QString Skip_ShareRelay;
    int No_of_boards = 0;
    int No_of_rounds = 0;
    int Boards_per_round = 0;
    QString Winners;
    QString Arrow_switch;
    int Miss_rover_no = 0;
    QString Miss_rover_dir;
    bool Miss_or_rover = false;
    QString Sorted_by;
    int Omit_last_zero = 0;
    int Boards_dealt_at_table = 0;
    int First_NS = 0;
    int First_EW = 0;
    int MP_scale = 0;
    int MP_colour = 0;
    int Scoring = 0;
    int Scores_omitted = 0;
    int DblHow_2Div = 0;
    int First_set_table = 0;
    int Skip_relay_table = 0;
    bool Aw_down = false;
    int Init_EW_move = 0;
    int Event_vpscale = 0;
    QString Section_letter;
    int Show_contract = 0;
    int P2P_charge_rate = 0;
    int NGS_event_exempt = 0;
    int Results_only = 0;
    int League = 0;
    QString BwebEventID;  // never read here: the event copier sets it after its insert
    int BwebCsvXml = 0;   // likewise
    float Master_factor = 0;
    bool Restricted_event = false;
    bool Event_handicapped = false;
    QString Handicap_file;
};

// --- whole-row readers
// The event's row, reading only the columns that a database of that schema version has. A
// failed read is reported (not silent) as "GetEvent" and gives a blank record.
EventRecord GetEvent(qint64 eventKey, int schemaVersion = kCurrentSchemaVersion, int slot = ScoreDb);
// Key, description and date of the club's events, newest first (on WorkDb: every event of the
// work database). Lists of records are plain vectors indexed from 0: element 0 is the first row.
std::vector<EventRecord> GetEventsInfo(qint64 clubKey, int slot = ScoreDb);

// One column of the event's row as text; empty when the column or the row does not exist
// (a column name that is not a plain SQL name is refused).
QString GetEventValue(qint64 eventKey, const QString& column, int slot = ScoreDb);

// --- single-column readers
bool IsMovementDefined(qint64 eventKey);
int GetOmitLastZero(qint64 eventKey);
int GetNoOfRounds(qint64 eventKey);
int GetBoardsPerRound(qint64 eventKey);
QString GetHandicapFile(qint64 eventKey);
// The ORDER BY list of an event's travellers: "Round_no,Pair_NS" when sorted by round.
QString GetTravellerSortKey(qint64 eventKey);

// --- readers that answer for a whole multi-section when sectionKey > 0 (members taken from
// the current club's section list, newest first); for a single event when sectionKey <= 0.
QString GetEventWinners(qint64 eventKey, qint64 sectionKey);
int GetNoOfBoards(qint64 eventKey, qint64 sectionKey);
int GetTablesInPlay(qint64 eventKey, qint64 sectionKey);
// These three read the first member; a section without members gives 0.
int GetMpScale(qint64 eventKey, qint64 sectionKey);
int GetMpColour(qint64 eventKey, qint64 sectionKey);
int GetDblHowDivisor(qint64 clubKey, qint64 eventKey, qint64 sectionKey);
// The event key, or the member keys in member order; GetEventKeyList joins them with ",".
std::vector<qint64> GetEventKeys(qint64 eventKey, qint64 sectionKey);
QString GetEventKeyList(qint64 eventKey, qint64 sectionKey);
// Kind "1": the event's Data_changed; kind "2": any member's; other kinds: false.
bool IsEventDataChanged(qint64 key, const QString& nodeKind);

// --- missing pair or rover
// Returns the number of the missing pair or rover (0 for none). Sets missingPair (true for a
// missing pair, false for a rover; true when there is none), the direction, the first table
// without travellers and the sit-out table; an out value not found is left as the caller set it.
int GetMissingPairInfo(qint64 eventKey, bool& missingPair, int& firstEmptyTable,
                       QString& missingDirection, int& sitOutTable);

// --- name and date of a tree node (kind "1" an event, "2" a multi-section); other kinds set
// nothing. A failed read is reported (not silent) as "GetEventInfo".
void GetEventInfo(qint64 key, QString& name, QString& date, const QString& nodeKind);
// caption + "  -  " + name + ", " + date as "d MMM yyyy" of the open section or event.
QString GetEventTitle(const QString& caption);

// --- event predicates: one column each, flags tested against 1
bool IsPairsEvent(qint64 eventKey);
bool IsTeamsEvent(qint64 eventKey);
bool IsTeamsTEvent(qint64 eventKey);
bool IsSwissTeamsEvent(qint64 eventKey);
bool IsLeagueEvent(qint64 eventKey, int slot = ScoreDb);
bool IsResultsOnly(qint64 eventKey, int slot = ScoreDb);
bool IsBwebCsvXml(qint64 eventKey, int slot = ScoreDb);  // true when BwebCsvXml is 0
bool IsShowContract(qint64 eventKey);                   // any value but 0
bool IsNGSEventExempt(qint64 eventKey);
bool IsWirelessEvent(qint64 eventKey);
bool IsHandicappedEvent(qint64 eventKey);
bool IsShowTravellers(qint64 clubKey);
