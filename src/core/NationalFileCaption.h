// The name the results window gives the national body's result file, which the messages that
// send the scorer to it use too.
#pragma once

#include <QString>

// "XML File" until the club's number is set, then "NZB File", "ABF Award File" or "P2P File"
// by the body.
QString NationalFileCaption(const QString& body, bool hasClubNumber);
