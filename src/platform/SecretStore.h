// The one store of the passwords the program keeps: each is sealed with AES-256-GCM under a
// random key kept owner-only in the user's configuration folder, never beside the data, so a
// copied or backed-up database or settings file gives nothing away.
#pragma once

#include <QString>
#include <optional>

namespace SecretStore {

// The sealed form of a value, with its marker; empty for an empty value. Empty too when no key
// can be made or read (the value is then not kept rather than kept in the clear).
QString seal(const QString& plain);

// The clear value of a stored one. A value without the marker was stored in the clear by an
// earlier version and comes back unchanged; nullopt when a sealed value cannot be opened
// (another user's key, a lost key, a damaged value).
std::optional<QString> open(const QString& stored);

bool isSealed(const QString& stored);

// Where the key lives: "<configuration folder>/Velloscribe/secret.key".
QString keyFilePath();

}  // namespace SecretStore

// A password kept in the settings ("DirectUploadPassword", say), sealed; empty when none is
// stored or it cannot be opened. A clear value left by an earlier version is sealed on reading.
QString ReadSecretSetting(const QString& section, const QString& key);
bool WriteSecretSetting(const QString& section, const QString& key, const QString& value);
