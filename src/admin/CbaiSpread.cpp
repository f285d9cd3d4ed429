/*
 * Turns accumulated award records and per-event point sums into CSV files and HTML reports, saves
 * them and can start a mail with one of them. MakeCBAISpread drives it: it gathers the club's
 * details, calls ReadEventPoints and BuildCbaiFiles, saves the files together with the event
 * marks, and only then updates the grid and reports to the user. BuildCbaiFiles works on its
 * arguments alone and touches neither database nor disk. The records must already be sorted and
 * totalled, since a total above 0 marks where a player begins.
 */
#include "admin/CbaiSpread.h"

#include "admin/AdminGrid.h"
#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/ConstantTables.h"
#include "core/Database.h"
#include "core/ExportFile.h"
#include "platform/Settings.h"
#include "platform/Messages.h"

#include <map>

namespace {
// Opens both tables of a report: the heading table, which reportHead closes again, and the data
// table, which it leaves open.
const QString kTable =
    QStringLiteral("<TABLE  CELLPADDING=2  STYLE=\"Width:700;border:0;font-weight:normal;\">");

// Ends inside an open table, so the caller adds its rows next and finishes with kReportEnd. The
// club name and range are escaped here, so they are passed in as plain text. A range "a - b" reads
// "a and b", as each hyphen is replaced.
QStringList reportHead(const QString& clubName, const QString& rangeText) {
    return {
        QStringLiteral("<HTML><head>"),
        QStringLiteral(
            "<meta http-equiv=Content-Type content=\"text/html; charset=windows-1252\">"),
        QStringLiteral("<meta http-equiv=\"Expires\" content=\"0\">"),
        QStringLiteral("<meta http-equiv=\"Cache-Control\" content=\"no-cache\">"),
        QStringLiteral("<meta http-equiv=\"Pragma\" content=\"no-cache\">"),
        QStringLiteral("<TITLE>Masterpoints Report</TITLE><Style>"),
        QStringLiteral("table { width: 100%;font-size:10pt; border:4px ridge ; padding:2px; "
                       "border-collapse: collapse; "
                       "background-color:white; font-family:Verdana, Arial, Helvetica, "
                       "sans-serif;font-weight:normal;}"),
        QStringLiteral(
            "th {text-align:center;font-size:10pt;border:2px ridge;  background-color:brown; "
            "color:white;font-style : italic;}"),
        QStringLiteral("td {text-align:center;border:1px solid #DDD;white-space: nowrap;}"),
        QStringLiteral("</Style></HEAD>"),
        QStringLiteral("<BODY>"),
        kTable,
        QStringLiteral("<THEAD Align=Center>"),
        QStringLiteral("<tr><td>&nbsp;</td></tr>"),
        QStringLiteral("<tr><td><font size=4>Master Points Awarded for ") +
            clubName.toHtmlEscaped() + QStringLiteral("</td></tr>"),
        QStringLiteral("<tr><td>Between ") +
            QString(rangeText).replace(QLatin1String("-"), QLatin1String("and")).toHtmlEscaped() +
            QStringLiteral("</td></tr>"),
        QStringLiteral("<tr><td>&nbsp;</td></tr>"),
        QStringLiteral("</table>"),
        kTable};
}

const QString kReportEnd = QStringLiteral("</table></body></html>");

// The address comes from the settings and is used twice: for the mail itself and in the message
// shown when the mail cannot be started.
QString cbaiMailAddress() {
    return AppSettings::value(QStringLiteral("NationalFiles"),
                              QStringLiteral("CbaiMasterPointsAddress"))
        .toString();
}

// Needs copyPath to be saved already, since the file is handed to the mail program as the
// attachment. Any answer but Yes leaves without a message.
void offerCbaiMail(const QString& copyPath, const QString& clubName, const QString& rangeText) {
    if (MsgBox(QStringLiteral("Do you wish to email it to CBAI?"),
               MsgStyle::YesNo | MsgStyle::Question) != MsgResult::Yes) {
        return;
    }
    const QString body = QStringLiteral("Here are the  Master Points awarded for ") + clubName +
                         QStringLiteral(" between ") +
                         QString(rangeText).replace(QLatin1String("-"), QLatin1String("and")) +
                         QStringLiteral("\r\n\r\nRegards\r\n\r\n") +
                         GetClubValue(gCurrentClubKey, QStringLiteral("Contact_name"));
    QString failure;
    // When the mail program does not start, the user is told why, where the file lies and which
    // address to use, so the mail can still be sent by hand.
    if (!StartMailProgram(cbaiMailAddress(), QStringLiteral("Master Points"), body, copyPath,
                          failure)) {
        MsgBox(MailNotSentText(QStringLiteral("The masterpoint spreadsheet"), failure,
                               QStringLiteral("It is saved as ") + copyPath +
                                   QStringLiteral(": attach it to a message to ") +
                                   cbaiMailAddress() + QStringLiteral(" in your mail program.")),
               MsgStyle::Exclamation);
    }
}
}  // namespace

// Runs one query per event, so the rows keep the order of the keys given.
std::vector<EventPointsRow> ReadEventPoints(const std::vector<qint64>& eventKeys) {
    std::vector<EventPointsRow> rows;
    for (qint64 key : eventKeys) {
        auto q = DbSelect(QStringLiteral("select e.Event_Date, e.Description, "
                                         "(select sum(Master_points) from tblPlayers where "
                                         "Event_Key = e.Event_Key and Master_points > 0), "
                                         "(select sum(Master_points) from tblTeams where Event_key "
                                         "= e.Event_Key and Master_points > 0) "
                                         "from tblEvent e where e.Event_Key = ?"),
                          ScoreDb, {key});
        // A sum over no rows is null in SQL, so two nulls mean that neither pairs nor teams won
        // points. An event with only one of the two still counts, as the null side reads as 0
        // below.
        if (!q || !q->next() || (q->value(2).isNull() && q->value(3).isNull())) {
            continue;
        }
        // An award is stored once per pair or team but goes to each member. Pair awards of 30 and
        // team awards of 10 give 2 * 30 + 4 * 10 = 100.
        rows.push_back({2 * q->value(2).toLongLong() + 4 * q->value(3).toLongLong(),
                        q->value(0).toString(), q->value(1).toString()});
    }
    return rows;
}

// The order of the returned files is fixed: MakeCBAISpread picks the reports by positions 2 and 3
// and the file to mail by position 4. A file added or moved here needs those numbers changed too.
std::vector<AdminFile> BuildCbaiFiles(const AwardRecords& records, const QString& rangeText,
                                      const CbaiClub& club,
                                      const std::vector<EventPointsRow>& events) {
    const QString base = club.stem + QLatin1Char('_') + rangeText;
    AdminFile spread{base + QStringLiteral(".csv"),
                     {QStringLiteral("Club_No,Mem_No,Surname,First_name,MP")}};
    AdminFile detail{base + QStringLiteral("_detail.csv"),
                     {QStringLiteral("CBAI No.,Surname,Forename,Date,Award,Total")}};
    AdminFile detailReport{base + QStringLiteral("_detail_report.htm"),
                           reportHead(club.name, rangeText)};
    detailReport.lines << QStringLiteral(
        "<tr><th>CBAI Number</th><th>Name</th><th>Date</th><th>Award</th><th>Total</th></tr>");
    for (const PlayerAwardRecord& r : records) {
        // True only on the first record of a player's run, so the spreadsheet gets one line per
        // player with the run's sum, and the detail report a thin coloured bar that parts the
        // players.
        if (r.total > 0) {
            spread.lines << CsvLine(
                {club.unionId, r.number, r.surname, r.firstname, QString::number(r.total)});
            detailReport.lines << QStringLiteral(
                "<tr><td colspan=5 bgcolor=\"#CCFFCC\";><div style=\"font-size:1px; height:1px; "
                "vertical-align:middle;\">&nbsp;</div></td></tr>");
        }
        // Written for every record, whatever its total, so the detail files show each award by
        // itself. A player with awards of 30, 20 and 10 has one spreadsheet line of 60 and three
        // lines here.
        detail.lines << CsvLine(
            {r.number, r.surname, r.firstname, r.eventDate, QString::number(r.award)});
        // The total cell is filled on the player's first line and holds a blank on the others,
        // which keeps five cells in each row.
        detailReport.lines << QStringLiteral("<tr><td>") + r.number.toHtmlEscaped() +
                                  QStringLiteral("</td><td STYLE=\"text-align:left\">") +
                                  (r.surname + QStringLiteral(" ") + r.firstname).toHtmlEscaped() +
                                  QStringLiteral("</td><td>") + r.eventDate.toHtmlEscaped() +
                                  QStringLiteral("</td><td>") + QString::number(r.award) +
                                  (r.total > 0
                                       ? QStringLiteral("</td><td>") + QString::number(r.total) +
                                             QStringLiteral("</td></tr>")
                                       : QStringLiteral("</td><td>&nbsp;</td></tr>"));
    }
    detailReport.lines << kReportEnd;
    AdminFile eventReport{base + QStringLiteral("_event_report.htm"),
                          reportHead(club.name, rangeText)};
    // Each row holds points, date and description, without a heading row.
    for (const EventPointsRow& e : events) {
        eventReport.lines << QStringLiteral("<tr><td>") + QString::number(e.total) +
                                 QStringLiteral("</td><td>") + e.date.toHtmlEscaped() +
                                 QStringLiteral("</td><td STYLE=\"text-align:left\">") +
                                 e.description.toHtmlEscaped() + QStringLiteral("</td></tr>");
    }
    eventReport.lines << kReportEnd;
    // Holds the same lines as the first file under a name without the date range, so the name
    // stays the same whatever events are chosen.
    AdminFile copy{club.stem + QStringLiteral("_MasterPoints.csv"), spread.lines};
    return {spread, detail, detailReport, eventReport, copy};
}

void MakeCBAISpread(ListGrid& grid, const AwardRecords& records, const QString& rangeText,
                    const std::vector<qint64>& eventKeys) {
    const CbaiClub club{GetClubFileStem(gCurrentClubKey),
                        GetClubValue(gCurrentClubKey, QStringLiteral("Club_name")),
                        GetClubValue(gCurrentClubKey, QStringLiteral("Club_union_id"))};
    const auto files = BuildCbaiFiles(records, rangeText, club, ReadEventPoints(eventKeys));
    const QString folder = ClubSubfolder(QStringLiteral("MasterPoints"));
    // Taken before saving because the marks are saved along with the files. The grid shows the
    // same marks afterwards, so both carry one date.
    const EventMarks marks = SpreadsheetMarks(grid);
    // When saving fails, the grid keeps its old dates and neither the summary nor the mail offer
    // appears.
    if (!SaveAdminFiles(folder, files, {}, marks)) {
        return;
    }
    ShowSpreadsheetDate(grid, marks);
    // Sorts the names for the message: positions 2 and 3 are the HTML reports, the rest are
    // spreadsheets.
    QStringList sheets;
    QStringList reports;
    for (size_t i = 0; i < files.size(); ++i) {
        (i == 2 || i == 3 ? reports : sheets) << files[i].name;
    }
    MsgBox(QStringLiteral("The spreadsheet files \r\n\r\n") + sheets.join(QStringLiteral("\r\n")) +
           QStringLiteral("\r\n\r\nand the reports \r\n\r\n") +
           reports.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\nhave been created in ") +
           folder);
    // Other unions get the files without the mail offer. The path is folder and name joined
    // directly, so the folder must end with a separator.
    if (GetClubUnion(gCurrentClubKey) == QLatin1String("CBAI")) {
        offerCbaiMail(folder + files[4].name, club.name, rangeText);
    }
}
