// The scrolling result pages for the room's screen: the running ranking of up to three sections,
// each written into its own page made from the program's page template, which shows and rolls
// the text. The text travels inside the page as one script string.
#pragma once

#include "core/PairLoader.h"
#include "core/TeamReaders.h"

#include <QDateTime>
#include <QString>
#include <map>
#include <vector>

struct ScrollPage {
    QString text;         // the script string, quotes included
    int longestLine = 0;  // the longest ranking line, as the template sizes its type
};

// What one page shows: the ranking of the last calculation and the event's state.
struct ScrollRankInput {
    QString status;  // "Finished" or "<n> score(s) missing"
    QDateTime now;
    QString description;
    bool teamsT = false;
    TeamList teams;
    PairList pairs;  // in ranking order
    int scoringMethod = 0;
    bool handicapped = false;
    QString winners;
    int twoDivisions = 0;
    int nameWidth = 0;  // the names field's width
};

ScrollRankInput CurrentScrollRankInput(qint64 eventKey);
// The same with the event's status as the caller has just read it.
ScrollRankInput CurrentScrollRankInput(qint64 eventKey, const QString& status);
ScrollPage MakeScrollPage(const ScrollRankInput& in);
// The page of the event's last calculation.
ScrollPage GetScrollRankString(qint64 eventKey);

// A name or title made safe inside the page: HTML's special characters as entities, then the
// backslash and apostrophe escaped for the script string; line breaks become blanks.
QString EscapeScrollText(const QString& text);
// The text in a field of the width (0 counts as 1), widened to the next multiple of the width
// when longer; alignment 0 pads on the left, 1 on the right. Escapes count as the one character
// they show, so columns stay aligned on the screen.
QString PadScrollField(const QString& text, int width, int alignment);

// The club folder's scrollScreen<n>.htm.
QString ScrollPagePath(int n);
void DeleteScrollPages();
// Writes the pages (three at most), each whole, from the template; false after a logged failure
// (pages already written stay).
bool MakeScrollFile(const std::vector<ScrollPage>& pages);
// Recalculates each event (the page is made whatever the outcome) and writes its page, in order.
// An event whose page is given, made from a calculation of its present scores, is not
// recalculated again.
void MakeScrollingResults(const std::vector<qint64>& eventKeys,
                          const std::map<qint64, ScrollPage>& madeAlready = {});
