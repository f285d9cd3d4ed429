// The club's stored passwords and credentials: kept sealed in the club row through the secret
// store, so a copied or backed-up score database gives none of them away.
#pragma once

#include <QString>

// A protected column of the current club's row. A value stored in the clear by an earlier
// version is read and sealed again; one that cannot be opened counts as absent (and is asked
// for again), logged without its value.
QString ReadProtectedClubValue(const QString& column);
void StoreProtectedClubValue(const QString& column, const QString& value);
