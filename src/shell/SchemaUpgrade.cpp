#include "shell/SchemaUpgrade.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/Files.h"
#include "platform/Ui.h"
#include "shell/DatabaseMaintenance.h"
#include "shell/SchemaBatches.h"
#include "shell/SchemaSteps.h"
#include "shell/SchemaVersion.h"

#include <QDir>

namespace {
bool refuse(int oldVersion, int reached, const QString& reason) {
    const QString crLf2 = QStringLiteral("\r\n\r\n");
    const QString text =
        QStringLiteral(
            "The database could not be upgraded from version %1: the upgrade stopped at "
            "version %2 (%3).")
            .arg(oldVersion)
            .arg(reached)
            .arg(reason) +
        crLf2 + QStringLiteral("The database has been left as it was. Velloscribe will close.");
    WriteLog(QStringLiteral(" UpgradeScoreDatabase - ") + text.left(text.indexOf(crLf2)));
    MsgBox(text, MsgStyle::Critical);
    return false;
}

// Runs the steps from the old version on; the version reached.
int runSteps(int oldVersion, DeferredFileWork& fileWork) {
    int version = oldVersion;
    while (version < kCurrentSchemaVersion) {
        if (!ConvertDbStep(version, fileWork) || ReadSchemaVersion(ScoreDb) != version + 1) {
            break;
        }
        ++version;
    }
    return version;
}
}  // namespace

QString UpgradeSafetyCopyPath(int oldVersion) {
    return QDir(PreviousDatabaseFolder())
        .filePath(QStringLiteral("velloscribe-version%1.mdb").arg(oldVersion));
}

bool UpgradeScoreDatabase(int oldVersion) {
    const SchemaTables target = FreshScoreSchema();
    if (target.empty()) {
        return refuse(oldVersion, oldVersion,
                      QStringLiteral("this version's layout could not be read"));
    }
    // Kept under its version's name so that it never takes the place of a restore's copy.
    const QString safetyCopy = UpgradeSafetyCopyPath(oldVersion);
    if (!QDir().mkpath(PreviousDatabaseFolder()) ||
        !CopyFileTo(ScoreDatabasePath(), safetyCopy, true)) {
        return refuse(oldVersion, oldVersion,
                      QStringLiteral("no safety copy could be made in ") +
                          QDir::toNativeSeparators(PreviousDatabaseFolder()));
    }
    DbTransaction transaction(ScoreDb);
    if (!transaction.isActive()) {
        return refuse(oldVersion, oldVersion, QStringLiteral("the database could not be written"));
    }
    ConvertInit(oldVersion, target);
    DeferredFileWork fileWork;
    const int reached = runSteps(oldVersion, fileWork);
    if (reached < kCurrentSchemaVersion) {
        return refuse(oldVersion, reached,
                      QStringLiteral("the next version number could not be written"));
    }
    const QStringList differences = SchemaDifferences(ReadSchema(ScoreDb), target);
    if (!differences.isEmpty()) {
        return refuse(oldVersion, reached,
                      QStringLiteral("its tables differ from this version's: ") +
                          differences.join(QStringLiteral("; ")));
    }
    if (!transaction.commit()) {
        return refuse(oldVersion, reached, QStringLiteral("the changes could not be saved"));
    }
    for (const auto& work : fileWork) {
        work();
    }
    WriteLog(
        QStringLiteral(" Database upgraded from version %1 to %2").arg(oldVersion).arg(reached));
    return true;
}
