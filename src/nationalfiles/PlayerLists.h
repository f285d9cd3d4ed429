// Matching the players of an event with the club's names register, and the three lists of
// players the national body will not be able to match, which the player warnings show.
#pragma once

#include "core/NameReaders.h"
#include "nationalfiles/ResultFileText.h"

#include <QHash>
#include <QString>

struct PlayerLists {
    QString missing;        // not in the register
    QString withoutNumber;  // in the register without a national number
    QString guests;         // marked as guests
};

// The register rows of an event's players: the first row (by surname and first name) of each
// first name and surname, compared as the database compares them (letter case of A-Z ignored).
class PlayerRegister {
public:
    explicit PlayerRegister(const NameList& names);
    const NameRecord* find(const QString& firstname, const QString& surname) const;

private:
    QHash<QString, NameRecord> m_rows;
};

// Adds the player to the lists by its register row; false (only the missing list grows) when it
// has none. guestNumber: a guest without a number counts as a guest, not as a player without one.
bool ListPlayer(const NameRecord* row, PlayerLists& lists, const QString& firstname,
                const QString& surname, bool guestNumber);
// One PLAYER element of the USEBIO files; false, writing nothing, when the player is not in the
// register. With guestNumber a guest without a number is written as 88888888.
bool WriteUsebioPlayer(ResultFileText& file, const PlayerRegister& names, PlayerLists& lists,
                       const QString& firstname, const QString& surname, bool exempt, int indent,
                       bool guestNumber);
