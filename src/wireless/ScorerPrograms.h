// The scorer families' server programs: started on the session's files, restarted on files
// that already hold results, and stopped by their process name.
#pragma once

#include <QString>
#include <QStringList>

// The arguments a family's server is started (or restarted) with on the suffix's file.
QStringList WlServerArguments(int family, const QString& suffix, bool restart);
void StartWlServer(const QString& suffix);
void RestartWlServer(const QString& suffix);
// BridgePad's global settings from the program's data folder over BridgePad's own.
void CopyBridgePadGlobalSettings();
// Ends every process of that name and waits, 10 s at most, until none is left; a program still
// running then is named in a message and false is returned.
bool StopWlProgram(const QString& programName);
