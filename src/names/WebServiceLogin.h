// The club's login to the club web-site service: its club code and password, taken from the
// club row and asked for (and stored) when blank.
#pragma once

#include <QString>

// Fills the club code and the password; a blank one is asked for ("Enter <prompt>:" under its
// title; the password in a masked box) and a typed one stored in the club row. False when a
// needed value stays blank. skipPassword leaves the password alone.
bool GetWebServiceLogin(QString& clubCode, QString& password, const QString& codePrompt,
                        const QString& codeTitle, const QString& passwordPrompt,
                        const QString& passwordTitle, bool skipPassword);
