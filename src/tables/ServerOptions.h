// What the table server is started with: the control panel names the smartphone scorer file,
// the server's data folder, the lock file it shares with the program, and the address and port
// the phones reach it on.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

struct ServerOptions {
    QString scorerFile;
    QString dataFolder;
    QString lockFile;
    QString address;
    int port = 0;  // 0: any free port (tests), the one taken is written to the address file
};

// "/f:[<file>] --data <folder> --lock <file> --listen <address> --port <n>"; nullopt with the
// reason when anything is missing, repeated or unknown.
std::optional<ServerOptions> ParseServerOptions(const QStringList& arguments, QString& why);
