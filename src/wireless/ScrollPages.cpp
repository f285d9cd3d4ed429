/*
 * Builds the result pages for the room's screen and writes them into the club folder.
 * CurrentScrollRankInput copies the ranking that the last calculation left in global variables,
 * MakeScrollPage turns that copy into one script string, and MakeScrollFile sets each string into
 * the page template. The globals hold one ranking at a time, so an event has to be recalculated
 * directly before its input is taken; MakeScrollingResults keeps that order for a list of events.
 * Names are escaped first and padded second, because the padding counts what the screen shows.
 */
#include "wireless/ScrollPages.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/ErrorLog.h"
#include "core/EventStore.h"
#include "core/TextHelpers.h"
#include "results/EventRecalculation.h"
#include "results/RankingNames.h"
#include "results/ResultsContext.h"
#include "wireless/WirelessWindowHooks.h"
#include "wireless/WlRankings.h"

#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QTextStream>
#include <algorithm>

namespace {
constexpr int kMaxPages = 3;
// The inner apostrophes belong to the values, which fillTemplate sets into the page's script as
// string literals. Raising kMaxPages needs a further colour here.
const char* const kPageColours[kMaxPages] = {"'#BCFFB3'", "'#FFD5CE'", "'#FDFAB5'"};
// A backslash and an n, not a line break: the page's script makes the break of them, while a real
// one would cut the quoted string in two.
const QString kLineEnd = QStringLiteral("\\n");
const QString kTemplate = QStringLiteral(":/wireless/scrollTemplate.htm");

// The characters the screen shows for the text: an escape or an entity is one.
int visibleLength(const QString& text) {
    // "O\'Neil" has 7 characters and shows 6; "A &amp; B" has 9 and shows 5. A backslash at the
    // very end, or an "&" with no ";" after it, counts as one.
    int length = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++length) {
        if (text[i] == QLatin1Char('\\') && i + 1 < text.size()) {
            ++i;
        } else if (text[i] == QLatin1Char('&')) {
            const qsizetype end = text.indexOf(QLatin1Char(';'), i);
            if (end > i) {
                i = end;
            }
        }
    }
    return length;
}

QString placeField(int position, bool tie) {
    return PadScrollField((tie ? QStringLiteral("=") : QString()) + QString::number(position), 3,
                          0);
}

// Place, blank, number and two blanks take 3 + 1 + 3 + 2 = 9 columns before the names. appendTeams
// indents its second line by the same 9, so the two must change together.
QString rankingLine(const QString& place, int number, const QString& names, int nameWidth,
                    const QString& score) {
    return place + QLatin1Char(' ') + PadScrollField(QString::number(number), 3, 0) +
           QStringLiteral("  ") + PadScrollField(EscapeScrollText(names), nameWidth, 1) +
           PadScrollField(score, 7, 0) + QLatin1Char(' ');
}

void appendTeams(const ScrollRankInput& in, QString& text, int& longest) {
    for (TeamRecord team : in.teams) {
        const QString first = rankingLine(placeField(team.Position, team.Tie), team.Team_no,
                                          GetPairNames(team.NS_pair), in.nameWidth,
                                          FormatNumberDot(team.Total_vimps, 0)) +
                              kLineEnd;
        longest = std::max(longest, int(first.size()));
        text += first + QString(9, QLatin1Char(' ')) +
                PadScrollField(EscapeScrollText(GetPairNames(team.EW_pair)), in.nameWidth, 1) +
                QLatin1Char(' ') + kLineEnd;
    }
}

void appendPairs(const ScrollRankInput& in, QString& text, int& longest) {
    const QString heading = GetRankingHeading(in.winners, in.twoDivisions);
    if (!heading.isEmpty()) {
        text += heading + kLineEnd;
    }
    const bool twoWinners = in.winners == QLatin1String("Two");
    QString headingDirection;
    bool first = true;
    for (PairRecord pair : in.pairs) {
        // Tested before first and headingDirection are touched, so that a pair with no boards
        // played can neither set the opening direction nor count as the first line.
        if (pair.Boards_played <= 0) {
            continue;
        }
        if (twoWinners) {
            // The list must come grouped by direction: the first pair's direction is only noted,
            // and each later change of direction puts in the heading.
            if (headingDirection.isEmpty()) {
                headingDirection = pair.Pair_direction;
            } else if (pair.Pair_direction != headingDirection) {
                headingDirection = pair.Pair_direction;
                text += QStringLiteral("<font color=blue>East / West") + kLineEnd;
            }
        } else if (in.twoDivisions != 0 && !first && pair.Position == 1 && !pair.Tie) {
            // Places 1, 2, 3, 1, 2 get this heading before the second 1, where the count starts
            // again. A tied 1 does not count as a new start, since leaders who share the place
            // each carry it.
            text += QStringLiteral("<font color=blue>Division 2") + kLineEnd;
        }
        first = false;
        const QString line = rankingLine(placeField(pair.Position, pair.Tie), pair.Pair_Number,
                                         GetPairNames(pair.Names), in.nameWidth,
                                         WlPairScore(pair, in.scoringMethod, in.handicapped));
        longest = std::max(longest, int(line.size()));
        text += line + kLineEnd;
    }
}

QString readTemplate() {
    QFile file(kTemplate);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString fillTemplate(const QString& templateText, const QString& colour, const ScrollPage& page) {
    QStringList lines;
    for (const QString& raw : templateText.split(QLatin1Char('\n'))) {
        QString line = raw;
        // Lets the whole-line comparison below match whether the template's lines end in LF or
        // CRLF.
        line.remove(QLatin1Char('\r'));
        if (line == QLatin1String("var pages = [ zzzzz ];")) {
            // The page's text goes in as a line of its own and skips the replacements below, so a
            // name that looks like a placeholder stays as it is.
            lines << QStringLiteral("var pages = [") << page.text << QStringLiteral("];");
            continue;
        }
        line.replace(QStringLiteral("colours = [ xxxxx ]"),
                     QStringLiteral("colours = [ ") + colour + QStringLiteral(" ]"));
        line.replace(QStringLiteral("maxlinelen = [ yyyyy ]"),
                     QStringLiteral("maxlinelen = [ ") + QString::number(page.longestLine) +
                         QStringLiteral(" ]"));
        lines << line;
    }
    while (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}
}  // namespace

QString EscapeScrollText(const QString& text) {
    QString escaped = text.toHtmlEscaped();
    escaped.replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Backslashes are doubled before apostrophes are escaped. The other way round, the backslash
    // put before an apostrophe would itself be doubled, and the apostrophe would end the script
    // string.
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return escaped;
}

QString PadScrollField(const QString& text, int width, int alignment) {
    const int w = std::max(width, 1);
    if (alignment != 0 && alignment != 1) {
        return QStringLiteral("what alignment?");
    }
    const int shown = visibleLength(text);
    // Rounds up to whole fields, at least one. With width 7, 9 shown characters give (9 + 6) / 7 =
    // 2 fields or 14 columns, so 5 blanks are added; an empty text gets 7.
    const int field = std::max(1, (shown + w - 1) / w) * w;
    const QString padding(field - shown, QLatin1Char(' '));
    return alignment == 0 ? padding + text : text + padding;
}

ScrollRankInput CurrentScrollRankInput(qint64 eventKey) {
    return CurrentScrollRankInput(eventKey, WlStatusText(eventKey));
}

ScrollRankInput CurrentScrollRankInput(qint64 eventKey, const QString& status) {
    ScrollRankInput in;
    in.status = status;
    in.now = Now();
    in.description = GetEventValue(eventKey, QStringLiteral("Description"));
    in.teamsT = IsTeamsTEvent(eventKey);
    in.teams = gTeamResults;
    in.handicapped = IsHandicappedEvent(eventKey);
    in.winners = gEventWinners;
    in.pairs = RankedPairsCopy(gPairResults, in.handicapped, in.winners);
    in.scoringMethod = gScoringMethod;
    in.twoDivisions = gTwoDivisions;
    // Two more than the length given, so that names of that length still have two blanks before
    // the score field.
    in.nameWidth = GetMaxNameLength() + 2;
    return in;
}

ScrollPage MakeScrollPage(const ScrollRankInput& in) {
    ScrollPage page;
    QString text = QStringLiteral("'<pre><b><font color=\"red\">") + in.status + kLineEnd +
                   QStringLiteral("</font></b><b><font  color=\"black\">") +
                   QLocale::c().toString(in.now, QStringLiteral("dd-MMM hh:mm")) +
                   QStringLiteral("  ") + EscapeScrollText(in.description) + kLineEnd;
    if (in.teamsT) {
        appendTeams(in, text, page.longestLine);
    } else {
        appendPairs(in, text, page.longestLine);
    }
    page.text = text + QStringLiteral("</font></b></pre>'");
    return page;
}

ScrollPage GetScrollRankString(qint64 eventKey) {
    return MakeScrollPage(CurrentScrollRankInput(eventKey));
}

QString ScrollPagePath(int n) {
    return gClubFolder + QStringLiteral("/scrollScreen%1.htm").arg(n);
}

void DeleteScrollPages() {
    for (int n = 1; n <= kMaxPages; ++n) {
        QFile::remove(ScrollPagePath(n));
    }
}

bool MakeScrollFile(const std::vector<ScrollPage>& pages) {
    const QString templateText = readTemplate();
    if (templateText.isEmpty()) {
        WriteLog(QStringLiteral(" MakeScrollFile failed"),
                 AppError{QStringLiteral("The page template cannot be read."), 0});
        return false;
    }
    // Pages beyond the third are ignored. Fewer pages than last time leave the higher-numbered
    // files as they were, until DeleteScrollPages removes them.
    for (int n = 1; n <= std::min(int(pages.size()), kMaxPages); ++n) {
        // QSaveFile writes beside the target and replaces it at commit, so the browser does not
        // meet half a page; an early return drops the unfinished one.
        QSaveFile file(ScrollPagePath(n));
        if (!file.open(QIODevice::WriteOnly)) {
            WriteLog(QStringLiteral(" MakeScrollFile failed"), AppError{file.errorString(), 0});
            return false;
        }
        file.write(
            fillTemplate(templateText, QLatin1String(kPageColours[n - 1]), pages[size_t(n - 1)])
                .toUtf8());
        // Also fails when the write before it failed, which is why that result needs no test of
        // its own.
        if (!file.commit()) {
            WriteLog(QStringLiteral(" MakeScrollFile failed"), AppError{file.errorString(), 0});
            return false;
        }
    }
    RefreshBrowserPage();
    return true;
}

void MakeScrollingResults(const std::vector<qint64>& eventKeys,
                          const std::map<qint64, ScrollPage>& madeAlready) {
    std::vector<ScrollPage> pages;
    for (qint64 eventKey : eventKeys) {
        if (const auto made = madeAlready.find(eventKey); made != madeAlready.end()) {
            pages.push_back(made->second);
            continue;
        }
        // Recalculating and reading must stay together in one pass: with a loop for each, every
        // page made here would show the ranking of the event calculated last.
        RecalculateWlEvent(eventKey);
        pages.push_back(GetScrollRankString(eventKey));
    }
    if (!pages.empty()) {
        MakeScrollFile(pages);
    }
}
