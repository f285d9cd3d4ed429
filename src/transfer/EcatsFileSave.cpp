// The four simultaneous-pairs files replace the earlier four as one set. The organiser takes a
// folder holding the end marker as complete, so the marker goes once the new set is sure to
// follow and comes back last: a making stopped at any moment (a failure, a kill, a power cut)
// leaves the earlier set whole or, once the start-up has finished it, the new set whole.
#include "transfer/EcatsFiles.h"

#include "core/FileSet.h"

#include <QStringList>

namespace {

const QString kEndMarker = QStringLiteral("e.txt");
// The end marker last: it is put in place only once the others are.
const QStringList kFileNames{QStringLiteral("p.txt"), QStringLiteral("r.txt"),
                             QStringLiteral("c.txt"), kEndMarker};

}  // namespace

const QStringList& EcatsFileNames() {
    return kFileNames;
}

bool SaveEcatsFiles(const QString& folder, const EcatsFileSet& files, QString& problem) {
    const QByteArray* contents[] = {&files.p, &files.r, &files.c, &files.e};
    std::vector<SetFile> set;
    for (int i = 0; i < kFileNames.size(); ++i) {
        set.push_back({kFileNames[i], *contents[i]});
    }
    return SaveFileSet(
        folder, set,
        [&folder](QString& why) { return RemoveEarlierFiles(folder, {kEndMarker}, why); }, problem);
}
