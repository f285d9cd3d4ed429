// The director's code as the table server checks it. The program keeps the code itself sealed
// in its secret store; the server gets only a salted, slow digest of it in a file of its data
// folder, so neither that folder nor the server's log gives the code away.
#pragma once

#include <QString>

// The digest's file in the server's data folder.
QString DirectorCodeFile(const QString& dataFolder);
// Writes the digest of the code (owner-only, whole or not at all); an empty code removes it, so
// that no director's function is open.
bool WriteDirectorCode(const QString& dataFolder, const QString& code);
// Whether a code is set and the given one is it.
bool DirectorCodeMatches(const QString& dataFolder, const QString& given);
