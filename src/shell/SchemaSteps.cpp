#include "shell/SchemaSteps.h"

#include "core/AppContext.h"
#include "core/Files.h"
#include "shell/SchemaPlan.h"
#include "shell/SchemaVersion.h"
#include "shell/UpgradeStatements.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utility>

namespace {
// The day from which the national body's pay-to-play rates changed.
const QString kRateChangeDate = QStringLiteral("2011-07-01");

void deleteMatching(const QString& folder, const QString& pattern) {
    const QDir dir(folder);
    for (const QString& name : dir.entryList({pattern}, QDir::Files)) {
        QFile::remove(dir.filePath(name));
    }
}

// Queues the work for the folder of every club under the data path. A club without a folder
// name is passed over: its files could only be looked for in the data path itself, among every
// other club's.
void forEachClubFolder(UpgradeStatements& sql, DeferredFileWork& fileWork,
                       const std::function<void(const QString&)>& work) {
    sql.read(QStringLiteral("select Club_folder from tblClub order by Club_name"), {},
             [&](const DbRow& row) {
                 const QString name = row.text(0).trimmed();
                 if (!name.isEmpty()) {
                     fileWork.push_back(
                         [work, folder = QDir(gDataPath).filePath(name)] { work(folder); });
                 }
             });
}

// Old result files, now written elsewhere.
void ConvertDb22To23(UpgradeStatements& sql, DeferredFileWork& fileWork) {
    forEachClubFolder(sql, fileWork, [](const QString& folder) {
        deleteMatching(QDir(folder).filePath(QStringLiteral("P2P")), QStringLiteral("*.xml"));
        // Files beside the club folder whose names begin with the folder's name.
        deleteMatching(QFileInfo(folder).absolutePath(),
                       QFileInfo(folder).fileName() + QStringLiteral("*.xml"));
        deleteMatching(QDir(folder).filePath(QStringLiteral("Webpages")),
                       QStringLiteral("res*.htm"));
    });
}

// Old member lists, now kept in the reference folder. The unit cost this version set is not
// written again: the batches that ran before the steps have already set the later rate.
void ConvertDb23To24(UpgradeStatements& sql, DeferredFileWork& fileWork) {
    forEachClubFolder(sql, fileWork, [](const QString& folder) {
        QFile::remove(QDir(folder).filePath(QStringLiteral("EBUmemberlist.csv")));
        QFile::remove(QDir(folder).filePath(QStringLiteral("playerdata.csv")));
    });
}

// Every club at once: each club's row gives its own value.
void ConvertDb25To26(UpgradeStatements& sql) {
    sql.exec(QStringLiteral("update tblClub set Hand_diagrams = ") +
             OldFlagSql(QStringLiteral("Hand_records")));
}

void ConvertDb26To27(UpgradeStatements& sql) {
    sql.exec(QStringLiteral("update tblClub set Wireless = ") +
             OldFlagSql(QStringLiteral("Show_bridgepads")));
    sql.exec(QStringLiteral("alter table tblClub drop column Show_bridgepads"));
}

// The clubs' event dates are written again in the store's own date form; the dates of
// multi-sections and sessions are theirs alone and never given to an event. A date that cannot
// be read is left as it is.
void ConvertDb28To29(UpgradeStatements& sql) {
    sql.exec(QStringLiteral(
        "update tblEvent set Event_Date = substr(Event_Date, 1, 10) where Club_key in (select "
        "Club_key from tblClub) and length(Event_Date) > 10 and date(substr(Event_Date, 1, 10)) = "
        "substr(Event_Date, 1, 10)"));
}

void ConvertDb29To30(UpgradeStatements& sql) {
    sql.exec(QStringLiteral(
        "update tblClub set Club_scoring = 1, Enable_bridgepads = 1 where Wireless = 1"));
    sql.exec(QStringLiteral("alter table tblClub drop column Wireless"));
}

void changeRateSinceJuly2011(UpgradeStatements& sql, int from, int to) {
    sql.exec(QStringLiteral("update tblEvent set P2P_charge_rate = ? where P2P_charge_rate = ? "
                            "and Event_Date >= ?"),
             {to, from, kRateChangeDate});
}

void ConvertDb30To31(UpgradeStatements& sql) {
    changeRateSinceJuly2011(sql, 2, 1);
    changeRateSinceJuly2011(sql, 1, 4);
}

void ConvertDb31To32(UpgradeStatements& sql) {
    changeRateSinceJuly2011(sql, 1, 2);
    changeRateSinceJuly2011(sql, 4, 1);
}

void ConvertDb35To36(UpgradeStatements& sql) {
    sql.exec(QStringLiteral(
                 "update tblEvent set League = 1 where P2P_charge_rate = 4 and Event_Date >= ?"),
             {kRateChangeDate});
}

void ConvertDb43To44(UpgradeStatements& sql) {
    sql.exec(QStringLiteral("update tblClub set Usebio_12 = 0 where Club_country = 4"));
    sql.exec(QStringLiteral("update tblClub set Colour_scheme = 2"));
}

// Irish clubs' events are scored again.
void ConvertDb46To47(UpgradeStatements& sql) {
    sql.exec(
        QStringLiteral("update tblEvent set Data_changed = 1 where Club_key in (select "
                       "Club_key from tblClub where Club_country = 1)"));
}

// Country codes become those of the country table; each statement moves codes to a number no
// later statement reads, so no club moves twice.
void ConvertDb47To48(UpgradeStatements& sql) {
    const std::pair<int, int> renumbering[] = {{5, 7}, {4, 6}, {3, 5}, {2, 4}, {1, 2}};
    for (const auto& [from, to] : renumbering) {
        sql.exec(QStringLiteral("update tblClub set Club_country = ? where Club_country = ?"),
                 {to, from});
    }
}

void ConvertDb52to53(DeferredFileWork& fileWork) {
    fileWork.push_back([dataFolder = gDataFolder, referenceFolder = gReferenceFolder] {
        const QStringList lists = {
            "ABFmembers.csv",     "abfstates.csv",      "abfrankcodes.csv",   "abfclubs.csv",
            "cbairegions.csv",    "cbairankcodes.csv",  "cbaiclubs.csv",      "cn_k4wpyta7ub.csv",
            "eburankcodes.csv",   "ebuclubs.csv",       "ebucountynames.csv", "nzbrankcodes.csv",
            "nzbclubs.csv",       "nzbregions.csv",     "NZBmembers.csv",     "SBUMembers.csv",
            "sbuclubs.csv",       "sbucountynames.csv", "SBUEvents.csv",      "WBU_Clubs.csv",
            "WBUcountynames.csv", "WBUMembersList.csv"};
        QDir().mkpath(referenceFolder);
        for (const QString& list : lists) {
            const QString source = QDir(dataFolder).filePath(list);
            if (QFile::exists(source)) {
                CopyFileTo(source, QDir(referenceFolder).filePath(list), true);
            }
        }
        for (const char* pattern :
             {"abf*.*", "cbai*.*", "ebu*.*", "nzb*.*", "sbu*.*", "wbu*.*", "cn_k4wpyta7ub*.*"}) {
            deleteMatching(dataFolder, QString::fromLatin1(pattern));
        }
    });
}

// The hand-record choices move from each club to each of its events, read as the club's
// Yes/No values.
void ConvertDb54To55(UpgradeStatements& sql) {
    for (const char* column :
         {"View_hand_records", "Enter_hand_records", "Play_hands", "Allow_validation"}) {
        sql.exec(QStringLiteral("update tblEvent set %1 = (select %2 from tblClub c where "
                                "c.Club_key = tblEvent.Club_key) where Club_key in (select "
                                "Club_key from tblClub)")
                     .arg(QLatin1String(column),
                          OldFlagSql(QStringLiteral("c.") + QLatin1String(column))));
    }
}
}  // namespace

bool ConvertDbStep(int version, UpgradeStatements& sql, DeferredFileWork& fileWork) {
    if (version < kOldestUpgradableVersion || version >= kCurrentSchemaVersion) {
        return true;
    }
    if (!sql.exec(QStringLiteral("update tblSystem set Db_version = ?"),
                  {QString::number(version + 1)})) {
        return false;
    }
    switch (version) {
        case 22:
            ConvertDb22To23(sql, fileWork);
            break;
        case 23:
            ConvertDb23To24(sql, fileWork);
            break;
        case 25:
            ConvertDb25To26(sql);
            break;
        case 26:
            ConvertDb26To27(sql);
            break;
        case 28:
            ConvertDb28To29(sql);
            break;
        case 29:
            ConvertDb29To30(sql);
            break;
        case 30:
            ConvertDb30To31(sql);
            break;
        case 31:
            ConvertDb31To32(sql);
            break;
        case 35:
            ConvertDb35To36(sql);
            break;
        case 43:
            ConvertDb43To44(sql);
            break;
        case 46:
            ConvertDb46To47(sql);
            break;
        case 47:
            ConvertDb47To48(sql);
            break;
        case 52:
            ConvertDb52to53(fileWork);
            break;
        case 54:
            ConvertDb54To55(sql);
            break;
        default:
            break;  // this version changed only the layout, which the batches have done
    }
    return !sql.failed();
}
