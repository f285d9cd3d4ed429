/*
 * Works out club handicaps from the percentages players scored in the selected pairs events and
 * writes them to files. CalculateClubHandicaps runs the job: it reads the keys from the grid,
 * warns of unknown names, gets the percentages, has BuildHandicapFiles group them by player and
 * call CalculateHandicap, then saves and offers the import. The sort order of the query in
 * GetPlayerPercentages carries the rest: grouping needs a player's rows side by side, and the
 * choice of best scores needs them from high to low. ValidateHandicapBox checks the typed
 * parameters and puts them in the form the calculation expects.
 */
#include "admin/ClubHandicaps.h"

#include "admin/AdminGrid.h"
#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/ProcessHelpers.h"
#include "core/Rounding.h"
#include "core/TextHelpers.h"
#include "names/HandicapFiles.h"
#include "platform/Messages.h"

namespace {
// The whole text must be a number, apart from blanks around it: "12x" gives no value. The decimal
// sign is a dot whatever the system's language, so "2,5" is refused too.
std::optional<double> numberOf(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// Used for the files and, in CalculateHandicap, for the rounding itself, so the value and its text
// have the same two decimals.
QString handicapText(float handicap) {
    return FormatNumberDot(handicap, 2);
}

// Shows the parameters as typed, not as converted, so each of the three files records the settings
// it was made with.
QString parameterText(const HandicapParams& p) {
    return QStringLiteral("Max Best Scores= ") + p.maxBestScores.trimmed() +
           QStringLiteral("  Min Events= ") + p.minEvents.trimmed() +
           QStringLiteral("  Exclude %= ") + p.percExcluded.trimmed() +
           QStringLiteral("  Scaling Factor= ") + p.scalingFactor.trimmed();
}

const QString kFont =
    QStringLiteral("<font face=\"Tahoma, Verdana, Arial, sans-serif\" size=\"%1\">");

// Stops inside the open table; BuildHandicapFiles adds one row per player after it. Club name,
// range and parameters are escaped here, so they come in as plain text.
QStringList webPageHead(const QString& clubName, const QString& displayRange,
                        const HandicapParams& params) {
    const QString cell =
        QStringLiteral("<tr><td  colspan=4 height=\"24\" valign=\"middle\" align=\"center\">");
    return {QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                           "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">"),
            QStringLiteral("<HTML><head><TITLE>HANDICAPS</TITLE>"),
            QStringLiteral(
                "<meta http-equiv=Content-Type content=\"text/html; charset=windows-1252\">"),
            QStringLiteral("<meta http-equiv=\"Expires\" content=\"0\">"),
            QStringLiteral("<meta http-equiv=\"Cache-Control\" content=\"no-cache\">"),
            QStringLiteral("<meta http-equiv=\"Pragma\" content=\"no-cache\">"),
            QStringLiteral("</head><BODY>"),
            QStringLiteral("<div align=\"left\"><table width=\"550\">"),
            QStringLiteral("<tr><td height=\"5\">&nbsp;</td></tr>"),
            cell + kFont.arg(5) + clubName.toHtmlEscaped(),
            cell + kFont.arg(4) + QStringLiteral("Handicaps for ") + displayRange.toHtmlEscaped(),
            QStringLiteral("<tr><td colspan=4 height=\"24\" valign=\"middle\" align=\"center\">") +
                kFont.arg(2) + QStringLiteral("Parameters: ") +
                parameterText(params).toHtmlEscaped()};
}
}  // namespace

// No value means the text is accepted; otherwise the result is the message to show. The text may
// be changed on the way: an empty box gets its default, and "all" in any case becomes "ALL".
std::optional<QString> ValidateHandicapBox(HandicapBox box, QString& text) {
    struct Rule {
        QString emptyText;
        QString message;
    };
    // The box's number picks the entry, so the entries must stand in the order of HandicapBox's
    // values.
    static const Rule kRules[] = {
        {QStringLiteral("ALL"),
         QStringLiteral("Maximum best scores must be either ALL or between 1 and 999")},
        {QStringLiteral("0"), QStringLiteral("Excluded % must be between 0 and 25")},
        {QStringLiteral("1"), QStringLiteral("Minimum no of events must be between 1 and 20")},
        {QStringLiteral("1"),
         QStringLiteral("Scaling factor must be greater than 0 and less than 5")},
    };
    const Rule& rule = kRules[int(box)];
    // An empty box is not an error: it takes the default, which is ALL, 0, 1 or 1.
    if (text.trimmed().isEmpty()) {
        text = rule.emptyText;
        return std::nullopt;
    }
    const std::optional<double> value = numberOf(text);
    bool accepted = false;
    if (value) {
        const float single = float(*value);
        switch (box) {
            case HandicapBox::MaxBestScores:
                // The two count boxes are checked after rounding to a whole number, as the value
                // is also rounded when used. So 0.6 passes as 1, while 0.4 becomes 0 and is
                // refused.
                accepted = RoundHalfEven(*value) >= 1 && RoundHalfEven(*value) <= 999;
                break;
            case HandicapBox::PercExcluded:
                accepted = single >= 0 && single <= 25;
                break;
            case HandicapBox::MinEvents:
                accepted = RoundHalfEven(*value) >= 1 && RoundHalfEven(*value) <= 20;
                break;
            case HandicapBox::ScalingFactor:
                // Both ends are excluded. A factor of 0 would make every handicap 0, whatever the
                // scores.
                accepted = single > 0 && single < 5;
                break;
        }
    } else if (box == HandicapBox::MaxBestScores &&
               text.trimmed().toUpper() == QLatin1String("ALL")) {
        // Capitals matter later: CalculateHandicap compares with "ALL" exactly and would otherwise
        // try to read the text as a number.
        text = QStringLiteral("ALL");
        accepted = true;
    }
    return accepted ? std::nullopt : std::optional<QString>(rule.message);
}

// Expects the scores from high to low and averages those from first up to, but not including,
// last. With "ALL" a share is cut off both ends; with a number only that many of the best scores
// count.
float CalculateHandicap(const std::vector<float>& scores, const QString& maxBestScores,
                        int minEvents, float percExcluded, float scalingFactor) {
    const qint64 n = qint64(scores.size());
    qint64 first = 0;
    qint64 last = n;
    if (maxBestScores == QLatin1String("ALL")) {
        // The percentage applies to each end, not to both together. With 20 scores and 10 %, x is
        // 2, first becomes 2 and last 18, so the two best and two worst drop out and 16 remain.
        // With 4 scores x is 0.4, below one half, and nothing is cut.
        const float x = percExcluded * float(n) / 100.0f;
        if (x >= 0.5f) {
            first = RoundHalfEven(double(x) + 0.49);
            last = RoundHalfEven(double(RoundHalfEven((100.0 - percExcluded) * double(n) / 100.0)) -
                                 0.49);
        }
    } else {
        const double m = numberOf(maxBestScores).value_or(0);
        // A player with fewer scores than the limit has all of them counted, which keeps the loop
        // inside the list. The excluded percentage plays no part in this branch.
        last = m > double(n) ? n : RoundHalfEven(m);
    }
    // Counts all the player's scores, before any are cut. With a minimum of at least 1 this also
    // stops an empty list before the division below.
    if (n < minEvents) {
        return kNoHandicap;
    }
    float sum = 0;
    for (qint64 i = first; i < last; ++i) {
        sum += scores[size_t(i)];
    }
    const float mean = sum / float(last - first);
    // A mean of 45 with a factor of 0.8 gives (50 - 45) * 0.8 = 4; a mean above 50 gives a
    // negative handicap.
    const float handicap = (50.0f - mean) * scalingFactor;
    // Going through the text rounds to two decimals, so the returned value is the one the files
    // show.
    return handicapText(handicap).toFloat();
}

bool GetPlayerPercentages(std::vector<PlayerScoreRow>& rows, const std::vector<qint64>& eventKeys) {
    if (eventKeys.empty()) {
        return false;
    }
    // The club's placeholder comes first in this statement, so its key is bound before the events.
    SqlParams params{gCurrentClubKey};
    for (qint64 key : eventKeys) {
        params << key;
    }
    // Only tblPlayers is read, so team events add no percentages. The order by is part of the
    // contract: names bring a player's rows together, and the falling percentage puts the best
    // scores first for CalculateHandicap.
    auto q = DbSelect(
        QStringLiteral(
            "select distinct p.Event_Key, n.Firstname, n.Surname, p.Total_percent from tblPlayers "
            "p, tblNames n "
            "where n.Club_key = ? and ((n.Firstname = p.First1 and n.Surname = p.Sur1) or "
            "(n.Firstname = p.First2 and n.Surname = p.Sur2)) and p.Event_Key in (") +
            KeyPlaceholders(eventKeys) +
            QStringLiteral(") order by n.Surname asc, n.Firstname asc, p.Total_percent desc"),
        ScoreDb, params);
    rows.clear();
    while (q && q->next()) {
        rows.push_back({q->value(0).toLongLong(), q->value(1).toString(), q->value(2).toString(),
                        q->value(3).toFloat()});
    }
    return true;
}

// Lists both names of each pair in which neither partner is registered. Unlike the check for
// awards, it takes pairs without points as well, since their percentages count towards handicaps
// too.
QString GetHandicapMissingNames(const std::vector<qint64>& eventKeys) {
    if (eventKeys.empty()) {
        return QString();
    }
    SqlParams params;
    for (qint64 key : eventKeys) {
        params << key;
    }
    // Here the event list stands before the club in the statement, so the club is bound last.
    params << gCurrentClubKey;
    auto q = DbSelect(
        QStringLiteral(
            "select p.First1, p.Sur1, p.First2, p.Sur2 from tblPlayers p where p.Event_Key in (") +
            KeyPlaceholders(eventKeys) +
            QStringLiteral(") and not exists (select 1 from tblNames n where n.Club_key = ? and "
                           "((n.Firstname = p.First1 and n.Surname = p.Sur1) or (n.Firstname = "
                           "p.First2 and n.Surname = p.Sur2)))"),
        ScoreDb, params);
    QStringList lines;
    while (q && q->next()) {
        // A pair with all four name fields empty would only add blank lines to the message, so it
        // is passed over.
        if ((q->value(0).toString() + q->value(1).toString() + q->value(2).toString() +
             q->value(3).toString())
                .isEmpty()) {
            continue;
        }
        lines << q->value(0).toString() + QStringLiteral(" ") + q->value(1).toString()
              << q->value(2).toString() + QStringLiteral(" ") + q->value(3).toString();
    }
    return lines.join(QStringLiteral("\r\n"));
}

// Goes through the rows once, one run of equal names at a time, and adds a line per player to all
// three files. Rows that are not sorted by name would give one player several handicaps, each from
// part of the scores.
HandicapFiles BuildHandicapFiles(const std::vector<PlayerScoreRow>& rows,
                                 const HandicapParams& params, const QString& fileRange,
                                 const QString& displayRange, const QString& clubName) {
    HandicapFiles files;
    files.details = {
        QStringLiteral("CalcDetails") + fileRange + QStringLiteral(".csv"),
        {parameterText(params),
         QStringLiteral("Velloscribe - FirstName,Surname,Handicap,Event Count,Percentages")}};
    files.handicaps = {QStringLiteral("Handicaps") + fileRange + QStringLiteral(".txt"),
                       {QStringLiteral("Date interval= ") + fileRange + QStringLiteral("  ") +
                            parameterText(params),
                        QStringLiteral("Velloscribe - FirstName,Surname,Handicap")},
                       true};
    files.webPage = {QStringLiteral("WebHandicaps") + fileRange + QStringLiteral(".htm"),
                     webPageHead(clubName, displayRange, params)};
    // A parameter that cannot be read falls back to 1, 0 or 1, the same values ValidateHandicapBox
    // puts into an empty box.
    const int minEvents = int(RoundHalfEven(numberOf(params.minEvents).value_or(1)));
    const float percExcluded = float(numberOf(params.percExcluded).value_or(0));
    const float scaling = float(numberOf(params.scalingFactor).value_or(1));
    size_t start = 0;
    while (start < rows.size()) {
        std::vector<float> scores;
        size_t end = start;
        while (end < rows.size() && rows[end].firstname == rows[start].firstname &&
               rows[end].surname == rows[start].surname) {
            scores.push_back(rows[end].percent);
            ++end;
        }
        const PlayerScoreRow& player = rows[start];
        // Moved on before the check below, because its "continue" would otherwise meet the same
        // player again without end. The player reference is taken first, while start still points
        // at the run.
        start = end;
        const float handicap =
            CalculateHandicap(scores, params.maxBestScores, minEvents, percExcluded, scaling);
        // Too few events: the player appears in none of the three files.
        if (handicap == kNoHandicap) {
            continue;
        }
        // A name with a comma or a quote in it is quoted, so that it is read back whole.
        QStringList detail = {player.firstname, player.surname, handicapText(handicap),
                              QStringLiteral(" ") + QString::number(scores.size())};
        // Lists all percentages, also those the calculation cut or passed over, and the event
        // count before them covers them all too.
        for (float score : scores) {
            detail << FormatNumberDot(score, 2);
        }
        files.details.lines << CsvLine(detail);
        // The short file leaves out the count and percentages; it is the one offered for import
        // into the Names database.
        files.handicaps.lines << CsvLine(
            {player.firstname, player.surname, handicapText(handicap)});
        files.webPage.lines
            << QStringLiteral(
                   "<tr><td width=20%><td height=\"24\" valign=\"middle\" align=\"left\">") +
                   kFont.arg(3) +
                   (player.firstname + QStringLiteral(" ") + player.surname).toHtmlEscaped() +
                   QStringLiteral(
                       "<TD align=\"center\" height=\"24\" valign=\"middle\" align=\"left\">") +
                   kFont.arg(3) + handicapText(handicap) + QStringLiteral("<td width=20%>");
    }
    return files;
}

void CalculateClubHandicaps(ListGrid& grid, const HandicapParams& params) {
    // This count includes rows marked "X", which give no keys. A selection of such rows alone
    // passes here and ends without a message where GetPlayerPercentages returns false.
    if (CountSelectedRows(grid) == 0) {
        MsgBox(QStringLiteral(
            "Please highlight/click on the events\r\n\r\nfor which you want to create handicaps."));
        return;
    }
    const std::vector<qint64> keys = GetSelectedEventKeys(grid);
    const QString missing = GetHandicapMissingNames(keys).trimmed();
    // Only a notice: the calculation goes on without the unknown players. The trim lets a list of
    // nothing but blanks count as empty.
    if (!missing.isEmpty()) {
        MsgBox(QStringLiteral("The following names are missing from the Names database:\r\n\r\n") +
               missing);
    }
    std::vector<PlayerScoreRow> rows;
    if (!GetPlayerPercentages(rows, keys)) {
        return;
    }
    // Tells of the empty result and stops before files with headings but no players are written.
    if (rows.empty()) {
        ReportError(
            QStringLiteral("cmdCalculate"),
            AppError{
                QStringLiteral(
                    "The selected events hold no percentages of players in the Names database."),
                0});
        return;
    }
    // The range is fetched twice: the "_" form goes into the file names and the " - " form into
    // the web page's heading.
    const HandicapFiles files = BuildHandicapFiles(
        rows, params, GetSelectedDateRange(grid, true), GetSelectedDateRange(grid, false),
        GetClubValue(gCurrentClubKey, QStringLiteral("Club_name")));
    const QString folder = ClubSubfolder(QStringLiteral("Handicaps"));
    // If saving fails, the summary, the web page and the import are all skipped, as each of them
    // refers to the saved files.
    if (!SaveAdminFiles(folder, {files.handicaps, files.details, files.webPage})) {
        return;
    }
    QString summary =
        QStringLiteral("The following files have been created in ") + folder + QStringLiteral(" -");
    const std::pair<QString, const AdminFile*> parts[] = {
        {QStringLiteral("Handicap file : "), &files.handicaps},
        {QStringLiteral("Calculation details file : "), &files.details},
        {QStringLiteral("Webpage : "), &files.webPage}};
    for (const auto& [label, file] : parts) {
        summary += QStringLiteral("\r\n\r\n") + label + file->name;
    }
    MsgBox(summary);
    ShellOpen(folder + files.webPage.name);
    // The import reads the handicap file just saved, so the Names database gets the two-decimal
    // values in that file. Any answer but Yes leaves the names as they are and keeps the file for
    // later.
    if (MsgBox(QStringLiteral("Do you wish to update Names database with these handicaps?"),
               MsgStyle::YesNo) == MsgResult::Yes) {
        ImportHandicaps(folder + files.handicaps.name, false);
    } else {
        MsgBox(QStringLiteral(
            "The handicap file can be imported to the Names database later via the Names screen."));
    }
}
