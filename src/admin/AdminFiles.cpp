/*
 * Puts a job's files on disk as one set. SaveAdminFiles joins each file's lines, chooses how
 * letters outside the code page are written, encodes all files together, and leaves the writing,
 * the removal of earlier files and the event marks to SaveFileSet.
 */
#include "admin/AdminFiles.h"

#include "core/AppContext.h"
#include "core/FileSet.h"
#include "core/Files.h"
#include "nationalfiles/ResultFileText.h"
#include "platform/Messages.h"

#include <QDir>

// The trailing separator lets a file name be appended directly.
QString ClubSubfolder(const QString& name) {
    return gClubFolder + QLatin1Char('/') + name + QLatin1Char('/');
}

bool SaveAdminFiles(const QString& folder, const std::vector<AdminFile>& files,
                    const QStringList& dropped, const EventMarks& marks) {
    QDir().mkpath(folder);
    std::vector<OutsideFile> texts;
    for (const AdminFile& file : files) {
        QString text;
        for (const QString& line : file.lines) {
            text += line + QStringLiteral("\r\n");
        }
        const bool page = file.name.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive);
        // A page name decides first; readBack counts only for files not ending in .htm.
        texts.push_back({file.name, text,
                         page            ? Unencodable::CharacterReference
                         : file.readBack ? Unencodable::Utf8WhenNeeded
                                         : Unencodable::NearestLetter});
    }
    const std::vector<QByteArray> bytes = EncodeOutsideFiles(texts);
    std::vector<SetFile> set;
    // The encoded texts are matched with their names by position, so texts must keep the order of
    // files.
    for (size_t i = 0; i < files.size(); ++i) {
        set.push_back({files[i].name, bytes[i]});
    }
    // Only handed over here: SaveFileSet decides when the removal runs.
    const auto dropEarlier = [&folder, &dropped](QString& why) {
        return RemoveEarlierFiles(folder, dropped, why);
    };
    QString problem;
    if (!SaveFileSet(folder, set, dropEarlier, problem, marks)) {
        MsgBox(QStringLiteral("The following file(s) could not be written in ") + folder +
                   QStringLiteral("\r\n\r\n") + problem,
               MsgStyle::OkOnly | MsgStyle::Exclamation);
        return false;
    }
    return true;
}
