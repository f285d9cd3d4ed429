// The direct upload of one event's results file (and its deal file) to one club's results site,
// as a form posted over HTTPS with the club's upload password, and the site's answer told to
// the scorer.
#pragma once

#include "core/StepOutcome.h"

#include <QString>

// The ten form fields in the order the site reads them, each percent-encoded byte by byte.
QString DirectUploadForm(const QString& scorer, const QString& password, const QString& description,
                         const QString& date, const QString& resultsName, const QByteArray& results,
                         const QString& dealName, const QByteArray& deals,
                         const QString& bwebEventId);

// Posts the files (folder ends with a separator; dealFile is empty when there is none) and
// judges the site's answer: done only when it says they were uploaded. Asking, a missing
// password is asked for and every outcome is shown, a success with the offer of the site;
// otherwise nothing is asked or shown and a missing setting is named.
StepOutcome DirectWebsiteUpload(const QString& folder, const QString& resultsFile,
                                const QString& dealFile, bool asking = true);
