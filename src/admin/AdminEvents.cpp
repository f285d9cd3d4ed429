#include "admin/AdminEvents.h"

#include "admin/AdminGrid.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/ClubValue.h"
#include "core/Database.h"
#include "core/GridHelpers.h"
#include "core/Rounding.h"
#include "core/TextHelpers.h"
#include "nationalfiles/ResultFileCodes.h"
#include "platform/Ui.h"

#include <QApplication>
#include <QStyle>
#include <algorithm>

namespace {
int playerCount(const QString& qual, int pairRows, int teamRows) {
    if (qual == QLatin1String("Teams") || qual == QLatin1String("TeamsT") ||
        qual == QLatin1String("SwissT")) {
        return 4 * teamRows;
    }
    return qual == QLatin1String("Pairs") ? 2 * pairRows : 0;
}

void startRows(Grid& grid, int count) {
    grid.setRows(std::max(2, count + 1));
}

// Row data, "1", date, name and the "Cls" mark: what every mode shows of an event.
void fillCommonCells(Grid& grid, int row, const AdminEventRow& event) {
    static const QIcon checkMark =
        QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton);
    grid.setRowData(row, event.key);
    grid.setTextMatrix(row, kKindCol, QStringLiteral("1"));
    grid.setTextMatrix(row, kDateCol, GridDate(event.date));
    grid.setTextMatrix(row, kNameCol, event.description);
    if (event.dataChanged) {
        grid.setTextMatrix(row, kClsCol, QStringLiteral("X"));
    } else {
        grid.setCellPicture(row, kClsCol, checkMark);
    }
}

// The stored session id follows the body's: silently when none was stored, after a question
// when another was.
qint64 correctSessionId(const AdminEventRow& event, qint64 nationalId) {
    if (nationalId <= 0 || nationalId == event.localId) {
        return nationalId;
    }
    if (event.localId != 0) {
        const QString question = event.description + QStringLiteral(" ") + GridDate(event.date) +
                                 QStringLiteral("\r\n\r\nSession ID mismatch, EBU session ID = ") +
                                 QString::number(nationalId) + QStringLiteral("  Local ID = ") +
                                 QString::number(event.localId) +
                                 QStringLiteral("\r\n\r\nDo you wish to correct local session ID?");
        if (MsgBox(question, MsgStyle::YesNo) != MsgResult::Yes) {
            return nationalId;
        }
    }
    UpdateEvent({{QStringLiteral("MP_file_ser_no"), nationalId}}, event.key);
    return nationalId;
}

QString localChargeCode(const AdminEventRow& event) {
    ResultEvent resultEvent;
    resultEvent.row.Event_Date = event.date.toString(Qt::ISODate);
    resultEvent.row.P2P_charge_rate = event.chargeRate;
    return GetP2PChargeRate(resultEvent).value_or(QString());
}

// Ten columns, the heading row and one empty row, as both layouts start.
void clearGrid(Grid& grid) {
    grid.clear();
    grid.setFixedCols(0);
    grid.setFixedRows(1);
    grid.setCols(kAdminCols);
    grid.setRows(2);
    grid.setRowHeight(0, 500);
}

void finishFill(Grid& grid) {
    grid.setRow(1);
    grid.setCol(kKindCol);
    grid.setRowSel(1);
    grid.setColSel(kKindCol);
}
}  // namespace

QDate ListingCutoff(int days) {
    return Today().addDays(-days);
}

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
        row.date = QDate::fromString(q->value(2).toString().left(10), Qt::ISODate);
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

void InitP2PAdmin(Grid& grid) {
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

void InitCBAIAdmin(Grid& grid, bool handicap) {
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

void FillP2PEventRow(Grid& grid, int row, const AdminEventRow& event, const SessionList& sessions,
                     bool offline, double unitCost, int& unsent) {
    fillCommonCells(grid, row, event);
    const NationalSession* match =
        offline ? nullptr : GetMatchingSession(sessions, event.description, event.date);
    const qint64 nationalId = correctSessionId(event, match ? match->id : 0);
    grid.setTextMatrix(row, kSessIdCol, QString::number(nationalId));
    grid.setTextMatrix(row, kPlayersCol, QString::number(event.players));
    const int rate = EventRatePence(event.chargeRate, unitCost);
    grid.setTextMatrix(row, kCostCol, FormatNumberDot(double(rate) * event.players / 100.0, 1));
    grid.setTextMatrix(row, kRateCol, QString::number(rate));
    if (!offline) {
        grid.setTextMatrix(row, kInvoiceCol, match ? match->invoice : QStringLiteral("0"));
        grid.setTextMatrix(row, kNgsCol, match ? match->ngs : QStringLiteral("0"));
    }
    if (event.dataChanged) {
        return;
    }
    if (offline || nationalId == 0) {
        PaintAdminRow(grid, row, offline ? kOfflineRowColour : kSelectedRowColour);
        ++unsent;
        return;
    }
    PaintAdminRow(grid, row, kSentRowColour);
    if (event.players != GetSessionPlayerCount(sessions, nationalId)) {
        grid.setCellBackColor(row, kPlayersCol, kMismatchCellColour);
    }
    if (localChargeCode(event) != GetSessionChargeRate(sessions, nationalId)) {
        grid.setCellBackColor(row, kRateCol, kMismatchCellColour);
    }
}

bool LoadP2PAdminEvents(Grid& grid, QWidget* owner, int& unsent) {
    InitP2PAdmin(grid);
    const QDate cutoff = ListingCutoff(int(
        RoundHalfEven(GetClubValue(gCurrentClubKey, QStringLiteral("Display_events")).toDouble())));
    SessionList sessions;
    const bool offline = !GetNationalSessions(owner, sessions, cutoff);
    FillP2PAdminGrid(grid, sessions, cutoff, offline, unsent);
    return !offline;
}

void FillP2PAdminGrid(Grid& grid, const SessionList& sessions, const QDate& cutoff, bool offline,
                      int& unsent) {
    unsent = 0;
    const double unitCost = GetClubValue(gCurrentClubKey, QStringLiteral("Unit_cost")).toDouble();
    const auto events = ReadAdminEvents(gCurrentClubKey, cutoff);
    startRows(grid, int(events.size()));
    Grid::BulkWrite bulk(grid);
    for (size_t i = 0; i < events.size(); ++i) {
        FillP2PEventRow(grid, int(i) + 1, events[i], sessions, offline, unitCost, unsent);
    }
    finishFill(grid);
}

void LoadMasterPointAdminEvents(Grid& grid, bool handicap, int days, int& unsent) {
    unsent = 0;
    InitCBAIAdmin(grid, handicap);
    std::vector<AdminEventRow> events;
    for (const AdminEventRow& event : ReadAdminEvents(gCurrentClubKey, ListingCutoff(days))) {
        if (!handicap || (event.scoring == 0 && event.qual == QLatin1String("Pairs"))) {
            events.push_back(event);
        }
    }
    startRows(grid, int(events.size()));
    Grid::BulkWrite bulk(grid);
    for (size_t i = 0; i < events.size(); ++i) {
        const int row = int(i) + 1;
        const AdminEventRow& event = events[i];
        fillCommonCells(grid, row, event);
        if (handicap) {
            continue;
        }
        grid.setTextMatrix(row, kSheetDateCol, event.sheetDate);
        if (event.dataChanged) {
            continue;
        }
        if (event.sheetDate.isEmpty()) {
            PaintAdminRow(grid, row, kSelectedRowColour);
            ++unsent;
        } else {
            PaintAdminRow(grid, row, kSentRowColour);
        }
    }
    finishFill(grid);
}
