// The names of the national result files and the text escapes every writer shares.
#pragma once

#include "nationalfiles/ResultFileInput.h"

#include <QString>

// The file name (no folder) of the event's national result file by the club's body; empty when
// it cannot be built (the Scottish event-type list missing, or the charge rate outside it).
QString ResultFileName(const ResultClub& club, const ResultEvent& event);
// "green", "blue", "red", "gold" or empty by the Australian masterpoint scale.
QString GetAbfMpColour(int mpScale);
// "&" and the double quote as entities, every comma as a blank: for the description in comma
// separated lines and mail subjects.
QString EscapeXmlText(const QString& text);
// Any text as XML character data or attribute value: & < > and the double quote as entities.
QString XmlText(const QString& text);
// The same escapes, appended to out.
void AppendXmlText(QString& out, QStringView text);
// The event description in the XML files: the comma rule of EscapeXmlText, then XmlText.
QString XmlDescription(const QString& text);
// A stored number or code that becomes part of a file name: "/" becomes "-", and backslashes,
// colons and leading dots, which could lead the name out of its folder, are dropped.
QString SafeFileNamePart(const QString& text);
