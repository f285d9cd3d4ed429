/*
 * Turns the selected events of the grid into one CSV file of points per player.
 * MakeEBUMasterPointsSpread walks the grid, has each selected event calculated, reads its data for
 * EbuMasterPointsRows and collects the returned lines under a heading. Each line is made by
 * addPlayerRow, which also decides whether a player qualifies. The calculation has to come before
 * the read, as the rows take their points from the pair and team records. Nothing in the folder
 * changes until every selected event has been calculated.
 */
#include "admin/EbuMasterpointSpread.h"

#include "admin/AdminFiles.h"
#include "admin/AdminGrid.h"
#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/ConstantTables.h"
#include "core/Database.h"
#include "core/EventStore.h"
#include "nationalfiles/PlayerLists.h"
#include "nationalfiles/ResultFileCodes.h"
#include "nationalfiles/ResultFileNames.h"
#include "platform/Messages.h"
#include "results/CalculateResults.h"

#include <QDir>
#include <QLocale>

namespace {
// Appends nothing for a player who is not in the register, has no number there, or has zero or
// negative points. The points go into one of two columns: 25 blue points leave the fourth field
// empty and put 25 in the fifth, and 25 others do the reverse.
void addPlayerRow(QStringList& rows, const PlayerRegister& names, const QString& first,
                  const QString& sur, int points, bool blue, const QString& date,
                  const QString& eventName) {
    const NameRecord* entry = names.find(first, sur);
    if (!entry || entry->EBU_no.isEmpty() || points <= 0) {
        return;
    }
    const QString pointsText = QString::number(points);
    // The four empty fields after the points keep the date and event name in the tenth and
    // eleventh columns, under their headings; fields and heading must change together.
    rows << CsvLine({entry->EBU_no, sur, first, blue ? QString() : pointsText,
                     blue ? pointsText : QString(), QString(), QString(), QString(), QString(),
                     date, eventName});
}

// Only earlier spreadsheets of this kind go: the other jobs' files in the folder stay.
void purgeEarlierSpreadsheets(const QString& folder) {
    QDir dir(folder);
    for (const QString& name :
         dir.entryList({QStringLiteral("master_points_*.csv")}, QDir::Files)) {
        dir.remove(name);
    }
}
}  // namespace

QString EbuSpreadFileName(const QString& clubName, const QString& clubNumber) {
    // The start and the extension must go on matching the pattern in purgeEarlierSpreadsheets, or
    // sheets of earlier runs would pile up in the folder.
    return QStringLiteral("master_points_") +
           (ClubFileStem(clubName) + QLatin1Char('_') + SafeFileNamePart(clubNumber)).toLower() +
           QStringLiteral(".csv");
}

QStringList EbuMasterPointsRows(const ResultFileInput& in, bool blue) {
    QStringList rows;
    // An event without a positive scale adds no lines, and the run carries on with the next one.
    if (in.event.mpScale <= 0) {
        return rows;
    }
    const PlayerRegister names(in.names);
    // The first ten characters are the ISO date, so a time after them is ignored. The C locale
    // keeps the month names English on every machine: 2024-03-05 becomes 05-Mar-24.
    const QString date = QLocale::c().toString(
        QDate::fromString(in.event.date.left(10), Qt::ISODate), QStringLiteral("dd-MMM-yy"));
    const QString& eventName = in.event.description;
    if (in.event.isPairs) {
        for (const PairRecord& pair : in.pairs) {
            // A pair that played no boards is left out, unless Results_only is 1, when the board
            // count is not asked for.
            if (in.event.row.Results_only == 1 || pair.Boards_played > 0) {
                // Both partners get the pair's full points, not half each.
                addPlayerRow(rows, names, pair.Names.First1, pair.Names.Sur1, pair.Master_points,
                             blue, date, eventName);
                addPlayerRow(rows, names, pair.Names.First2, pair.Names.Sur2, pair.Master_points,
                             blue, date, eventName);
            }
        }
    } else if (in.event.isAnyTeams()) {
        // Each of the four names in the two pairs gets the team's full points, with no test on
        // boards played.
        for (const TeamRecord& team : in.teams) {
            for (const PairNames* pair : {&team.NS_pair, &team.EW_pair}) {
                addPlayerRow(rows, names, pair->First1, pair->Sur1, team.Master_points, blue, date,
                             eventName);
                addPlayerRow(rows, names, pair->First2, pair->Sur2, team.Master_points, blue, date,
                             eventName);
            }
        }
    }
    return rows;
}

void MakeEBUMasterPointsSpread(ListGrid& grid, qint64 clubKey) {
    const QString folder = ClubSubfolder(QStringLiteral("MasterPoints"));
    AdminFile file{
        EbuSpreadFileName(GetClubValue(clubKey, QStringLiteral("Club_name")),
                          GetClubValue(clubKey, QStringLiteral("Club_union_id"))),
        {ReplaceUnionName(
            clubKey,
            QStringLiteral(
                "EBU Number,Surname,Firstname,Local Points,Blue Points,,,,,Date,Event Name"))}};
    // The results of every event are stored in one go, whether or not the run gets to the end.
    DbTransaction transaction(ScoreDb);
    // Row 0 is left out, and the walk runs upwards, so the sheet lists the events in the reverse
    // of their order in the grid.
    for (int row = grid.rows() - 1; row >= 1; --row) {
        if (!IsSelectedEvent(grid, row)) {
            continue;
        }
        const qint64 eventKey = grid.rowData(row);
        if (!CalculateResults(eventKey, 0, true)) {
            // Committed before the message so that the transaction is not held open while the user
            // reads it.
            transaction.commit();
            // A sheet without this event would look complete; none is written.
            MsgBox(
                QStringLiteral("The results of ") + grid.textMatrix(row, kNameCol) +
                QStringLiteral(" ") + grid.textMatrix(row, kDateCol) +
                QStringLiteral(" could not be calculated, so no spreadsheet file has been made."));
            grid.setCol(kKindCol);
            return;
        }
        const ResultFileInput in = ReadResultFileInput(clubKey, eventKey);
        // Any type other than black, in whatever case, counts as blue for the whole event.
        const bool blue =
            GetMasterPointType(GetMpColour(eventKey, 0)).toLower() != QLatin1String("black");
        file.lines << EbuMasterPointsRows(in, blue);
    }
    transaction.commit();
    grid.setCol(kKindCol);
    // Purging only after the loop means that a run stopped by a failed calculation leaves the
    // earlier sheet in place.
    purgeEarlierSpreadsheets(folder);
    if (!SaveAdminFiles(folder, {file})) {
        return;
    }
    MsgBox(QStringLiteral("Spreadsheet file ") + file.name +
           QStringLiteral(" for selected events has been created in \r\n\r\n") + folder +
           QStringLiteral("\r\n\r\n"));
}
