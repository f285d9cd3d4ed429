// A count with its noun in the right number, for the messages that say how many.
#pragma once

#include <QString>

// "1 line", "3 lines".
QString CountOf(qsizetype count, const QString& singular, const QString& plural);
