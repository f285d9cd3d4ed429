// The scorer families' server programs: started on the session's files, restarted on files
// that already hold results, and stopped when this copy started them.
#pragma once

#include <QString>
#include <QStringList>

// The arguments a family's server is started (or restarted) with on the suffix's file.
QStringList WlServerArguments(int family, const QString& suffix, bool restart);
void StartWlServer(const QString& suffix);
void RestartWlServer(const QString& suffix);
// BridgePad's global settings from the program's data folder over BridgePad's own.
void CopyBridgePadGlobalSettings();
// Stops the servers of that name this copy started (a program of the same name started
// elsewhere is left alone): each is asked to end and forced to after 5 s; one still running
// after 10 s is named in a message and false is returned.
bool StopWlProgram(const QString& programName);
