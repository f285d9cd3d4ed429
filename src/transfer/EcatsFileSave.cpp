// The four simultaneous-pairs files replace the earlier four as one set. The organiser takes a
// folder holding the end marker as complete, so the marker goes first and comes back last: a
// making stopped at any moment (a failure, a kill, a power cut) leaves either the earlier set
// whole or no end marker, never a set that looks complete but mixes two makings.
#include "transfer/EcatsFiles.h"

#include <QFile>
#include <QStringList>
#include <filesystem>

namespace {

const QString kEndMarker = QStringLiteral("e.txt");
// The end marker last: it is put in place only once the others are.
const QStringList kFileNames{QStringLiteral("p.txt"), QStringLiteral("r.txt"),
                             QStringLiteral("c.txt"), kEndMarker};

}  // namespace

const QStringList& EcatsFileNames() {
    return kFileNames;
}

namespace {

QString aside(const QString& folder, const QString& name) {
    return folder + name + QStringLiteral(".new");
}

// A making that was stopped may have left its files aside; they belong to no set.
void removeAsideFiles(const QString& folder) {
    for (const QString& name : kFileNames) {
        QFile::remove(aside(folder, name));
    }
}

bool writeAside(const QString& folder, const QString& name, const QByteArray& bytes,
                QString& problem) {
    QFile file(aside(folder, name));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
        file.write(bytes) == bytes.size() && file.flush()) {
        return true;
    }
    problem = file.fileName() + QStringLiteral(": ") + file.errorString();
    return false;
}

// A rename over the target replaces it in one step.
bool putInPlace(const QString& folder, const QString& name, QString& problem) {
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(aside(folder, name)).constData(),
                            QFile::encodeName(folder + name).constData(), error);
    if (error) {
        problem = folder + name + QStringLiteral(": ") + QString::fromStdString(error.message());
        return false;
    }
    return true;
}

bool removeEndMarker(const QString& folder, QString& problem) {
    QFile marker(folder + kEndMarker);
    if (!marker.exists() || marker.remove()) {
        return true;
    }
    problem = marker.fileName() + QStringLiteral(": ") + marker.errorString();
    return false;
}

}  // namespace

bool SaveEcatsFiles(const QString& folder, const EcatsFileSet& files, QString& problem) {
    removeAsideFiles(folder);
    const QByteArray* contents[] = {&files.p, &files.r, &files.c, &files.e};
    bool saved = true;
    for (int i = 0; saved && i < kFileNames.size(); ++i) {
        saved = writeAside(folder, kFileNames[i], *contents[i], problem);
    }
    saved = saved && removeEndMarker(folder, problem);
    for (const QString& name : kFileNames) {
        saved = saved && putInPlace(folder, name, problem);
    }
    removeAsideFiles(folder);
    return saved;
}
