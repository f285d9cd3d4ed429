// Checks by readers nobody here wrote: xmllint against the DTDs the tests keep.
#pragma once

#include <QString>

// The folder of the DTDs and golden files.
QString NationalFilesData(const QString& name);
// xmllint --nonet --dtdvalid: empty when the file is valid, else what xmllint said.
QString XmlValidationErrors(const QString& path, const QString& dtdName);
// The text of the element (entities resolved) as xmllint's XPath reads it from the file.
QString XmlXPathText(const QString& path, const QString& xpath);
