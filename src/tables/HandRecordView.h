// A board's hand record as a table sees it after playing the board: the four hands, and the
// double-dummy table and par where the event's hand records have them (the file's own, or the
// program's analysis kept beside the file).
#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

// The board's record from the hand-record file; nullopt with the reason when the file cannot be
// read or has no whole deal of that board.
std::optional<QJsonObject> BoardHandRecord(const QString& handRecordFile, int board, QString& why);

// Whether the player on lead (declarer's left-hand opponent) held the lead card ("KS", "10H";
// "x" for a small card) in the board's deal; nullopt when the hand records cannot tell.
std::optional<bool> LeaderHeld(const QString& handRecordFile, int board, const QString& declarer,
                               const QString& lead);
// The seat's name: "North" for "N".
QString SeatName(const QString& seat);
// The seat on lead against the declarer.
QString LeaderOf(const QString& declarer);
