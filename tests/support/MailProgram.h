// Stand-in mail programs for the tests: shell scripts the program starts in place of the
// desktop's own.
#pragma once

#include <QByteArray>
#include <QString>

// Writes the script to the path, makes it executable and makes it the mail program.
void UseMailProgram(const QString& path, const QByteArray& script);
