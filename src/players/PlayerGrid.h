// The grid of the pairs and teams window: its columns and row codes, its shape for pairs,
// teams and results-only events, and filling it from the stored pairs or teams. The loaders
// work on any Grid, so they are tested and timed without the window.
#pragma once

#include "core/PairLoader.h"
#include "core/TeamReaders.h"

#include <QColor>
#include <QString>

class Grid;

namespace PlayerCol {
enum : int {
    Table = 0,
    Number = 1,  // pair or team number, on its first row
    Seat = 2,    // "N", "S", "E" or "W"
    Player = 3,  // the nickname: the entry column
    FullName = 4,
    First = 5,
    Sur = 6,
    Score = 7,   // results-only events
    Mpt = 8,     // results-only events
    Exempt = 9,  // grading-scheme exemption flag "0" or "1"
    Status = 10,
    Count = 11,
};
}

// Row status codes.
inline const QString kRowLoaded = QStringLiteral("0");
inline const QString kRowChanged = QStringLiteral("1");
inline const QString kRowNew = QStringLiteral("I");
inline const QString kRowLocked = QStringLiteral("U");

inline const QColor kWindowGreen(152, 251, 152);
inline const QColor kHeadingBlue(191, 255, 255);
inline const QColor kExemptMagenta(255, 0, 255);

// What the grid routines read of the event being shown.
struct PlayersContext {
    qint64 eventKey = 0;    // 0 in the multi-section view
    qint64 sectionKey = 0;  // above 0 in the multi-section view
    QString winners;        // "One" or "Two"
    bool pairs = true;
    bool resultsOnly = false;
    QString kind;           // Event_qual
    int scoring = 0;        // tblEvent.Scoring
    QString ovimps;         // tblEvent.Event_ovimps
    bool abfClub = false;   // masterpoints held in hundredths

    bool multiSection() const { return sectionKey > 0; }
};

// Reads the context of the current event or multi-section.
PlayersContext ReadPlayersContext(qint64 eventKey, qint64 sectionKey);

// Shape, headings and widths; gridTwips is the grid's width in twips. Returns diVarWidth.
int InitPlayers(Grid& grid, const PlayersContext& ctx, int gridTwips);
// The Player and Full Name columns from the width of the grid.
void SetNameColumnWidths(Grid& grid, int gridTwips, int varWidth, double fullNameShare);

// The row colours of Part of the layout: beige and pale blue, pink and pale green for the
// East-West rows of a two-winner results-only event.
QColor SetPaleBlue(const PlayersContext& ctx, const QString& seat);
QColor SetBeige(const PlayersContext& ctx, const QString& seat);

// Fills the grid; true when any loaded player is exempt from the grading scheme (the NGS Omit
// button turns magenta). The current cell ends on row 1 in the entry column.
bool LoadPairGrid(Grid& grid, const PlayersContext& ctx);
bool LoadTeamGrid(Grid& grid, const PlayersContext& ctx);

// Score texts of results-only events.
QString FormatPairScore(int scoring, const PairRecord& pair);
QString FormatTeamScore(const QString& ovimps, const TeamRecord& team);
// Masterpoints as every window, list and file shows them: hundredths as points with two
// decimals for "ABF" clubs (".12", "1.25"), whole points for every other club.
QString FormatMasterPoints(bool abfClub, int masterPoints);
// The typed score as a number: empty gives 0, reading stops at the first stray character.
float ParseScore(const QString& text);
