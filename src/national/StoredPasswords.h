// The club's stored passwords and credentials for the national bodies: kept sealed in the club
// row through the secret store, never logged or shown, and the member-area password asked for
// the first time a request needs it.
#pragma once

#include <QString>

class QWidget;

// The text that GetEBUPwd last returned; in memory only.
inline QString gEbuPassword;

// A protected column of the current club's row. A value stored in the clear by an earlier
// version is read and sealed again; one that cannot be opened counts as absent (and is asked
// for again), logged without its value.
QString ReadProtectedClubValue(const QString& column);
void StoreProtectedClubValue(const QString& column, const QString& value);

// The member-area password of the current club, asked for (and stored) when none is stored;
// empty when the club has no national number or nothing was typed. clubNumber receives the
// club's number as the member service takes it in every case.
QString GetEBUPwd(QWidget* owner, QString& clubNumber);
