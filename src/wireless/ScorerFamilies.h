// The three families of table scorers, their files and programs, and the installation settings
// that say where their programs and the smartphone server's data live.
#pragma once

#include "platform/Db.h"

#include <QString>
#include <vector>

struct ScorerFamily {
    int code;      // also the connection slot of the family's file
    QString stem;  // file name before the session number
    QString templateName;
    QString program;  // the server program's file name, as the process list shows it
};

const ScorerFamily& GetScorerFamily(int code);
// The enabled families of the current club, in the order 3, 4, 5.
std::vector<int> EnabledWlFamilies();
// The family that answers for the whole session: the first enabled one; 0 when none is.
int FirstEnabledWlFamily();

// folder + stem + suffix of the family's scorer file.
QString WlFilePath(int family, const QString& suffix);

// --- installation settings (section "Wireless")
// The folder a family's server program is installed in, with its closing separator.
QString WlProgramFolder(int family);
QString WlProgramPath(int family);
// The smartphone server's data folder (lock file, player-name database), closing separator.
QString GetSmartphoneServerFolder();
// The smartphone server's own settings file, deleted whenever that server is stopped; empty
// when there is no work folder to hold it.
QString SmartphoneServerIniFile();
// The address and port the table server listens on for the phones (this computer's address on
// the club's network and port 8080 unless set).
QString TableServerAddress();
int TableServerPort();
// The PIN that new Bridgemate sections receive.
QString WlDevicePin();
// The key at the end of BridgePad's command-line switches.
QString BridgePadSwitchKey();
