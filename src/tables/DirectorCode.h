// The director's code as the table server checks it. The program keeps the code itself sealed
// in its secret store; the server gets only a salted, slow digest of it in a file of its data
// folder, so neither that folder nor the server's log gives the code away.
#pragma once

#include <QString>

// The shortest code the program takes, and how many different characters it needs: with the
// guesses the server allows in an evening, a code like this is not found.
inline constexpr int kShortestDirectorCode = 10;
inline constexpr int kFewestDirectorCodeCharacters = 6;

// The digest's file in the server's data folder.
QString DirectorCodeFile(const QString& dataFolder);
// Writes the digest of the code (owner-only, whole or not at all); an empty code removes it, so
// that no director's function is open.
bool WriteDirectorCode(const QString& dataFolder, const QString& code);
// Whether a code is set and the given one is it. The slow digest is worked out once for the
// right code; the director's later requests are checked against a keyed hash kept in memory.
bool DirectorCodeMatches(const QString& dataFolder, const QString& given);
// Whether a code is long and varied enough to withstand an evening's guessing.
bool DirectorCodeIsStrong(const QString& code);
// A code the program offers: as strong as the guessing allows, easy to read off the panel.
QString MakeDirectorCode();
