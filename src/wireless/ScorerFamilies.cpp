/*
 * Resolves a scorer family's code to its files, its program and its settings. GetScorerFamily
 * holds the fixed table of names; WlFilePath and WlProgramPath join those names to folders, and
 * EnabledWlFamilies turns the club's switches into the list that the callers' loops follow. The
 * settings functions ask AppSettings at each call and keep no copy themselves. Program and data
 * folders pass through withSeparator, because file names are then simply appended to them.
 */
#include "wireless/ScorerFamilies.h"

#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/TableServerProgram.h"
#include "platform/Settings.h"

#include <QDir>
#include <QHostAddress>
#include <QNetworkInterface>

namespace {
const QString kSection = QStringLiteral("Wireless");

// The first address of this computer that another device on the network can reach.
QString networkAddress() {
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (!address.isLoopback() && address.protocol() == QAbstractSocket::IPv4Protocol) {
            return address.toString();
        }
    }
    // Reached when the computer has no IPv4 address but loopback, as without a network; only
    // programs on this computer can then open the server.
    return QStringLiteral("127.0.0.1");
}

// An empty folder stays empty, since a lone "/" would turn the joined name into a path at the
// root. "C:/Scorers" becomes "C:/Scorers/".
QString withSeparator(const QString& folder) {
    return folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ||
                   folder.endsWith(QLatin1Char('\\'))
               ? folder
               : folder + QLatin1Char('/');
}

// Where the scorer programs of the other families install themselves by default; elsewhere the
// folders lie under the data path until the settings name the real ones.
QString defaultProgramFolder(int family) {
#ifdef Q_OS_WIN
    switch (family) {
        case BridgepadDb:
            return QStringLiteral("C:/Program Files/BridgePad/BridgePad/");
        default:
            return QStringLiteral("C:/Program Files/BridgeMate Pro/");
    }
#else
    switch (family) {
        case BridgepadDb:
            return gDataPath + QStringLiteral("/Scorers/BridgePad/");
        default:
            return gDataPath + QStringLiteral("/Scorers/BridgeMate Pro/");
    }
#endif
}

// The default branch is Bridgemate's, here and in defaultProgramFolder: WlProgramFolder answers
// for the smartphone family before it asks either.
QString programSettingKey(int family) {
    switch (family) {
        case BridgepadDb:
            return QStringLiteral("BridgePadFolder");
        default:
            return QStringLiteral("BridgemateFolder");
    }
}
}  // namespace

const ScorerFamily& GetScorerFamily(int code) {
    static const ScorerFamily families[] = {
        {BridgepadDb, QStringLiteral("bridgepaddb"), QStringLiteral("cleanbp.mdb"),
         QStringLiteral("BridgePad.exe")},
        {BridgemateDb, QStringLiteral("bridgematedb"), QStringLiteral("cleanbm.mdb"),
         QStringLiteral("BMPro.exe")},
        {SmartphoneDb, QStringLiteral("nimbalinkdb"), QStringLiteral("cleansp.mdb"),
         TableServerProgramName()},
    };
    // Counts from BridgepadDb, so the rows must stay in the order of the family codes, and the
    // codes must be consecutive. With codes 3, 4 and 5, code 4 gives index 1, Bridgemate; a code
    // outside them, such as the 0 of FirstEnabledWlFamily, gets the smartphone row rather than an
    // error.
    const int index = code - BridgepadDb;
    return families[index >= 0 && index < 3 ? index : 2];
}

std::vector<int> EnabledWlFamilies() {
    std::vector<int> families;
    if (IsBridgePadsEnabled()) {
        families.push_back(BridgepadDb);
    }
    if (IsBridgematesEnabled()) {
        families.push_back(BridgemateDb);
    }
    if (IsSmartphonesEnabled()) {
        families.push_back(SmartphoneDb);
    }
    return families;
}

int FirstEnabledWlFamily() {
    const std::vector<int> families = EnabledWlFamilies();
    return families.empty() ? 0 : families.front();
}

// gWlDatabaseFolder must already end in a separator, as none is added here. The suffix "12.bws"
// gives the name "bridgepaddb12.bws" for BridgePad.
QString WlFilePath(int family, const QString& suffix) {
    return gWlDatabaseFolder + GetScorerFamily(family).stem + suffix;
}

QString WlProgramFolder(int family) {
    if (family == SmartphoneDb) {
        return TableServerFolder();
    }
    return withSeparator(
        AppSettings::value(kSection, programSettingKey(family), defaultProgramFolder(family))
            .toString());
}

QString WlProgramPath(int family) {
    return WlProgramFolder(family) + GetScorerFamily(family).program;
}

QString GetSmartphoneServerFolder() {
    // Under the data path: the server's own folder is the program's, which users cannot write.
    return withSeparator(AppSettings::value(kSection, QStringLiteral("SmartphoneDataFolder"),
                                            gDataPath + QStringLiteral("/Scorers/Nimbalink/xdb/"))
                             .toString());
}

QString SmartphoneServerIniFile() {
    // QDir takes an empty path as the current directory, so without a work folder the fallback
    // stays empty; otherwise StopWlProgram would delete a file of that name wherever the program
    // happens to run.
    const QString work = WorkFolder();
    const QString fallback =
        work.isEmpty() ? QString() : QDir(work).filePath(QStringLiteral("Nimbalink.ini"));
    return AppSettings::value(kSection, QStringLiteral("SmartphoneIniFile"), fallback).toString();
}

QString TableServerAddress() {
    const QString set =
        AppSettings::value(kSection, QStringLiteral("TableServerAddress")).toString().trimmed();
    // Every interface was the old default: the server answers only the address the phones open.
    const QHostAddress address(set);
    // Text that is no IP address, such as a host name, makes a null QHostAddress, which matches
    // neither wildcard, and is returned as it was set.
    return set.isEmpty() || address == QHostAddress::AnyIPv4 || address == QHostAddress::AnyIPv6
               ? networkAddress()
               : set;
}

int TableServerPort() {
    return AppSettings::value(kSection, QStringLiteral("TableServerPort"), 8080).toInt();
}

QString WlDevicePin() {
    return AppSettings::value(kSection, QStringLiteral("DevicePin"), QStringLiteral("8163"))
        .toString();
}

QString BridgePadSwitchKey() {
    return AppSettings::value(kSection, QStringLiteral("BridgePadSwitchKey"),
                              QStringLiteral("vidovidezud"))
        .toString();
}
