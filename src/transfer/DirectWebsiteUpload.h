// The direct upload of one event's results file (and its deal file) to one club's results site,
// as a form posted over HTTPS with the club's upload password, and the site's answer told to
// the scorer.
#pragma once

#include <QString>

// The ten form fields in the order the site reads them, each percent-encoded byte by byte.
QString DirectUploadForm(const QString& scorer, const QString& password, const QString& description,
                         const QString& date, const QString& resultsName, const QByteArray& results,
                         const QString& dealName, const QByteArray& deals,
                         const QString& bwebEventId);

// folder ends with a separator; dealFile is empty when there is none.
void DirectWebsiteUpload(const QString& folder, const QString& resultsFile,
                         const QString& dealFile);
