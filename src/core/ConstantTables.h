// The fixed tables that scoring, results, printing and the national-body code share: the game's
// own (game/GameTables.h), countries with their national bodies and the front pictures. Built
// once at start-up and read-only afterwards.
#pragma once

#include "game/GameTables.h"

#include <QString>
#include <QStringList>

inline QStringList gCountryNames;                 // by Club_country
inline QStringList gUnionCodes;                   // by Club_country
inline QStringList gFrontPictures;                // by tblClub.Front_picture

// Builds the tables above and the masterpoint tables, then sets the shared flags; the data path
// and its folders are the start-up's. A failure is reported as "InitGlobalData failed"; the
// tables built so far stay.
void InitGlobalData();
void BuildConstantTables();

// The current club's national body code ("EBU", ...) from its Club_country; empty for key < 1.
QString GetClubUnion(qint64 clubKey);
// The current club's national body club number as text: as stored for "ABF", "NZB" and "SBU",
// otherwise left-padded with zeros to width. A longer number is kept whole.
QString GetClubUnionIdPadded(int width);
// The text with every "EBU" (case as written) replaced by the club's body code.
QString ReplaceUnionName(qint64 clubKey, const QString& text);
