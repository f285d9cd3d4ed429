// The special club results site: the JSON results file, the GIB hand file of the boards' deals,
// and the command that makes both and hands them to the site's upload.
#pragma once

#include "core/StepOutcome.h"
#include "web/PbnReader.h"

#include <QString>
#include <functional>

// The four characters per strain (East, North, West, South, strains NT S H D C) of the hand
// file's makeable tricks, East-West counted as the tricks North-South take; "1" shows as "-".
QString GibMakeableTricks(const QString& ddTricks);
// The hand file's two lines per deal numbered 1 to 998 (hands West first); a board whose deal
// was refused is left out, and a double-dummy table short of any figure is left off its deal.
QString WriteGibFile(const DealList& deals);

// The results window's "To Website": runs once the site's upload is registered.
void NewWebsiteUpload();
// The same as a step of finishing a session, asking nothing: the deals are the event's hand
// records. Skipped when the club has no results site of its own.
StepOutcome NewWebsiteUploadStep();
// Fills the site's upload and so enables "To Website" and the step.
void RegisterDirectWebsiteUpload(
    const std::function<StepOutcome(const QString& folder, const QString& jsonFile,
                                    const QString& gibFile, bool asking)>& upload);
