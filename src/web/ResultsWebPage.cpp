/*
 * Builds the current event's results as one HTML page and saves it in the club's WebPages folder.
 * MakeResultsWebPage drives the run: LoadWebPageInput gathers a WebPageInput from the
 * current-event globals, the club record and the stored lines, WriteResultsWebPage turns that
 * value into text, and the text is then encoded and saved. The ranking has to be loaded first,
 * because the flags, the width, the cards and the card names are derived from it. Club and event
 * texts are HTML-escaped while loading, so the writing half inserts them as they stand. The asking
 * flag decides whether the scorer may be prompted for files; remarks about the hand records travel
 * back through told.
 */
#include "web/ResultsWebPage.h"

#include "core/AppContext.h"
#include "core/ClubReaders.h"
#include "core/ClubValue.h"
#include "core/ErrorLog.h"
#include "core/EventStore.h"
#include "core/FileMoves.h"
#include "core/Files.h"
#include "core/TextHelpers.h"
#include "core/YesNo.h"
#include "events/EventHandRecordsFile.h"
#include "platform/Settings.h"
#include "platform/Messages.h"
#include "results/BoardScoring.h"
#include "results/RankingNames.h"
#include "results/ResultsContext.h"
#include "web/EventHandRecords.h"
#include "web/PageText.h"
#include "web/ResultsSiteJson.h"
#include "web/ScoreCards.h"
#include "web/TravellerLines.h"
#include "web/Travellers.h"
#include "web/WebWindowHooks.h"

#include <QDate>
#include <QDir>

namespace {

const QString kEnd = QStringLiteral("\r\n");
// Opens a row and a cell and leaves both open, so whoever uses it must end with </td></tr>.
const QString kPlainCell = QStringLiteral("<tr><td STYLE=\"border:0;background-color:#FFFFCC\">");

// Returns everything from the doctype to the opened BODY tag, which WriteResultsWebPage closes at
// its end. The colours go into the style rules unescaped, so they must be valid CSS colours.
QString head(const ColourScheme& c) {
    QString out;
    const auto line = [&out](const QString& text) { out += text + kEnd; };
    line(QStringLiteral("<!DOCTYPE html>"));
    line(QStringLiteral("<HTML><head>"));
    // Must agree with EncodeHtmlWindows1252 in MakeResultsWebPage; with another charset here,
    // letters beyond ASCII would show wrongly.
    line(QStringLiteral(
        "<meta http-equiv=Content-Type content=\"text/html; charset=windows-1252\">"));
    // A page made again for the same event keeps its file name, so browsers are told not to reuse
    // a stored copy of the earlier one.
    line(QStringLiteral("<meta http-equiv=\"Expires\" content=\"0\">"));
    line(QStringLiteral("<meta http-equiv=\"Cache-Control\" content=\"no-cache\">"));
    line(QStringLiteral("<meta http-equiv=\"Pragma\" content=\"no-cache\">"));
    line(QStringLiteral("<TITLE>Results Page</TITLE><Style>"));
    line(
        QStringLiteral(
            "H1 {text-align:center;font-family:Tahoma, Verdana, Arial, sans-serif;font-weight:bold;"
            "font-size:18pt;color:") +
        c.heading + QStringLiteral("}"));
    line(QStringLiteral("H2 {text-align:center;font-weight:bold; background-color:") +
         c.bannerBackground +
         QStringLiteral(";font-family:Arial, Helvetica, sans-serif;line-height: 16pt;color:") +
         c.bannerText + QStringLiteral("}"));
    line(QStringLiteral(
        "P.Credit {text-align:left;font-family:Times New Roman;font-weight:normal;font-size:8pt}"));
    line(QStringLiteral(
        "table { width: 100%;font-size:10pt; border:4px ridge ; padding:2px; border-collapse: "
        "collapse; background-color:white; font-family:Verdana, Arial, Helvetica, "
        "sans-serif;font-weight:normal;}"));
    line(QStringLiteral(
        ".mc {width: 100%;border-width:thin;text-align:center;padding:0; font-family:Tahoma, "
        "Verdana, Arial, sans-serif;font-size:8pt}"));
    line(QStringLiteral("th {font-size:10pt;border:2px ridge;  background-color:") +
         c.headerBackground + QStringLiteral("; color:") + c.headerText +
         QStringLiteral(";font-style : italic;}"));
    line(QStringLiteral("td {border:1px solid #DDD;white-space: nowrap;}"));
    line(
        QStringLiteral(".trav {font-family:Verdana, Arial, Helvetica, "
                       "sans-serif;font-weight:normal;font-size:10pt;}"));
    line(QStringLiteral("a:hover {color: red}"));
    line(QStringLiteral("a:visited {color: blue}"));
    line(QStringLiteral("a {font-weight:bold}"));
    line(QStringLiteral(".break {page-break-before:always;}"));
    // Pages without a doctype were drawn in quirks mode, where a table inherits no text style
    // (a diagram inside a heading cell stays black and upright) and a cell drops the top margin
    // of its first heading. These two rules draw the standards-mode page as those were drawn.
    line(QStringLiteral(
        "table {color:#000000;font-style:normal;font-variant:normal;text-align:start;"
        "white-space:normal;line-height:normal}"));
    line(QStringLiteral("td > :first-child {margin-top:0}"));
    line(QStringLiteral("</Style></HEAD>"));
    line(QStringLiteral("<BODY text = \"#000000\"  bgcolor=\"#FFFFCC\">"));
    return out;
}

// Only href is escaped here. The text goes in as HTML, so a caller with plain text must escape it
// first.
QString anchor(const QString& href, const QString& text, bool blank = false) {
    return QStringLiteral("<a href=\"") + href.toHtmlEscaped() + QStringLiteral("\"") +
           (blank ? QStringLiteral(" target=\"_blank\"") : QString()) + QStringLiteral(">") + text +
           QStringLiteral("</a>");
}

// With travellers the order is Handicap, Travellers, Print Hands, the first and last only when
// they apply. Without travellers the row holds Print Hands alone, and with no target for that
// either the result is empty and the page gets no row.
QString linksRow(const WebPageInput& page) {
    const QString printHands =
        page.printHandsTarget.isEmpty()
            ? QString()
            : anchor(page.printHandsTarget, QStringLiteral("Print Hands"), true);
    const QString closing = QStringLiteral("</td></tr>");
    if (page.travellers) {
        QString links = anchor(QStringLiteral("#T1"), QStringLiteral("Travellers"));
        if (page.handicapped) {
            links = anchor(QStringLiteral("#Handicap"), QStringLiteral("Handicap")) +
                    QStringLiteral("&nbsp;&nbsp;&nbsp;") + links;
        }
        if (!printHands.isEmpty()) {
            links += QStringLiteral("&nbsp;&nbsp;&nbsp;") + printHands;
        }
        return kPlainCell + links + QStringLiteral("<br><br>") + closing + kEnd + kEnd;
    }
    if (!printHands.isEmpty()) {
        return kPlainCell + printHands + QStringLiteral("<br><br>") + closing + kEnd + kEnd;
    }
    return QString();
}

// The contact name is already escaped by LoadWebPageInput, and an empty one drops the Scorer line.
// At most one wireless system is credited: the first flag set, in the order tested below.
QString credit(const WebPageInput& page) {
    QString out = QStringLiteral("<p class=Credit>") + kEnd;
    if (!page.contactName.isEmpty()) {
        out += QStringLiteral("Scorer: ") + page.contactName + QStringLiteral("<br>") + kEnd;
    }
    QString system = QStringLiteral("Scoring System: ") + kProgramTitle + QStringLiteral(" ") +
                     QString::number(ProgramVersionMajor()) + QStringLiteral(".") +
                     QString::number(ProgramVersionMinor()) + QStringLiteral(".") +
                     QString::number(ProgramVersionRevision());
    out += system + kEnd;
    if (page.smartphones) {
        out += QStringLiteral(" with Nimbalink wireless scoring") + kEnd;
    } else if (page.bridgepads) {
        out += QStringLiteral(" with BridgePad wireless scoring") + kEnd;
    } else if (page.bridgemates) {
        out += QStringLiteral(" with Bridgemate wireless scoring") + kEnd;
    }
    return out + QStringLiteral("</p>") + kEnd;
}

// The date comes first as six digits: 5 March 2024 with the description "Pairs" gives
// "240305pairs". An invalid date formats as nothing, which leaves the description alone.
QString eventFileStem(const QString& description, const QDate& date) {
    return (date.toString(QStringLiteral("yyMMdd")) + KeepAlphanumeric(description)).toLower();
}

// Collects the parts shared by the page's replay links. The club part packs several facts between
// underscores: version 1.0.0, folder "abc", club scoring, no wireless and 12 tables give
// "vellos100_abc_wl_none_12".
ReplayLinkBase replayBase(const QString& description, const QDate& date, const ClubRecord& club,
                          int tables) {
    ReplayLinkBase replay;
    replay.address =
        AppSettings::value(QStringLiteral("ClubWebService"), QStringLiteral("ReplayAddress"))
            .toString();
    // Removes every trailing slash, so the address has the same form however the setting was
    // typed. An empty setting ends the loop at once.
    while (replay.address.endsWith(QLatin1Char('/'))) {
        replay.address.chop(1);
    }
    replay.event = eventFileStem(description, date);
    // One suffix only: the first enabled system wins, and "_none" keeps the number of parts the
    // same when there is no wireless scoring.
    const QString wireless = IsSmartphonesEnabled()   ? QStringLiteral("_pal")
                             : IsBridgematesEnabled() ? QStringLiteral("_mate")
                             : IsBridgePadsEnabled()  ? QStringLiteral("_pad")
                                                      : QStringLiteral("_none");
    replay.club = QStringLiteral("vellos") + QString::number(ProgramVersionMajor()) +
                  QString::number(ProgramVersionMinor()) +
                  QString::number(ProgramVersionRevision()) + QStringLiteral("_") +
                  club.Club_folder +
                  (IsClubScoring() ? QStringLiteral("_wl") : QStringLiteral("_mn")) + wireless +
                  QStringLiteral("_") + QString::number(tables);
    return replay;
}

// The score cards' lines: a team's both tables, a pair's own side (either side with one winner).
void loadCards(WebPageInput& page) {
    const RankingHtmlInput& r = page.ranking;
    const QString order = QStringLiteral(" order by Board_no asc");
    // Has three placeholders, so the number has to be supplied twice, before the event key. The
    // leading space belongs to the fragment, as it does in the others here.
    const QString either = QStringLiteral(" (Pair_NS = ? or Pair_EW = ?) and Event_key = ?");
    if (r.isTeamsT) {
        for (const TeamRecord& t : r.teams) {
            // A team's number is matched on both sides, which brings the lines of both its tables
            // into one card. Cards are added in ranking order.
            page.cards.push_back({LoadTravellerLines(either, {t.Team_no, t.Team_no, t.Event_key},
                                                     t.Event_key, order),
                                  QString()});
        }
        return;
    }
    // With two winners a card is read from one side only: E/W pair 5 takes the lines with 5 in
    // Pair_EW and leaves out those with 5 in Pair_NS.
    const bool twoWinners = r.winners == QLatin1String("Two");
    for (const PairRecord& p : r.pairs) {
        ScoreCardInput card;
        // A pair that has played nothing skips the query but still gets its empty card below, so
        // that cards stay in step with the ranking's pairs.
        if (p.Boards_played > 0) {
            // Any direction other than exactly "E/W" is read as N/S when there are two winners.
            const QString where = !twoWinners ? either
                                  : p.Pair_direction == QLatin1String("E/W")
                                      ? QStringLiteral(" Pair_EW = ? and Event_key = ?")
                                      : QStringLiteral(" Pair_NS = ? and Event_key = ?");
            QVariantList values{p.Pair_Number};
            // The values must match the placeholders in number and order: the two-sided condition
            // takes number, number, event key; a one-sided one takes number, event key.
            if (!twoWinners) {
                values.append(p.Pair_Number);
            }
            values.append(p.Event_key);
            card.lines = LoadTravellerLines(where, values, p.Event_key, order);
        }
        // The section's name is put on the card only while a single section is current, with a key
        // of 1 or more.
        if (gCurrentSectionKey >= 1) {
            card.sectionName =
                GetEventValue(p.Event_key, QStringLiteral("Description")).toHtmlEscaped();
        }
        page.cards.push_back(card);
    }
}

// Needs page.ranking filled, and adds one entry for each pair or team in ranking order, so that an
// index into the ranking also fits these lists.
void loadCardNames(WebPageInput& page) {
    for (PairRecord& p : page.ranking.pairs) {
        const PlayerNames players =
            SplitJoinedNames(p.Names, [](PairNames& n) { return GetScorecardNames(n, false); });
        // Escaping has to follow the split: done earlier it would turn the joiner's " & " into "
        // &amp; ", and the split would no longer find it.
        page.pairCardNames.push_back(players.first.toHtmlEscaped() + QStringLiteral("<BR>") +
                                     players.second.toHtmlEscaped());
    }
    for (TeamRecord& t : page.ranking.teams) {
        QString escaped = GetScorecardNames(t.NS_pair, true).toHtmlEscaped() +
                          QStringLiteral("<br>") +
                          GetScorecardNames(t.EW_pair, true).toHtmlEscaped();
        // Spaces are replaced after the escaping, which would otherwise turn each &nbsp; into
        // visible text. The <br> holds no space and so survives; it remains the one place where
        // the names can break.
        page.teamCardNames.push_back(escaped.replace(QLatin1Char(' '), QStringLiteral("&nbsp;")));
    }
}

// The hand diagrams' deals. Asking, the scorer chooses the file when the event has none it
// can read; a step asks nothing, and why the diagrams were left out goes into told.
void loadDeals(WebPageInput& page, bool asking, QString& told) {
    const HandRecordsFile kept = EventHandRecordsFile(gCurrentEventKey);
    const QString path = asking ? HandRecordsFileOrAsk(gCurrentEventKey) : kept.UsablePath();
    if (path.isEmpty()) {
        page.showHandDiagrams = false;
        if (!asking) {
            // Tells two cases apart: no file is recorded for the event, or one is recorded and
            // kept.problem says why it can't be used.
            told = HandDiagramsLeftOutText(kept.path.isEmpty()
                                               ? QStringLiteral("the event has no hand-record file")
                                               : kept.problem);
        }
        return;
    }
    // When the event's board count isn't known, 999 stands in as the number handed to the reader.
    int boards = gNoOfBoards > 0 ? gNoOfBoards : 999;
    const HandRecordDeals read = ReadHandRecordDeals(path, boards, false, asking);
    page.deals = read.deals;
    page.noOfBoards = boards;
    // A file that was read but gave no deals switches the diagrams off again.
    page.showHandDiagrams = !page.deals.empty();
    // A step that ends without diagrams reports the reason as a left-out notice. In the other
    // cases, including asking with no deals found, the reader's own words are passed on if there
    // are any.
    if (!page.showHandDiagrams && !asking) {
        told = HandDiagramsLeftOutText(read.told.simplified());
    } else if (!read.told.isEmpty()) {
        told = QStringLiteral("The hand records: ") + read.told;
    }
}

}  // namespace

// Fills the whole page value; later steps read fields set by earlier ones, so their order matters.
// told is written only through loadDeals and otherwise keeps what the caller put in it.
WebPageInput LoadWebPageInput(bool omitClubName, bool handicapped, bool asking, QString& told) {
    WebPageInput page;
    const qint64 key = gCurrentEventKey;
    const ClubRecord club = GetClub(gCurrentClubKey);
    page.ranking = LoadRankingHtmlInput();
    page.colours = GetColourScheme(club.Colour_scheme);
    page.clubName = club.Club_name.toHtmlEscaped();
    page.contactName = club.Contact_name.toHtmlEscaped();
    page.smartphones = IsSmartphonesEnabled();
    page.bridgepads = IsBridgePadsEnabled();
    page.bridgemates = IsBridgematesEnabled();
    page.description = gEventDescription.toHtmlEscaped();
    // Only the first ten characters, the yyyy-MM-dd part, are parsed. ResultsWebPagePath does the
    // same, so the page's heading and its file name carry the same date.
    page.date = QDate::fromString(gEventDate.left(10), Qt::ISODate);
    page.omitClubName = omitClubName;
    page.showContract = IsShowContract(key);
    page.tablesInPlay = page.ranking.isPairs ? 0 : GetTablesInPlay(key, gCurrentSectionKey);

    // A Swiss event and a teams event with typed match scores have no travellers to show.
    const bool fromTravellers = page.ranking.isPairs || page.ranking.isTeamsT;
    page.travellers = fromTravellers && IsShowTravellers(gCurrentClubKey);
    page.handicapped = page.ranking.isPairs && handicapped;
    // Independent of the travellers setting, so diagrams can be wanted on a page without
    // travellers. loadDeals may still turn this off.
    page.showHandDiagrams = fromTravellers && club.Hand_diagrams;
    // Comes after handicapped and tablesInPlay are set, since the width depends on both.
    page.width = PageWidth(page.ranking, page.handicapped, page.tablesInPlay);
    // Choosing this file opens a dialog, so a run that must not ask leaves the target empty and
    // linksRow writes no Print Hands link.
    if (club.Hand_records && asking) {
        page.printHandsTarget = ChooseHandRecordsPrintFile();
    }
    if (page.travellers) {
        loadCards(page);
        loadCardNames(page);
        // Boards count from 1 but are stored from 0: board 1 is element 0, board 24 element 23.
        for (int b = 1; b <= gNoOfBoards; ++b) {
            page.boards.push_back(GetBoardRows(b));
        }
        page.butlerDatums = gButlerDatums;
        page.scoresOmitted = gScoresOmitted;
    }
    if (page.showHandDiagrams) {
        loadDeals(page, asking, told);
        // The tables are counted again here because page.tablesInPlay is 0 for pairs, while the
        // replay links carry the real count.
        page.replay = replayBase(gEventDescription, page.date, club,
                                 GetTablesInPlay(key, gCurrentSectionKey));
    }
    return page;
}

// The values are matched to ColourScheme's fields by position, so reordering those fields would
// swap colours silently. Any number other than 1 to 3 gives the type's own defaults.
ColourScheme GetColourScheme(int scheme) {
    switch (scheme) {
        case 1:
            return {"blue", "white", "red", "#6699FF", "white"};
        case 2:
            return {"#339900", "white", "red", "#73b973", "white"};
        case 3:
            return {"navy", "white", "red", "#3060b8", "white"};
        default:
            return {};
    }
}

ColourScheme GetColourScheme() {
    return GetColourScheme(GetClub(gCurrentClubKey).Colour_scheme);
}

// Returns bare digits, to which WriteResultsWebPage adds "px". League and results-only events are
// tested before Swiss, so a Swiss league is 550 wide. A Swiss event of 6 boards gets 550 - 60 +
// 360 = 850, as the base already holds one board column; other teams with 10 tables get 550 + 200
// = 750.
QString PageWidth(const RankingHtmlInput& ranking, bool handicapped, int tablesInPlay) {
    if (ranking.isPairs) {
        return handicapped ? QStringLiteral("700") : QStringLiteral("600");
    }
    if (ranking.league || ranking.resultsOnly) {
        return QStringLiteral("550");
    }
    if (ranking.isSwiss) {
        return QString::number(550 - 60 + 60 * ranking.noOfBoards);
    }
    return QString::number(550 + 20 * tablesInPlay);
}

// Joins the parts in page order: head, title table with links, ranking, credit, score cards,
// travellers. The club name and description must arrive escaped, as they are inserted unchanged.
QString WriteResultsWebPage(const WebPageInput& page) {
    QString out = head(page.colours);
    out += QStringLiteral("<TABLE  CELLPADDING=2  STYLE=\"Width:") + page.width +
           QStringLiteral("px;border:0;font-weight:normal;\">") + kEnd;
    out += QStringLiteral("<THEAD Align=Center>") + kEnd;
    out += kPlainCell + QStringLiteral("&nbsp;</td></tr>") + kEnd;
    if (!page.omitClubName) {
        out += kPlainCell + QStringLiteral("<H1>") + page.clubName +
               QStringLiteral("</H1><H1></H1></td></tr>") + kEnd;
    }
    // The C locale keeps the month in English on any computer, as in "5 Mar 2024".
    out += kPlainCell + QStringLiteral("<H2><font size=4>") + page.description +
           QStringLiteral(", ") + QLocale::c().toString(page.date, QStringLiteral("d MMM yyyy")) +
           QStringLiteral("</font></H2></td></tr>") + kEnd;
    out += linksRow(page);
    if (page.ranking.isTeamsT) {
        out += QStringLiteral(
                   "<tr><td STYLE=\"border:0;background-color:#FFFFCC;font-size: "
                   "8pt;font-weight:normal;"
                   "text-align:left\">Click on Player Names to see their "
                   "Scorecard</td></tr></thead>") +
               kEnd;
    }
    out += QStringLiteral("</table>") + kEnd;
    out += WriteRankingHtml(page.ranking, page.travellers, page.tablesInPlay, page.width);
    out += credit(page);
    if (page.travellers) {
        out += WriteScoreCards(page, page.showContract);
    }
    // Called without testing page.travellers, unlike the score cards, because hand diagrams can be
    // wanted when travellers are not.
    out += WriteTravellerSection(page, page.showContract);
    out += QStringLiteral("</BODY></HTML>") + kEnd;
    return out;
}

QString ChooseHandRecordsPrintFile() {
    const QString chosen = GetWebWindowHooks().selectOpenFile(
        QStringLiteral("Select a file with the hand records suitable for printing"),
        QStringLiteral("/hands/*.pdf"),
        QStringLiteral("Adobe Hand Records File (*.pdf)|*.pdf|Web Page (*.htm)|*.htm|"
                       "All files (*.*)|*.*"));
    // The name starts after the last slash, backslash or colon, so "C:hands.pdf" gives
    // "hands.pdf". With none of them the position is -1, the cut begins at 0 and the text stays
    // whole; an empty choice stays empty.
    const qsizetype cut =
        std::max(chosen.lastIndexOf(QLatin1Char('/')), chosen.lastIndexOf(QLatin1Char('\\')));
    return chosen.mid(std::max(cut, chosen.lastIndexOf(QLatin1Char(':'))) + 1);
}

// Only the file name is put in lower case; the club folder keeps its spelling. The name depends on
// date and description alone, so making the page again leads to the same path, and so do two
// events that share both.
QString ResultsWebPagePath() {
    const QDate date = QDate::fromString(gEventDate.left(10), Qt::ISODate);
    return gClubFolder + QStringLiteral("/WebPages/") +
           (QStringLiteral("res") + date.toString(QStringLiteral("yyMMdd")) +
            KeepAlphanumeric(gEventDescription) + QStringLiteral(".htm"))
               .toLower();
}

// Started from the event settings it asks the scorer nothing; otherwise file dialogs may open
// while the page is loaded. The club name heading is left out in both cases.
StepOutcome MakeResultsWebPage(bool fromEventSettings) {
    const QString folder = gClubFolder + QStringLiteral("/WebPages");
    PurgeOldFiles(folder + QStringLiteral("/"), QStringLiteral("*.htm"), 30);
    // The handicap applies only when the event is taken as a whole, not while one section is
    // current.
    const bool handicapped = gCurrentSectionKey <= 0 && IsHandicappedEvent(gCurrentEventKey);
    QString told;
    const WebPageInput page = LoadWebPageInput(true, handicapped, !fromEventSettings, told);
    const QByteArray bytes = EncodeHtmlWindows1252(WriteResultsWebPage(page));
    // The result isn't tested here: if the folder can't be made, the save below fails and reports
    // it.
    QDir().mkpath(folder);
    const QString path = ResultsWebPagePath();
    QString problem;
    if (!SaveWholeFile(path, bytes, &problem)) {
        WriteLog(QStringLiteral(" MakeResultsWebPage failed, file=") + path + QStringLiteral(", ") +
                 problem);
        return StepOutcome::Failed(QStringLiteral("The webpage could not be written to ") + path +
                                   QStringLiteral(":\r\n") + problem);
    }
    // Left-out diagrams don't make the step fail: the page is written, and the remark follows its
    // path after a blank line.
    QString words = QStringLiteral("The webpage is in ") + path;
    if (!told.isEmpty()) {
        words += QStringLiteral("\r\n\r\n") + told;
    }
    return StepOutcome::Done(words, path);
}
