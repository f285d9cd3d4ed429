// The settings file the program reads at start and whenever it needs a setting: any bytes in it
// give values or nothing, never a crash or a swollen process.
#include "FuzzSupport.h"

#include "platform/Settings.h"

#include <QFile>
#include <array>
#include <utility>

namespace {
// Settings of each kind the program reads: a path, an address, a number, a flag.
const std::array<std::pair<const char*, const char*>, 5> kReadSettings{{
    {"Application", "DataPath"},
    {"ClubWebService", "Address"},
    {"Analysis", "SecondsPerDeal"},
    {"Network", "NzbFtpPlain"},
    {"Components", "MailProgram"},
}};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzSession();
    // a new name for each input: the settings layer keeps a parsed file while it looks unchanged
    static quint64 inputNumber = 0;
    const QString path =
        WriteFuzzInput(data, size, QStringLiteral("settings-%1.conf").arg(++inputNumber));
    AppSettings::useFileForTesting(path);
    for (const auto& [section, key] : kReadSettings) {
        AppSettings::value(QString::fromLatin1(section), QString::fromLatin1(key)).toString();
    }
    AppSettings::value(QStringLiteral("Analysis"), QStringLiteral("SecondsPerDeal"), 60).toInt();
    AppSettings::value(QStringLiteral("Network"), QStringLiteral("NzbFtpPlain"), false).toBool();
    QFile::remove(path);
    return 0;
}
