// What the library's windows share while the scorer works in the movement library.
#pragma once

#include <QtGlobal>

// The library movement open in the movement editor; 0 for a new one not yet stored.
inline qint64 gEditMovementKey = 0;
