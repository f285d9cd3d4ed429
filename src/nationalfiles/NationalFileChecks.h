// The checks every national file writer makes before it writes, with their messages.
#pragma once

#include "nationalfiles/ResultFileInput.h"

#include <QString>

// False after "This event is not closed. Some data are still missing. <kind> will not be made."
// when the event changed since its results were calculated.
bool IsEventClosedForFile(const ResultEvent& event, const QString& fileKind);
// False after telling the user when the file's name could not be built.
bool IsResultFileNamed(const QString& fileName);
