#include "admin/AdminFiles.h"

#include "core/AppContext.h"
#include "core/Files.h"
#include "nationalfiles/ResultFileText.h"
#include "platform/Ui.h"

#include <QDir>

QString ClubSubfolder(const QString& name) {
    return gClubFolder + QLatin1Char('/') + name + QLatin1Char('/');
}

QStringList SaveAdminFiles(const QString& folder, const std::vector<AdminFile>& files) {
    QDir().mkpath(folder);
    QStringList written;
    QStringList problems;
    for (const AdminFile& file : files) {
        QString text;
        for (const QString& line : file.lines) {
            text += line + QStringLiteral("\r\n");
        }
        QString problem;
        if (SaveResultFile(folder + file.name, EncodeWindows1252(text), problem)) {
            written << file.name;
        } else {
            problems << file.name + QStringLiteral(": ") + problem;
        }
    }
    if (!problems.isEmpty()) {
        MsgBox(QStringLiteral("The following file(s) could not be written in ") + folder +
                   QStringLiteral("\r\n\r\n") + problems.join(QStringLiteral("\r\n")),
               MsgStyle::OkOnly | MsgStyle::Exclamation);
    }
    return written;
}

QString CsvField(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'))) {
        return text;
    }
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString CsvLine(const QStringList& fields) {
    QStringList out;
    for (const QString& field : fields) {
        out << CsvField(field);
    }
    return out.join(QLatin1Char(','));
}
