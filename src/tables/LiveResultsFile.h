// The results of the session as the program last computed them, handed to the table server for
// the room's screen and the players' pages. Only the program scores: the server shows these
// figures and never works one out. The program writes the file whole (or not at all) into the
// server's data folder after each poll that scored something; the server reads it as it would
// any file from outside, bounded, and a file it cannot read is "not yet available".
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <optional>
#include <vector>

struct LiveRankLine {
    int position = 0;
    bool tie = false;
    int pair = 0;
    QString direction;  // "N/S" or "E/W" where the pairs are ranked by direction
    QString names;
    QString score;  // as the scrolling pages show it: a percentage, or IMPs
};

struct LiveLine {
    int round = 0;
    int ns = 0;
    int ew = 0;
    QString contract;  // as the traveller holds it
    QString declarer;
    int tricks = 0;
    QString lead;
    QString nsScore;  // the scores and points as the traveller shows them
    QString ewScore;
    QString nsPoints;
    QString ewPoints;
};

struct LiveBoard {
    int board = 0;
    std::vector<LiveLine> lines;  // only lines with a result
};

struct LiveSection {
    int section = 0;  // the section's ID in the scorer file
    QString letter;
    QString description;
    QString status;        // "Finished" or "<n> score(s) missing"
    QString scoreHeading;  // what the ranking's score is: "%" or "IMPs"
    QString pointsName;    // what a board earns: "MPs" or "IMPs"
    bool rankingShown = false;
    QString resultsPage;                // where the program writes the event's results web page
    std::vector<LiveRankLine> ranking;  // in ranking order
    std::vector<LiveBoard> boards;
};

struct LiveResults {
    bool finished = false;
    std::vector<LiveSection> sections;
};

QString LiveResultsFile(const QString& dataFolder);
// A traveller line as the file holds it and the pages show it.
QJsonObject LiveLineJson(const LiveLine& line);
QByteArray LiveResultsText(const LiveResults& results);
// Writes the results unless the file already holds them; false when they cannot be written.
bool WriteLiveResults(const QString& dataFolder, const LiveResults& results);
// The results the text holds: nullopt for text that is too large or not results; anything out
// of its bounds is passed over, and every text comes on one line and cut short.
std::optional<LiveResults> ParseLiveResults(const QByteArray& text);
// The results web page at the path the results name: nothing unless it is an existing ".htm" file
// of a size a page has.
QByteArray ReadResultsPage(const QString& path);
// The file's bytes, nothing when it is missing or too large to be results.
QByteArray ReadLiveResultsText(const QString& dataFolder);
