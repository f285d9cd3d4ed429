// The hand-record file of an event: the PBN file of the evening's deals that its web page and
// uploads draw the hands from, the checks of its scores read leads and makeable contracts in,
// and the table scorers show. The event keeps one, whichever window chose it (the event window,
// the results window's commands, the wireless options), and every user reads it here.
#pragma once

#include <QString>

// Longer paths do not fit the table scorers' files.
inline constexpr int kLongestHandRecordsPath = 255;

struct HandRecordsFile {
    QString path;     // as the event keeps it; empty when it has none
    QString problem;  // why it cannot be read now, for the scorer; empty when it can
    bool IsUsable() const { return !path.isEmpty() && problem.isEmpty(); }
    // The path when the file can be read, else empty.
    QString UsablePath() const { return IsUsable() ? path : QString(); }
};

HandRecordsFile EventHandRecordsFile(qint64 eventKey);

// Keeps the file for the event (empty: none), and for the table scorers when a wireless session
// holds the event. False, with nothing changed, when the path is too long or cannot be stored.
bool StoreEventHandRecordsFile(qint64 eventKey, const QString& path);

// Where the scorer chooses the event's file, for a message about hand records left out.
QString WhereToChooseHandRecordsText();
