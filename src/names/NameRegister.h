// The register's own rules: the checks a name must pass before it is stored, storing a name,
// removing a club's names, and carrying a changed name into every event of the club.
#pragma once

#include "core/NameReaders.h"

#include <QString>
#include <functional>
#include <optional>

// What the name checks ask of the register: the key of a name equal to the one given (first
// name, surname and nickname, ignoring case), and the holder of a player number; nullopt for none.
struct NameHolder {
    qint64 namesKey = 0;
    QString firstname;
    QString surname;
};
struct NameLookup {
    std::function<std::optional<qint64>(const QString& firstname, const QString& surname,
                                        const QString& nickname)>
        sameName;
    std::function<std::optional<NameHolder>(int playerNumber)> numberHolder;
};
// The lookup of the current club's stored register.
NameLookup StoredNameLookup();

// Both names given; otherwise "Name entry is blank" is shown and false.
bool AreNamesGiven(const QString& firstname, const QString& surname);

// The checks of a name about to be stored under namesKey (0 for a new one). An empty nickname
// becomes the first name. Each refusal is shown; duplicateName tells a duplicate apart.
bool IsNameValid(qint64 namesKey, const QString& firstname, const QString& surname,
                 QString& nickname, int playerNumber, bool& duplicateName,
                 const NameLookup& lookup = StoredNameLookup());

// The national member number checks of the name dialog, by the club's body.
bool IsValidNBUNo(const QString& memberNumber, const QString& surname);
bool IsValidCBAINo(const QString& memberNumber, const QString& surname);

// Inserts the record as a new name of the current club; its new key, or 0 when it failed.
qint64 InsertName(const NameRecord& name);

// Every name of the club; false when the statement failed.
bool DeleteClubNames(qint64 clubKey);

// Gives every player of the current club's pairs and teams lists whose first name and surname
// equal the old ones (ignoring case and surrounding blanks) the new names, in one transaction:
// either every list is renamed or none. Nicknames stay. False when it failed.
bool RenamePlayerAcrossEvents(const QString& oldFirst, const QString& oldSur,
                              const QString& newFirst, const QString& newSur);
