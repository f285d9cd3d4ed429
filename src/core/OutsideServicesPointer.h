// The words every message about a missing or wrong address of an outside service ends with: they
// send the scorer to the window where it is set, not to a settings key.
#pragma once

#include <QString>

inline const QString kSetInOutsideServices =
    QStringLiteral("Please set it in Outside Services on the Club Admin screen.");
