// The club a fuzz target's reader works in: the program's own databases made once in the
// session's folder, with one club chosen, as the program has them when the scorer imports.
#pragma once

#include "core/TransferFile.h"

#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

void StartFuzzClub();

// Opens the transfer file on the work slot as the import window does; the keys of the items it
// carries, or nullopt when it is refused (and then the refusal has said why).
std::optional<std::vector<qint64>> OpenReceivedTransferFile(const QString& path,
                                                            const TransferFileRules& rules);
