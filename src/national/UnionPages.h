// The national bodies' member and upload pages, opened in the browser with the club's number on
// the clipboard for the page's login box, and the English body's club names by number.
#pragma once

#include <QString>

// Puts the club's national number on the clipboard, asks the question (Yes/No) and opens the
// body's page. False when the user answered No, or (before the question) the page's host is
// not set, which is said; true when the page was opened or the body has none ("Not available").
// saved, the words about the files just saved and where, comes first in either message.
bool OpenUnionUploadPage(const QString& question, const QString& saved = {});

// The address of the body's page, over HTTPS on the host of its setting; empty when the body
// has no page or no host is set.
QString UnionPageUrl(const QString& bodyCode);

// The name of an English club by its number, from "ebuclubs.csv" in the reference folder;
// "Unknown Club" when it is not there (or the list is missing), "Ecats" for 453265.
QString GetEbuClubName(qint64 clubNumber);

// The names window's "EBU Login" button: true when the page was opened.
bool OpenMemberLogin();
