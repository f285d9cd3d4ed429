// The four tab-separated files of a simultaneous-pairs heat for its organiser ("Ecats"): the
// pairs (p.txt), every score (r.txt), the club and event (c.txt) and the end marker (e.txt),
// made from the last results calculation of the current pairs event. A multi-section event numbers
// each section's pairs into a range of its own, so numbers stay unique in all four files.
#pragma once

#include "core/PairLoader.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The club details the window collects, as its boxes hold them.
struct EcatsClubDetails {
    QString clubName;
    QString country;
    QString contactName;
    QString phone;
    QString email;
    QString session;
};

// What is added to the pair numbers of each section, element 0 for section 1.
struct EcatsOffsets {
    std::vector<int> ns;
    std::vector<int> ew;
};

// How far the east-west numbers of a two-winner event are raised to follow the north-south
// ones: the tables (and a rover) when east-west numbering starts again, else 0.
int GetEWOffset(qint64 eventKey);
// The highest pair number of the event, east-west ones raised by ewOffset; at least 1.
int GetHighestPairNo(qint64 eventKey, int ewOffset);
// The section (from 1) of a pair or traveller line of that event; 1 for a single event, 0 when
// the event is no section of the current multi-section.
int GetPairOffset(qint64 eventKey);
EcatsOffsets GetEcatsOffsets();

struct EcatsFileSet {
    QByteArray p, r, c, e;  // each whole, in Windows-1252 with CR LF line ends
};

// The four files; nullopt with the message to show when a player is missing from the names
// register.
std::optional<EcatsFileSet> MakeEcatsFileSet(const EcatsClubDetails& club, QString& missingName);

// The four files' names in the order of EcatsFileSet, the end marker last (EcatsFileSave.cpp).
const QStringList& EcatsFileNames();

// Writes the four files into folder as one set (EcatsFileSave.cpp). False with the reason.
bool SaveEcatsFiles(const QString& folder, const EcatsFileSet& files, QString& problem);
