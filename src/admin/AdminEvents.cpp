/*
 * Fills the administration grid with the club's recent events, for the pay-to-play mode or for the
 * masterpoint and handicap modes. Both paths set up the columns first, read the events with
 * ReadAdminEvents, turn each into a list row whose colour shows its state, and hand all rows to
 * the grid at the end through showRows. Those colours are more than looks: the selected and
 * offline colours are what the rest of the administration reads as a selected row. The pay-to-play
 * path also matches events with the national sessions and gathers session id corrections, which
 * are stored after the last row is built.
 */
#include "admin/AdminEvents.h"

#include "admin/AdminGrid.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/ClubValue.h"
#include "core/Database.h"
#include "core/ListGridHelpers.h"
#include "core/Rounding.h"
#include "core/TextHelpers.h"
#include "nationalfiles/ResultFileCodes.h"
#include "platform/Messages.h"

#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace {
// A tblTeams row counts as four players and a tblPlayers row of a pairs event as two: 12 pairs
// give 24, 6 teams also 24. Any other kind of event counts as 0, which makes its cost 0 too.
int playerCount(const QString& qual, int pairRows, int teamRows) {
    if (qual == QLatin1String("Teams") || qual == QLatin1String("TeamsT") ||
        qual == QLatin1String("SwissT")) {
        return 4 * teamRows;
    }
    return qual == QLatin1String("Pairs") ? 2 * pairRows : 0;
}

// The program's check-mark picture for a closed event; a null icon leaves the cells empty.
const QIcon& checkMark() {
    // Loaded at the first call and kept, because a QPixmap needs the running GUI application and
    // cannot be made during static start-up.
    static const QIcon mark = [] {
        const QPixmap picture(QStringLiteral(":/graphics/checkmrk1.jpg"));
        return picture.isNull() ? QIcon() : QIcon(picture);
    }();
    return mark;
}

// How a row looks: its colour (none: white), the "Cls" mark, and the pay-to-play cells whose
// numbers differ from the body's. Rows that look alike share one list of cell styles.
struct RowLook {
    QColor colour;
    bool dataChanged = false;
    bool playersDiffer = false;
    bool rateDiffers = false;

    auto key() const {
        // rgb() of a valid colour carries a full alpha byte, so even black differs from the 0 that
        // stands for no colour.
        return std::make_tuple(colour.isValid() ? colour.rgb() : 0u, dataChanged, playersDiffer,
                               rateDiffers);
    }
};

// Keeps one finished style list for each different look, so a long grid builds only a handful of
// them. It must see every property that affects a style through RowLook::key(): a new one missing
// from the key would give rows another row's look.
class RowLooks {
public:
    const QList<ListModel::CellStyle>& styles(const RowLook& look) {
        QList<ListModel::CellStyle>& styles = m_looks[look.key()];
        // An empty list means operator[] has just created the entry; once filled it has kAdminCols
        // styles and is returned as it is.
        if (styles.isEmpty()) {
            styles.resize(kAdminCols);
            for (int col = kKindCol; col < kClsCol && look.colour.isValid(); ++col) {
                styles[col].back = look.colour;
            }
            // The mismatch colours come after the row colour, since they replace it in their own
            // cells.
            if (look.playersDiffer) {
                styles[kPlayersCol].back = kMismatchCellColour;
            }
            if (look.rateDiffers) {
                styles[kRateCol].back = kMismatchCellColour;
            }
            if (!look.dataChanged) {
                styles[kClsCol].picture = checkMark();
            }
        }
        return styles;
    }

private:
    std::map<std::tuple<QRgb, bool, bool, bool>, QList<ListModel::CellStyle>> m_looks;
};

// The cells every mode shows of an event: "1", date, name and the "Cls" mark; the others blank.
ListModel::Row eventRow(const AdminEventRow& event) {
    // A date that cannot be read is shown as the stored text, so the scorer can see what is wrong
    // with it.
    ListModel::Row row(
        {u"1", event.date.isValid() ? GridDate(event.date) : event.storedDate, event.description},
        event.key);
    row.resizeCells(kAdminCols);
    // IsSelectedEvent looks for this "X" to keep a changed event out of the jobs, so the text must
    // stay the same in both places.
    row.setCell(kClsCol, event.dataChanged ? u"X" : u"");
    return row;
}

// The stored session id follows the body's: silently when none was stored, after a question
// when another was. The change is collected, to be stored with the others in one transaction.
qint64 correctSessionId(const AdminEventRow& event, qint64 nationalId,
                        std::vector<std::pair<qint64, qint64>>& corrections) {
    // Nothing to correct: no session was matched, or the stored id already agrees.
    if (nationalId <= 0 || nationalId == event.localId) {
        return nationalId;
    }
    if (event.localId != 0) {
        const QString question = event.description + QStringLiteral(" ") + GridDate(event.date) +
                                 QStringLiteral("\r\n\r\nSession ID mismatch, EBU session ID = ") +
                                 QString::number(nationalId) + QStringLiteral("  Local ID = ") +
                                 QString::number(event.localId) +
                                 QStringLiteral("\r\n\r\nDo you wish to correct local session ID?");
        // A "No" leaves the stored id alone, but the row still shows the national id and is
        // compared by it. The question will come again at the next fill.
        if (MsgBox(question, MsgStyle::YesNo) != MsgResult::Yes) {
            return nationalId;
        }
    }
    corrections.push_back({event.key, nationalId});
    return nationalId;
}

// Returns early when there is nothing to store, so an ordinary refill opens no transaction.
void storeSessionIds(const std::vector<std::pair<qint64, qint64>>& corrections) {
    if (corrections.empty()) {
        return;
    }
    DbTransaction transaction(ScoreDb);
    for (const auto& [eventKey, sessionId] : corrections) {
        UpdateEvent({{QStringLiteral("MP_file_ser_no"), sessionId}}, eventKey);
    }
    transaction.commit();
}

// Gets the event's charge code in the form the session index uses, by filling in just the date and
// rate of a ResultEvent and asking GetP2PChargeRate. No answer becomes an empty string, which is
// then compared like any other code.
QString localChargeCode(const AdminEventRow& event) {
    ResultEvent resultEvent;
    resultEvent.row.Event_Date = event.date.toString(Qt::ISODate);
    resultEvent.row.P2P_charge_rate = event.chargeRate;
    return GetP2PChargeRate(resultEvent).value_or(QString());
}

// One pay-to-play row from the event and the session index (nothing matches offline).
ListModel::Row p2pRow(const AdminEventRow& event, const SessionIndex& sessions, bool offline,
                      double unitCost, RowLooks& looks, int& unsent,
                      std::vector<std::pair<qint64, qint64>>& corrections) {
    ListModel::Row row = eventRow(event);
    const bool readable = event.date.isValid();
    // Matching needs a real date, so an event with an unreadable one is treated like an event
    // without a session.
    const NationalSession* match =
        offline || !readable ? nullptr : sessions.match(event.description, event.date);
    // Without a match this passes 0, which comes straight back with no question asked. With a
    // match it may stop for the scorer's answer while the rows are still being built.
    const qint64 nationalId = correctSessionId(event, match ? match->id : 0, corrections);
    row.setCell(kSessIdCol, QString::number(nationalId));
    row.setCell(kPlayersCol, QString::number(event.players));
    const int rate = EventRatePence(event.chargeRate, unitCost);
    // The rate is in pence and the column in pounds: 24 players at 35p are 840 pence, or 8.4
    // pounds before formatting.
    row.setCell(kCostCol, FormatNumberDot(double(rate) * event.players / 100.0, 1));
    row.setCell(kRateCol, QString::number(rate));
    // Offline the two cells stay blank, so that "0" keeps meaning that the session list was read
    // and had no match.
    if (!offline) {
        row.setCell(kInvoiceCol, match ? match->invoice : QStringLiteral("0"));
        row.setCell(kNgsCol, match ? match->ngs : QStringLiteral("0"));
    }
    RowLook look;
    look.dataChanged = event.dataChanged;
    // A row marked "X" stays uncoloured, and one whose date cannot be read is never preselected.
    if (!event.dataChanged && readable) {
        // Still to be sent: no national session was found, or offline nobody can tell. Both
        // colours count as selected in IsSelectedRow, in step with the unsent count.
        if (offline || nationalId == 0) {
            look.colour = offline ? kOfflineRowColour : kSelectedRowColour;
            ++unsent;
        } else {
            // The session exists, so the row is not preselected, and its player count and charge
            // code are checked against the national ones.
            look.colour = kSentRowColour;
            look.playersDiffer = event.players != sessions.playerCount(nationalId);
            look.rateDiffers = localChargeCode(event) != sessions.chargeRate(nationalId);
        }
    }
    row.styles = looks.styles(look);
    return row;
}

// Ten columns, the heading row and one empty row, as both layouts start.
void clearGrid(ListGrid& grid) {
    grid.clear();
    grid.setFixedCols(0);
    grid.setFixedRows(1);
    grid.setCols(kAdminCols);
    grid.setRows(2);
    grid.setRowHeight(0, 500);
    grid.listModel().setHeadingsWrap(true);
}

// Puts the finished rows into the grid and sets the current cell and the selection to the first
// data row. An empty list is given one blank row, so that row 1 exists to be selected.
void showRows(ListGrid& grid, std::vector<ListModel::Row> rows) {
    if (rows.empty()) {
        rows.emplace_back();
    }
    grid.setDataRows(std::move(rows));
    grid.setRow(1);
    grid.setCol(kKindCol);
    grid.setRowSel(1);
    grid.setColSel(kKindCol);
}
}  // namespace

// Infinity gives the maximum, while minus infinity and NaN give 0, as neither is greater than 0. A
// finite value is first brought to between -1 and 36501, so that a huge number cannot overflow
// when rounded to an integer, and then to the final range: 2.5 gives 2, 1e300 gives 36500.
int ClampDisplayInterval(double days) {
    if (!std::isfinite(days)) {
        return days > 0 ? kMaxDisplayDays : 0;
    }
    return int(std::clamp<qint64>(
        RoundHalfEven(std::clamp(days, -1.0, double(kMaxDisplayDays) + 1)), 0, kMaxDisplayDays));
}

// A stored value that is not a number converts to 0, which lists only events dated after today.
int ClubDisplayInterval() {
    return ClampDisplayInterval(
        GetClubValue(gCurrentClubKey, QStringLiteral("Display_events")).toDouble());
}

// Clamps again because callers may pass a number of days that has not gone through
// ClampDisplayInterval. With 7 days on 20 May the cutoff is 13 May, and the first date listed is
// 14 May.
QDate ListingCutoff(int days) {
    return Today().addDays(-std::clamp(days, 0, kMaxDisplayDays));
}

// The query compares the first ten characters of the stored date as text, which agrees with date
// order for ISO dates. Both row counts come with the event, so that no further query is needed per
// row. A query that fails gives an empty list, just like a club without events.
std::vector<AdminEventRow> ReadAdminEvents(qint64 clubKey, const QDate& cutoff) {
    std::vector<AdminEventRow> rows;
    auto q = DbSelect(
        QStringLiteral(
            "select e.Event_Key, e.Description, e.Event_Date, e.Data_changed, e.MP_file_ser_no, "
            "e.P2P_charge_rate, e.Scoring, e.Event_qual, e.BwebEventID, "
            "(select count(*) from tblPlayers p where p.Event_Key = e.Event_Key), "
            "(select count(*) from tblTeams t where t.Event_key = e.Event_Key) "
            "from tblEvent e where e.Club_key = ? and e.P_Section_Key = 0 and e.P_Session_Key = 0 "
            "and substr(e.Event_Date, 1, 10) > ? order by e.Event_Date desc, e.Description asc"),
        ScoreDb, {clubKey, cutoff.toString(Qt::ISODate)});
    while (q && q->next()) {
        AdminEventRow row;
        row.key = q->value(0).toLongLong();
        row.description = q->value(1).toString();
        row.storedDate = q->value(2).toString();
        // Drops any time stored after the date, which the ISO date format would not accept.
        row.date = QDate::fromString(row.storedDate.left(10), Qt::ISODate);
        row.dataChanged = q->value(3).toInt() == 1;
        row.localId = q->value(4).toLongLong();
        row.chargeRate = q->value(5).toInt();
        row.scoring = q->value(6).toInt();
        row.qual = q->value(7).toString();
        row.sheetDate = q->value(8).toString().trimmed();
        row.players = playerCount(row.qual, q->value(9).toInt(), q->value(10).toInt());
        rows.push_back(row);
    }
    return rows;
}

// With a unit cost of 37, code 1 gives 37 and code 4 gives 18, since 18.5 rounds to the even
// number; a unit cost of 35 gives 18 for code 4 as well, from 17.5.
int EventRatePence(int chargeRateCode, double unitCost) {
    switch (chargeRateCode) {
        case 1:
            return int(RoundHalfEven(unitCost));
        case 4:
            return int(RoundHalfEven(unitCost / 2));
        default:
            return 0;
    }
}

// The kind column has width 0 but is still filled: its "1" marks a row as an event when
// GetSelectedEventKeys reads the grid.
void InitP2PAdmin(ListGrid& grid) {
    clearGrid(grid);
    SetGridColumn(grid, kKindCol, 0, Grid::LeftCenter, Grid::LeftCenter, QString());
    SetGridColumn(grid, kDateCol, 1100, Grid::LeftCenter, Grid::LeftCenter,
                  QStringLiteral("Event Date"));
    SetGridColumn(grid, kNameCol, 2000, Grid::LeftCenter, Grid::LeftCenter,
                  QStringLiteral("Event Name"));
    SetGridColumn(grid, kSessIdCol, 600, Grid::CenterCenter, Grid::CenterCenter,
                  QStringLiteral("Sess Id"));
    SetGridColumn(grid, kPlayersCol, 450, Grid::CenterCenter, Grid::CenterCenter,
                  QStringLiteral("#"));
    SetGridColumn(grid, kCostCol, 450, Grid::CenterCenter, Grid::CenterCenter, QStringLiteral("£"));
    SetGridColumn(grid, kRateCol, 450, Grid::CenterCenter, Grid::CenterCenter,
                  QStringLiteral("Rate (p)"));
    SetGridColumn(grid, kInvoiceCol, 900, Grid::CenterCenter, Grid::CenterCenter,
                  QStringLiteral("Invoice"));
    SetGridColumn(grid, kNgsCol, 900, Grid::CenterCenter, Grid::CenterCenter,
                  QStringLiteral("NGS"));
    SetGridColumn(grid, kClsCol, 400, Grid::LeftCenter, Grid::LeftCenter, QStringLiteral("Cls"));
}

// Uses the same ten columns as the pay-to-play layout, so the code that reads the grid works in
// either mode; those without a use here get width 0. For handicaps the spreadsheet date is hidden
// as well.
void InitCBAIAdmin(ListGrid& grid, bool handicap) {
    clearGrid(grid);
    for (int col : {kKindCol, kSessIdCol, kPlayersCol, kCostCol, kRateCol, kNgsCol}) {
        SetGridColumn(grid, col, 0, Grid::LeftCenter, Grid::LeftCenter, QString());
    }
    SetGridColumn(grid, kDateCol, 1100, Grid::LeftCenter, Grid::LeftCenter,
                  QStringLiteral("Event Date"));
    SetGridColumn(grid, kNameCol, 2000, Grid::LeftCenter, Grid::LeftCenter,
                  QStringLiteral("Event Name"));
    SetGridColumn(grid, kSheetDateCol, handicap ? 0 : 1100, Grid::CenterCenter, Grid::CenterCenter,
                  handicap ? QString() : QStringLiteral("Spreadsheet Date"));
    SetGridColumn(grid, kClsCol, 400, Grid::LeftCenter, Grid::LeftCenter, QStringLiteral("Cls"));
}

// One cutoff serves both the session request and the event query, so both cover the same window.
// When the sessions cannot be had, the grid is still filled, with the offline colour.
bool LoadP2PAdminEvents(ListGrid& grid, QWidget* owner, int& unsent) {
    InitP2PAdmin(grid);
    const QDate cutoff = ListingCutoff(ClubDisplayInterval());
    SessionList sessions;
    const bool offline = !GetNationalSessions(owner, sessions, cutoff);
    FillP2PAdminGrid(grid, sessions, cutoff, offline, unsent);
    return !offline;
}

void FillP2PAdminGrid(ListGrid& grid, const SessionList& sessions, const QDate& cutoff,
                      bool offline, int& unsent) {
    unsent = 0;
    const double unitCost = GetClubValue(gCurrentClubKey, QStringLiteral("Unit_cost")).toDouble();
    const SessionIndex index(sessions);
    RowLooks looks;
    std::vector<std::pair<qint64, qint64>> corrections;
    std::vector<ListModel::Row> rows;
    for (const AdminEventRow& event : ReadAdminEvents(gCurrentClubKey, cutoff)) {
        rows.push_back(p2pRow(event, index, offline, unitCost, looks, unsent, corrections));
    }
    // Stored after the loop because the loop may wait on questions to the scorer, and no
    // transaction should be open meanwhile.
    storeSessionIds(corrections);
    showRows(grid, std::move(rows));
}

// Handicaps list only pairs events with scoring 0, uncoloured, and leave unsent at 0. Otherwise a
// row with a spreadsheet date gets the sent colour, and one without it is selected and counted.
void LoadMasterPointAdminEvents(ListGrid& grid, bool handicap, int days, int& unsent) {
    unsent = 0;
    InitCBAIAdmin(grid, handicap);
    RowLooks looks;
    std::vector<ListModel::Row> rows;
    for (const AdminEventRow& event : ReadAdminEvents(gCurrentClubKey, ListingCutoff(days))) {
        if (handicap && (event.scoring != 0 || event.qual != QLatin1String("Pairs"))) {
            continue;
        }
        ListModel::Row row = eventRow(event);
        RowLook look;
        look.dataChanged = event.dataChanged;
        // No row starts selected for handicaps, nor one marked "X" or of a date not readable.
        if (!handicap) {
            row.setCell(kSheetDateCol, event.sheetDate);
            if (!event.sheetDate.isEmpty()) {
                // An event changed since it went into a spreadsheet stays white: it is neither
                // shown as sent nor selected.
                look.colour = event.dataChanged ? QColor() : kSentRowColour;
            } else if (!event.dataChanged && event.date.isValid()) {
                look.colour = kSelectedRowColour;
                ++unsent;
            }
        }
        row.styles = looks.styles(look);
        rows.push_back(std::move(row));
    }
    showRows(grid, std::move(rows));
}
