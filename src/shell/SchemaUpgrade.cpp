#include "shell/SchemaUpgrade.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/ErrorLog.h"
#include "platform/Messages.h"
#include "shell/DatabaseFileSwap.h"
#include "shell/DatabaseMaintenance.h"
#include "shell/InputHold.h"
#include "shell/SchemaBatches.h"
#include "shell/SchemaSteps.h"
#include "shell/SchemaVersion.h"
#include "shell/ScoreSchema.h"
#include "shell/UpgradeStatements.h"
#include "shell/frmUpgradeProgress.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace {
// A short upgrade is over before a window would be worth showing.
constexpr int kShowWindowAfterMs = 250;

std::function<void(const UpgradeProgress&)>& watcherForTesting() {
    static std::function<void(const UpgradeProgress&)> watcher;
    return watcher;
}

struct UpgradeOutcome {
    bool ok = false;
    int reached = 0;  // the version the steps had written when the upgrade ended
    QString failure;
    DeferredFileWork fileWork;
};

using Report = std::function<void(const QString& stage)>;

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

std::map<QString, qint64, SqlNameLess> countRows(const SchemaTables& tables,
                                                 UpgradeStatements& sql) {
    std::map<QString, qint64, SqlNameLess> counts;
    for (const auto& [name, table] : tables) {
        counts[name] =
            sql.number(QStringLiteral("select count(*) from \"%1\"").arg(name)).value_or(-1);
    }
    return counts;
}

// The tables the batches changed, or whose layout is not yet a new database's. A table a new
// database lacks is left to the final comparison, which reports it.
std::vector<const TablePlan*> tablesToRewrite(const TablePlans& plans, const SchemaTables& old,
                                              const SchemaTables& fresh) {
    std::vector<const TablePlan*> tables;
    for (const auto& [name, plan] : plans) {
        const auto target = fresh.find(name);
        const auto before = old.find(name);
        if (target == fresh.end()) {
            continue;
        }
        if (plan.changed() || before == old.end() ||
            !TableDifferences(name, before->second, target->second).isEmpty()) {
            tables.push_back(&plan);
        }
    }
    return tables;
}

// The settings of the database's connection the rewrite is cheaper under, in force while one
// lives. The old rows stay whole in the safety copy beside the file, so zeroing each page the
// rewrite frees (secure deletion, on in some builds of the library) would only journal and write
// the old tables a second time. The page cache stays at the library's usual small size: the
// rewritten tables' pages lie past the file's old end, so those it spills to the file need no
// journal, and a cache larger than the processor's own caches cost more CPU time over a table of
// millions of rows than the writes it saved.
class RewriteSettings {
public:
    explicit RewriteSettings(UpgradeStatements& sql)
        : m_secureDelete(sql.number(QStringLiteral("pragma main.secure_delete"))),
          m_cacheSize(sql.number(QStringLiteral("pragma main.cache_size"))) {
        if (m_secureDelete && m_cacheSize) {
            sql.exec(QStringLiteral("pragma main.secure_delete = fast"));
            sql.exec(QStringLiteral("pragma main.cache_size = %1").arg(kCacheKiB));
        }
    }
    ~RewriteSettings() {
        if (m_secureDelete && m_cacheSize) {
            set(QStringLiteral("secure_delete"), *m_secureDelete);
            set(QStringLiteral("cache_size"), *m_cacheSize);
        }
    }
    RewriteSettings(const RewriteSettings&) = delete;
    RewriteSettings& operator=(const RewriteSettings&) = delete;

private:
    // The cache in KiB, as the library takes it: negative.
    static constexpr int kCacheKiB = -2 * 1024;

    static void set(const QString& pragma, qint64 value) {
        Db::execCommand(ScoreDb, QStringLiteral("pragma main.%1 = %2").arg(pragma).arg(value),
                        SqlParams{}, nullptr);
    }

    std::optional<qint64> m_secureDelete;
    std::optional<qint64> m_cacheSize;
};

// Runs the steps from the old version on; the version reached.
int runSteps(int oldVersion, UpgradeStatements& sql, DeferredFileWork& fileWork,
             const Report& report) {
    int version = oldVersion;
    while (version < kCurrentSchemaVersion && !sql.failed()) {
        report(QStringLiteral("Version %1").arg(version + 1));
        sql.setStage(
            QStringLiteral("the step from version %1 to %2").arg(version).arg(version + 1));
        if (!ConvertDbStep(version, sql, fileWork)) {
            break;
        }
        const auto written = sql.number(QStringLiteral("select Db_version from tblSystem"));
        if (written && *written != version + 1) {
            sql.fail(QStringLiteral("the version number stayed at %1").arg(*written));
        }
        if (sql.failed()) {
            break;
        }
        ++version;
    }
    return version;
}

void checkResult(const SchemaTables& fresh, const std::map<QString, qint64, SqlNameLess>& counts,
                 UpgradeStatements& sql) {
    sql.setStage(QStringLiteral("the check of the result"));
    const QStringList differences = SchemaDifferences(ReadSchema(ScoreDb), fresh);
    if (!differences.isEmpty()) {
        sql.fail(QStringLiteral("its tables differ from this version's: ") +
                 differences.join(QStringLiteral("; ")));
        return;
    }
    for (const auto& [table, count] : countRows(fresh, sql)) {
        const auto before = counts.find(table);
        if (before != counts.end() && before->second != count) {
            sql.fail(QStringLiteral("%1 had %2 rows and would have %3")
                         .arg(table)
                         .arg(before->second)
                         .arg(count));
            return;
        }
    }
}

// The whole upgrade in one transaction, with no window and no Qt connection object, so that it
// can run on a thread of its own.
UpgradeOutcome runUpgrade(int oldVersion, const QString& freshPath,
                          const std::function<void(const UpgradeProgress&)>& progress) {
    UpgradeOutcome out;
    out.reached = oldVersion;
    UpgradeStatements sql;
    UpgradeProgress state{QString(), 0, 3 + kCurrentSchemaVersion - oldVersion};
    const Report report = [&](const QString& stage) {
        state.stage = stage;
        progress(state);
        ++state.done;
    };
    report(QStringLiteral("Keeping a copy of the database"));
    sql.setStage(QStringLiteral("the safety copy"));
    // Kept under its version's name so that it never takes the place of a restore's copy.
    const QString copy = UpgradeSafetyCopyFolder(oldVersion);
    QString problem;
    if (!QDir().mkpath(copy) ||
        !CopyPairInto({ScoreDatabasePath(), MovementDatabasePath()}, copy, problem)) {
        sql.fail(QStringLiteral("no safety copy could be made in ") +
                 QDir::toNativeSeparators(copy));
        out.failure = sql.failure();
        return out;
    }
    report(QStringLiteral("Working out the changes"));
    sql.setStage(QStringLiteral("the reading of the layouts"));
    sql.exec(QStringLiteral("attach database ? as ") + kFreshSchemaName, {freshPath});
    const SchemaTables fresh = ReadSchema(ScoreDb, kFreshSchemaName);
    const SchemaTables old = ReadSchema(ScoreDb);
    if (!sql.failed() && fresh.empty()) {
        sql.fail(QStringLiteral("this version's layout could not be read"));
    }
    const RewriteSettings settings(sql);
    if (sql.exec(QStringLiteral("begin immediate"))) {
        const auto counts = countRows(old, sql);
        TablePlans plans;
        for (const auto& [name, table] : old) {
            plans[name] = TablePlan(name, table.columns);
        }
        ConvertInit(oldVersion, plans, sql);
        const auto rewrites = tablesToRewrite(plans, old, fresh);
        state.total += int(rewrites.size());
        for (const TablePlan* plan : rewrites) {
            if (sql.failed()) {
                break;
            }
            report(QStringLiteral("Rewriting %1").arg(plan->name()));
            sql.setStage(QStringLiteral("the rewriting of %1").arg(plan->name()));
            plan->rewrite(fresh.at(plan->name()), sql);
        }
        out.reached = runSteps(oldVersion, sql, out.fileWork, report);
        report(QStringLiteral("Checking the upgraded database"));
        if (!sql.failed()) {
            checkResult(fresh, counts, sql);
        }
        sql.setStage(QStringLiteral("the saving of the changes"));
        if (!sql.failed()) {
            sql.exec(QStringLiteral("commit"));
        }
        if (sql.failed()) {
            Db::execCommand(ScoreDb, QStringLiteral("rollback"), SqlParams{}, nullptr);
        }
    }
    Db::execCommand(ScoreDb, QStringLiteral("detach database ") + kFreshSchemaName, SqlParams{},
                    nullptr);
    out.ok = !sql.failed();
    out.failure = sql.failure();
    return out;
}

// Runs the upgrade on a worker thread; the window thread turns its event loop meanwhile, with
// the progress window shown once the upgrade has taken a moment. The upgrade works on the score
// database's own connection, so from its first moment to its end no other window takes input,
// as none does under the modal progress window.
UpgradeOutcome runBesideTheWindow(int oldVersion, const QString& freshPath) {
    frmUpgradeProgress window(oldVersion, kCurrentSchemaVersion, QApplication::activeWindow());
    const InputHold hold(&window);
    UpgradeOutcome outcome;
    const auto progress = [&window](const UpgradeProgress& p) {
        if (watcherForTesting()) {
            watcherForTesting()(p);
        }
        QMetaObject::invokeMethod(
            &window, [&window, p] { window.showProgress(p); }, Qt::QueuedConnection);
    };
    std::unique_ptr<QThread> worker(
        QThread::create([&] { outcome = runUpgrade(oldVersion, freshPath, progress); }));
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(kShowWindowAfterMs, &window, [&window] { window.show(); });
    worker->start();
    loop.exec();
    worker->wait();
    window.hide();
    return outcome;
}
}  // namespace

void SetUpgradeWatcherForTesting(std::function<void(const UpgradeProgress&)> watcher) {
    watcherForTesting() = std::move(watcher);
}

QString UpgradeSafetyCopyFolder(int oldVersion) {
    return QDir(PreviousDatabaseFolder())
        .filePath(kUpgradeCopyPrefix + QString::number(oldVersion));
}

bool UpgradeScoreDatabase(int oldVersion) {
    static bool running = false;
    if (running) {
        WriteLog(QStringLiteral(" UpgradeScoreDatabase - an upgrade is running already"));
        return false;
    }
    running = true;
    const std::unique_ptr<bool, void (*)(bool*)> done(&running, [](bool* flag) { *flag = false; });
    const FreshScoreDatabase fresh;
    if (fresh.path().isEmpty()) {
        return refuse(oldVersion, oldVersion,
                      QStringLiteral("this version's layout could not be read"));
    }
    const UpgradeOutcome outcome = runBesideTheWindow(oldVersion, fresh.path());
    if (!outcome.ok) {
        return refuse(oldVersion, outcome.reached, outcome.failure);
    }
    for (const auto& work : outcome.fileWork) {
        work();
    }
    WriteLog(QStringLiteral(" Database upgraded from version %1 to %2")
                 .arg(oldVersion)
                 .arg(outcome.reached));
    return true;
}
