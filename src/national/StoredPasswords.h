// The club's stored passwords and credentials for the national bodies: kept sealed in the club
// row through the secret store, never logged or shown, and the member-area password asked for
// the first time a request needs it.
#pragma once

#include "core/ProtectedClubValue.h"

#include <QString>

class QWidget;

// The text that GetEBUPwd last returned; in memory only.
inline QString gEbuPassword;

// The member-area password of the current club, asked for (and stored) when none is stored;
// empty when the club has no national number or nothing was typed. clubNumber receives the
// club's number as the member service takes it in every case.
QString GetEBUPwd(QWidget* owner, QString& clubNumber);
