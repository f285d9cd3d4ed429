// Turning a page's text into the bytes of its file: Windows-1252, with every character that code
// page cannot hold written as an HTML character reference, so a name in any script survives.
#pragma once

#include <QByteArray>
#include <QString>

QByteArray EncodeHtmlWindows1252(const QString& html);

// The running program's version as the pages show it: major, minor and revision.
int ProgramVersionMajor();
int ProgramVersionMinor();
int ProgramVersionRevision();
