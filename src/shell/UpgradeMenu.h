// The Upgrade menu: the latest versions and release notes of the program and of the Nimbalink
// server package, and the download and start of their installers. Everything is fetched over
// HTTPS with certificate checks from the download server named by a setting.
#pragma once

#include <QString>

// The running program's version, such as "4.0.8".
QString RunningVersion();
// The installer file name of a version: "VelloscribeInstall408.exe" for "4.0.8".
QString InstallerName(const QString& prefix, const QString& version);
// The release-notes address's time stamp: milliseconds since 1970 of the program's clock.
QString ReleaseNotesTimeStamp();

void ReleaseNotesCommand();
void UpgradeProgramCommand();
void NimbalinkEnhancementsCommand();
void UpgradeNimbalinkCommand();
