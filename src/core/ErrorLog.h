// The error reporter and the log writer: the one readable report of a failure, and the one
// timestamped log file that says what happened.
#pragma once

#include "platform/AppError.h"

#include <QString>

// Builds "<name> - the following Error occurred:" CR LF CR LF <description> CR LF
// "Number:<n>", shows it in an OK box unless silent, and returns it.
QString ReportError(const QString& name, const AppError& error, bool silent = false);

// A failure of a service outside the club: the scorer reads what happened and what to do in
// plain words; the routine, the description and the number go to the log alone.
void ReportServiceFailure(const QString& routine, const QString& plainText, const AppError& error);

// Appends a plain entry (" " + message) to the log.
void WriteLog(const QString& message);
// Appends an error entry (": " + the report of the error under the message, CR LF as ",").
void WriteLog(const QString& message, const AppError& error);

// The log file: gDataPath + "/xlogs/velloscribe.txt".
QString LogFilePath();
