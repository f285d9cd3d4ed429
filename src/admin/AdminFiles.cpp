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
    std::vector<OutsideFile> texts;
    for (const AdminFile& file : files) {
        QString text;
        for (const QString& line : file.lines) {
            text += line + QStringLiteral("\r\n");
        }
        const bool page = file.name.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive);
        texts.push_back({file.name, text,
                         page            ? Unencodable::CharacterReference
                         : file.readBack ? Unencodable::Utf8WhenNeeded
                                         : Unencodable::NearestLetter});
    }
    const std::vector<QByteArray> bytes = EncodeOutsideFiles(texts);
    QStringList written;
    QStringList problems;
    for (size_t i = 0; i < files.size(); ++i) {
        const AdminFile& file = files[i];
        QString problem;
        if (SaveResultFile(folder + file.name, bytes[i], problem)) {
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
