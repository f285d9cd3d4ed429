/*
 * Lets the user pick a deal file and rewrites its line ends before returning the path; cancelling
 * changes nothing.
 */
#include "events/HandRecordsFileChoice.h"

#include "core/FileChoosers.h"
#include "core/Files.h"

QString AskHandRecordsFile() {
    const QString path =
        SelectOpenFile(QStringLiteral("Select the Deal File"), QStringLiteral("/hands/*.pbn"),
                       QStringLiteral("Deal Files (*.pbn)|*.pbn"));
    if (!path.isEmpty()) {
        NormaliseLineEnds(path);
    }
    return path;
}
