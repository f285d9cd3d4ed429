// The grid of the pairs and teams window: its columns, row codes and colours, the event's
// context it is shaped by, and the score and masterpoint texts every list shows.
#pragma once

#include "core/PairLoader.h"
#include "core/TeamReaders.h"

#include <QColor>
#include <QString>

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

// The row colours: beige and pale blue, pink and pale green for the
// East-West rows of a two-winner results-only event.
QColor SetPaleBlue(const PlayersContext& ctx, const QString& seat);
QColor SetBeige(const PlayersContext& ctx, const QString& seat);

// Score texts of results-only events.
QString FormatPairScore(int scoring, const PairRecord& pair);
QString FormatTeamScore(const QString& ovimps, const TeamRecord& team);
// Masterpoints as every window, list and file shows them: hundredths as points with two
// decimals for "ABF" clubs (".12", "1.25"), whole points for every other club.
QString FormatMasterPoints(bool abfClub, int masterPoints);
// The typed score as a number: empty gives 0, reading stops at the first stray character.
float ParseScore(const QString& text);
