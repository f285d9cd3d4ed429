/*
 * Encodes page text as Windows-1252 bytes and gives out the version numbers built into the
 * program.
 */
#include "web/PageText.h"

#include "platform/BorderText.h"

QByteArray EncodeHtmlWindows1252(const QString& html) {
    return EncodeWindows1252(html, Unencodable::CharacterReference).bytes;
}

int ProgramVersionMajor() {
    return VS_VERSION_MAJOR;
}
int ProgramVersionMinor() {
    return VS_VERSION_MINOR;
}
int ProgramVersionRevision() {
    return VS_VERSION_PATCH;
}
