#include "shell/SchemaSteps.h"

#include "core/AppContext.h"
#include "core/ClubReaders.h"
#include "core/Database.h"
#include "core/EventTree.h"
#include "core/Files.h"
#include "core/YesNo.h"
#include "shell/SchemaVersion.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>

namespace {
// The day from which the national body's pay-to-play rates changed.
const QString kRateChangeDate = QStringLiteral("2011-07-01");

void run(const QString& sql, const SqlParams& params = {}) {
    ExecuteCommand(sql, ScoreDb, true, params);
}

void deleteMatching(const QString& folder, const QString& pattern) {
    const QDir dir(folder);
    for (const QString& name : dir.entryList({pattern}, QDir::Files)) {
        QFile::remove(dir.filePath(name));
    }
}

// Queues the work for the folder of every club under the data path. A club without a folder
// name is passed over: its files could only be looked for in the data path itself, among every
// other club's.
void forEachClubFolder(DeferredFileWork& fileWork,
                       const std::function<void(const QString&)>& work) {
    for (const ClubRecord& club : GetClubsInfo()) {
        const QString name = GetClubValue(club.Club_key, QStringLiteral("Club_folder")).trimmed();
        if (!name.isEmpty()) {
            fileWork.push_back([work, folder = QDir(gDataPath).filePath(name)] { work(folder); });
        }
    }
}

// Old result files, now written elsewhere.
void ConvertDb22To23(DeferredFileWork& fileWork) {
    forEachClubFolder(fileWork, [](const QString& folder) {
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
void ConvertDb23To24(DeferredFileWork& fileWork) {
    forEachClubFolder(fileWork, [](const QString& folder) {
        QFile::remove(QDir(folder).filePath(QStringLiteral("EBUmemberlist.csv")));
        QFile::remove(QDir(folder).filePath(QStringLiteral("playerdata.csv")));
    });
}

void ConvertDb25To26() {
    for (const ClubRecord& club : GetClubsInfo()) {
        run(QStringLiteral("update tblClub set Hand_diagrams = ? where Club_key = ?"),
            {GetClub(club.Club_key).Hand_records ? 1 : 0, club.Club_key});
    }
}

void ConvertDb26To27() {
    for (const ClubRecord& club : GetClubsInfo()) {
        const bool bridgepads =
            IsYes(GetClubValue(club.Club_key, QStringLiteral("Show_bridgepads")));
        run(QStringLiteral("update tblClub set Wireless = ? where Club_key = ?"),
            {bridgepads ? 1 : 0, club.Club_key});
    }
    run(QStringLiteral("alter table tblClub drop column Show_bridgepads"));
}

// Event dates are written again in the store's own date form, one event at a time; the dates of
// multi-sections and sessions are theirs alone and never given to an event.
void ConvertDb28To29() {
    for (const ClubRecord& club : GetClubsInfo()) {
        for (const EventTreeItem& item : GetClubEventTree(club.Club_key)) {
            if (item.NodeKind != QLatin1String("1")) {
                continue;
            }
            QDate date = QDate::fromString(item.NodeDate.left(10), Qt::ISODate);
            if (date.isValid()) {
                UpdateEvent({{QStringLiteral("Event_Date"), date.toString(Qt::ISODate)}},
                            item.NodeKey);
            }
        }
    }
}

void ConvertDb29To30() {
    for (const ClubRecord& club : GetClubsInfo()) {
        if (GetClubValue(club.Club_key, QStringLiteral("Wireless")).toDouble() == 1.0) {
            UpdateClub({{QStringLiteral("Club_scoring"), 1}}, club.Club_key);
            UpdateClub({{QStringLiteral("Enable_bridgepads"), 1}}, club.Club_key);
        }
    }
    run(QStringLiteral("alter table tblClub drop column Wireless"));
}

void changeRateSinceJuly2011(int from, int to) {
    run(QStringLiteral("update tblEvent set P2P_charge_rate = ? where P2P_charge_rate = ? and "
                       "Event_Date >= ?"),
        {to, from, kRateChangeDate});
}

void ConvertDb30To31() {
    changeRateSinceJuly2011(2, 1);
    changeRateSinceJuly2011(1, 4);
}

void ConvertDb31To32() {
    changeRateSinceJuly2011(1, 2);
    changeRateSinceJuly2011(4, 1);
}

void ConvertDb35To36() {
    run(QStringLiteral(
            "update tblEvent set League = 1 where P2P_charge_rate = 4 and Event_Date >= ?"),
        {kRateChangeDate});
}

void ConvertDb43To44() {
    run(QStringLiteral("update tblClub set Usebio_12 = 0 where Club_country = 4"));
    run(QStringLiteral("update tblClub set Colour_scheme = 2"));
}

// Irish clubs' events are scored again.
void ConvertDb46To47() {
    run(
        QStringLiteral("update tblEvent set Data_changed = 1 where Club_key in (select Club_key "
                       "from tblClub where Club_country = 1)"));
}

// Country codes become those of the country table; each statement moves codes to a number no
// later statement reads, so no club moves twice.
void ConvertDb47To48() {
    const std::pair<int, int> renumbering[] = {{5, 7}, {4, 6}, {3, 5}, {2, 4}, {1, 2}};
    for (const auto& [from, to] : renumbering) {
        run(QStringLiteral("update tblClub set Club_country = ? where Club_country = ?"),
            {to, from});
    }
}

// The national bodies' lists move from the database folder into the reference folder.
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

// The hand-record choices move from the club to each of its events.
void ConvertDb54To55() {
    const QStringList columns = {QStringLiteral("View_hand_records"),
                                 QStringLiteral("Enter_hand_records"), QStringLiteral("Play_hands"),
                                 QStringLiteral("Allow_validation")};
    for (const ClubRecord& club : GetClubsInfo()) {
        for (const QString& column : columns) {
            run(QStringLiteral("update tblEvent set %1 = ? where Club_key = ?").arg(column),
                {GetClubValue(club.Club_key, column), club.Club_key});
        }
    }
}
}  // namespace

bool ConvertDbStep(int version, DeferredFileWork& fileWork) {
    if (version < kOldestUpgradableVersion || version >= kCurrentSchemaVersion) {
        return true;
    }
    if (!ExecuteCommand(QStringLiteral("update tblSystem set Db_version = ?"), ScoreDb, true,
                        {QString::number(version + 1)})) {
        return false;
    }
    switch (version) {
        case 22:
            ConvertDb22To23(fileWork);
            break;
        case 23:
            ConvertDb23To24(fileWork);
            break;
        case 25:
            ConvertDb25To26();
            break;
        case 26:
            ConvertDb26To27();
            break;
        case 28:
            ConvertDb28To29();
            break;
        case 29:
            ConvertDb29To30();
            break;
        case 30:
            ConvertDb30To31();
            break;
        case 31:
            ConvertDb31To32();
            break;
        case 35:
            ConvertDb35To36();
            break;
        case 43:
            ConvertDb43To44();
            break;
        case 46:
            ConvertDb46To47();
            break;
        case 47:
            ConvertDb47To48();
            break;
        case 52:
            ConvertDb52to53(fileWork);
            break;
        case 54:
            ConvertDb54To55();
            break;
        default:
            break;  // this version changed only the layout, which the batches have done
    }
    return true;
}
