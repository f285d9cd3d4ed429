/*
 * Turns the server's command line into a ServerOptions, or into nullopt with the reason in why.
 * One pass over the arguments fills the fields in whatever order they come. Only then are they
 * checked together: first that none is missing, then that the address is a numeric IP address
 * naming one interface. The folder and file names are taken as text, without a look at the disk.
 */
#include "tables/ServerOptions.h"

#include <QHostAddress>

namespace {
constexpr int kHighestPort = 65535;

// "/f:[file]" or "/f:"file"" as the control panel writes the scorer file.
QString scorerFileOf(const QString& argument) {
    // Drops the three characters of "/f:", then one pair of brackets or quotes: "/f:[a.db]" gives
    // "a.db". A mismatched pair such as [a.db" stays as it is. The size test keeps a lone quote
    // from counting as both the opening and the closing one.
    QString file = argument.mid(3);
    if (file.size() >= 2 &&
        ((file.startsWith(QLatin1Char('[')) && file.endsWith(QLatin1Char(']'))) ||
         (file.startsWith(QLatin1Char('"')) && file.endsWith(QLatin1Char('"'))))) {
        file = file.mid(1, file.size() - 2);
    }
    return file;
}
}  // namespace

std::optional<ServerOptions> ParseServerOptions(const QStringList& arguments, QString& why) {
    ServerOptions options;
    // Port 0 is a valid choice, so the port's value cannot show whether it was given, as an empty
    // string does for the others.
    bool portSeen = false;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // Once a scorer file is named, a second "/f:" fails this test, matches no option below and
        // is refused as repeated.
        if (argument.startsWith(QLatin1String("/f:")) && options.scorerFile.isEmpty()) {
            options.scorerFile = scorerFileOf(argument);
            continue;
        }
        QString* target = nullptr;
        if (argument == QLatin1String("--data") && options.dataFolder.isEmpty()) {
            target = &options.dataFolder;
        } else if (argument == QLatin1String("--lock") && options.lockFile.isEmpty()) {
            target = &options.lockFile;
        } else if (argument == QLatin1String("--listen") && options.address.isEmpty()) {
            target = &options.address;
        } else if (argument == QLatin1String("--port") && !portSeen) {
            portSeen = true;
            bool number = false;
            // Steps onto the option's value, so the loop does not read it as an argument. Past the
            // end, value() gives an empty string, which is no number.
            options.port = arguments.value(++i).toInt(&number);
            if (!number || options.port < 0 || options.port > kHighestPort) {
                why = QStringLiteral("the port is no number from 0 to 65535");
                return std::nullopt;
            }
            continue;
        } else {
            why = QStringLiteral("unknown or repeated argument: ") + argument;
            return std::nullopt;
        }
        *target = arguments.value(++i);
    }
    if (options.scorerFile.isEmpty() || options.dataFolder.isEmpty() ||
        options.lockFile.isEmpty() || options.address.isEmpty() || !portSeen) {
        why = QStringLiteral(
            "usage: velloscribe-tables /f:[<scorer file>] --data <folder> "
            "--lock <file> --listen <address> --port <port>");
        return std::nullopt;
    }
    const QHostAddress address(options.address);
    if (address.isNull()) {
        why = QStringLiteral("the listening address is no IP address: ") + options.address;
        return std::nullopt;
    }
    // The phones open the one address the control panel shows, and the server answers no other.
    if (address == QHostAddress::AnyIPv4 || address == QHostAddress::AnyIPv6) {
        why = QStringLiteral("the server listens on the club network's own address, not on every "
                             "interface: ") +
              options.address;
        return std::nullopt;
    }
    return options;
}
