#include "shell/SchemaBatches.h"

#include "core/Clock.h"
#include "core/Database.h"

#include <utility>
#include <vector>

namespace {
const QString kByte = QStringLiteral("INTEGER");
const QString kShort = QStringLiteral("INTEGER");
const QString kLong = QStringLiteral("INTEGER");
const QString kSingle = QStringLiteral("REAL");
const QString kText = QStringLiteral("TEXT COLLATE NOCASE");
const QString kDateTime = QStringLiteral("TEXT COLLATE NOCASE");

const QString kTeams = QStringLiteral("tblTeams");
const QString kTeamScores = QStringLiteral("tblTeamScores");
const QString kNames = QStringLiteral("tblNames");
const QString kClub = QStringLiteral("tblClub");
const QString kEvent = QStringLiteral("tblEvent");
const QString kSystem = QStringLiteral("tblSystem");

QString daysAgo(int days) {
    return Today().addDays(-days).toString(Qt::ISODate);
}

// The statements of one batch, run as they are asked for.
class Batch {
public:
    explicit Batch(const SchemaTables& target) : m_target(target) {}

    void add(const QString& table, const QString& column, const QString& type,
             bool silent = false) {
        run(QStringLiteral("alter table %1 add column %2 %3")
                .arg(table, column, declaration(table, column, type)),
            {}, silent);
    }
    void set(const QString& table, const QString& column, const QVariant& value) {
        run(QStringLiteral("update %1 set %2 = ?").arg(table, column), {value});
    }
    void addSet(const QString& table, const QString& column, const QString& type,
                const QVariant& value, bool silent = false) {
        add(table, column, type, silent);
        set(table, column, value);
    }
    void copy(const QString& table, const QString& target, const QString& source) {
        run(QStringLiteral("update %1 set %2 = %3").arg(table, target, source));
    }
    void drop(const QString& table, const QString& column) {
        run(QStringLiteral("alter table %1 drop column %2").arg(table, column));
    }
    // A column given a new type through a temporary one; between runs after the copy back.
    void rebuild(const QString& table, const QString& column, const QString& type,
                 const QString& temporary, const QString& temporaryType,
                 const std::function<void()>& between = {}) {
        add(table, temporary, temporaryType);
        copy(table, temporary, column);
        drop(table, column);
        add(table, column, type);
        copy(table, column, temporary);
        if (between) {
            between();
        }
        drop(table, temporary);
    }
    void run(const QString& sql, const SqlParams& params = {}, bool silent = false) {
        ExecuteCommand(sql, ScoreDb, !silent, params);
    }

private:
    // The target's own declaration when it has the column with the same kind of type.
    QString declaration(const QString& table, const QString& column, const QString& type) const {
        const SchemaColumn* target = FindColumn(m_target, table, column);
        if (!target || ColumnAffinity(target->type) != ColumnAffinity(type)) {
            return type;
        }
        QString text = target->type;
        if (target->notNull) {
            text += QStringLiteral(" NOT NULL");
        }
        if (!target->defaultValue.isNull()) {
            text += QStringLiteral(" DEFAULT ") + target->defaultValue.toString();
        }
        return text;
    }

    const SchemaTables& m_target;
};

void addFlags(Batch& b, const QString& table, const QStringList& columns) {
    for (const QString& column : columns) {
        b.addSet(table, column, kByte, 0);
    }
}

const QStringList kHandRecordFlags = {
    QStringLiteral("View_hand_records"), QStringLiteral("Enter_hand_records"),
    QStringLiteral("Play_hands"), QStringLiteral("Allow_validation")};

void below21(Batch& b) {
    b.addSet(kNames, QStringLiteral("Guest"), kByte, 0);
    b.addSet(kTeams, QStringLiteral("Wins_draws"), kSingle, 0);
    b.addSet(kTeamScores, QStringLiteral("Wins_draws1"), kSingle, 0);
    b.addSet(kTeamScores, QStringLiteral("Wins_draws2"), kSingle, 0);
    b.addSet(kTeamScores, QStringLiteral("Round_no"), kShort, 0);
    b.set(kEvent, QStringLiteral("NGS_event_exempt"), 0);
    b.set(kEvent, QStringLiteral("P2P_charge_rate"), 1);
}

void below22(Batch& b) {
    b.drop(kTeamScores, QStringLiteral("Wins_draws1"));
    b.drop(kTeamScores, QStringLiteral("Wins_draws2"));
    b.drop(kTeamScores, QStringLiteral("Round_no"));
    // Declared as the program's own schema declares it, so that a new Swiss round gets the same
    // defaults in an upgraded database as in a new one.
    b.run(QStringLiteral(
        "create table tblSwissTeams (Event_key INTEGER NOT NULL DEFAULT 0, Team1_no INTEGER NOT "
        "NULL DEFAULT 0, "
        "Team2_no INTEGER NOT NULL DEFAULT 0, Team1_score INTEGER NOT NULL DEFAULT 0, "
        "Team2_score INTEGER NOT NULL DEFAULT 0, Wins_draws1 REAL NOT NULL DEFAULT 0, "
        "Wins_draws2 REAL NOT NULL DEFAULT 0, Round_no INTEGER NOT NULL DEFAULT 0)"));
}

void below23(Batch& b) {
    b.addSet(kNames, QStringLiteral("Post_code"), kText, QString());
    b.addSet(kClub, QStringLiteral("EBU_password"), kText, QString());
}

void below25(Batch& b) {
    b.drop(kClub, QStringLiteral("Affiliated_to_EBU"));
}

void below26(Batch& b) {
    b.addSet(kClub, QStringLiteral("Website_pwd"), kText, QString());
    b.addSet(kClub, QStringLiteral("Hand_diagrams"), kByte, 0);
}

void below27(Batch& b) {
    b.addSet(kClub, QStringLiteral("Wireless"), kShort, 0);
    b.drop(kClub, QStringLiteral("Make_contracts"));
}

void below29(Batch& b) {
    b.addSet(kClub, QStringLiteral("Show_travellers"), kByte, 1);
}

void below30(Batch& b) {
    b.addSet(kClub, QStringLiteral("Show_travellers"), kByte, 1, true);
    b.addSet(kClub, QStringLiteral("Club_scoring"), kShort, 0);
    addFlags(b, kClub,
             {QStringLiteral("Enable_bridgepads"), QStringLiteral("Enable_bridgemates"),
              QStringLiteral("Enable_smartphones")});
    b.add(kEvent, QStringLiteral("Use_wireless"), kByte);
    b.copy(kEvent, QStringLiteral("Use_wireless"), QStringLiteral("Use_bridgePads"));
    b.drop(kEvent, QStringLiteral("Use_bridgePads"));
    b.addSet(kEvent, QStringLiteral("Bridgemates_recdata_id"), kLong, 0);
    b.addSet(kEvent, QStringLiteral("Smartphones_recdata_id"), kLong, 0);
    b.addSet(kSystem, QStringLiteral("Active_wireless_db_no"), kShort, 0);
}

void below33(Batch& b) {
    b.set(kClub, QStringLiteral("Display_events"), 50);
}

void below34(Batch& b) {
    b.addSet(kClub, QStringLiteral("Show_travellers"), kByte, 1, true);
}

void below35(Batch& b) {
    b.drop(kNames, QStringLiteral("NGS_name_exempt"));
    addFlags(b, QStringLiteral("tblPlayers"),
             {QStringLiteral("NGS_exempt1"), QStringLiteral("NGS_exempt2")});
    addFlags(b, kTeams,
             {QStringLiteral("NGS_exempt1"), QStringLiteral("NGS_exempt2"),
              QStringLiteral("NGS_exempt3"), QStringLiteral("NGS_exempt4")});
    b.run(QStringLiteral("update tblEvent set MP_scale = 4 where MP_scale = 6"));
}

void below36(Batch& b) {
    b.addSet(kEvent, QStringLiteral("League"), kByte, 0);
}

void below37(Batch& b) {
    b.addSet(kEvent, QStringLiteral("MP_colour"), kShort, 0);
    b.addSet(kClub, QStringLiteral("New_website"), kByte, 0);
}

void below38(Batch& b) {
    b.addSet(kSystem, QStringLiteral("Backup_reminder"), kByte, 1);
}

void below39(Batch& b) {
    b.addSet(kEvent, QStringLiteral("BwebEventID"), kText, QString());
}

void below40(Batch& b) {
    b.set(kEvent, QStringLiteral("NGS_event_exempt"), 1);
    b.run(
        QStringLiteral("update tblEvent set NGS_event_exempt = 0 where Event_qual = 'Pairs' and "
                       "Results_only <> 1"));
    b.run(
        QStringLiteral(
            "update tblEvent set Data_changed = 1 where Event_qual = 'TeamsT' and Event_Date >= ?"),
        {daysAgo(60)});
}

void below41(Batch& b) {
    b.addSet(kEvent, QStringLiteral("BwebCsvXml"), kByte, 1);
}

void below42(Batch& b) {
    b.run(QStringLiteral("update tblTeams set Boards_played = 0 where Boards_played is null"));
    b.add(kTeams, QStringLiteral("Boards_played_NS"), kShort);
    b.add(kTeams, QStringLiteral("Boards_played_EW"), kShort);
    b.copy(kTeams, QStringLiteral("Boards_played_NS"), QStringLiteral("Boards_played"));
    b.copy(kTeams, QStringLiteral("Boards_played_EW"), QStringLiteral("Boards_played"));
}

void below43(Batch& b) {
    b.addSet(kClub, QStringLiteral("Last_mp_scale"), kShort, 1);
}

void below44(Batch& b) {
    addFlags(b, kEvent, kHandRecordFlags);
    b.addSet(kEvent, QStringLiteral("Hand_records_file"), kText, QString());
    b.add(kClub, QStringLiteral("Ecats_country"), kText);
    b.copy(kClub, QStringLiteral("Ecats_country"), QStringLiteral("Club_country"));
    b.drop(kClub, QStringLiteral("Club_country"));
    b.addSet(kClub, QStringLiteral("Club_country"), kShort, 0);
    b.rebuild(kEvent, QStringLiteral("BwebEventID"), kText, QStringLiteral("BwebEventID_tmp"),
              kText);
    b.add(kClub, QStringLiteral("Club_union_id"), kText);
    b.copy(kClub, QStringLiteral("Club_union_id"), QStringLiteral("Club_Union_no"));
    b.run(QStringLiteral("update tblClub set Club_union_id = '' where Club_union_id = '0'"));
    b.drop(kClub, QStringLiteral("Club_Union_no"));
    b.addSet(kClub, QStringLiteral("Usebio_12"), kByte, 1);
    b.addSet(kSystem, QStringLiteral("WBU_download"), kDateTime, daysAgo(7));
}

void below45(Batch& b) {
    addFlags(b, kClub, kHandRecordFlags);
    b.set(kClub, QStringLiteral("Unit_cost"), 43);
    for (const QString& column : kHandRecordFlags) {
        b.drop(kEvent, column);
    }
}

void below46(Batch& b) {
    b.addSet(kSystem, QStringLiteral("SBU_download"), kDateTime, daysAgo(7));
    b.addSet(kNames, QStringLiteral("Rank"), kText, QString());
    b.addSet(kNames, QStringLiteral("Club_code"), kText, QString());
    b.rebuild(kNames, QStringLiteral("EBU_no"), kText, QStringLiteral("EBU_no1"), kText, [&b] {
        b.run(QStringLiteral("update tblNames set EBU_no = '' where EBU_no = '0'"));
    });
    const QString travellers = QStringLiteral("tblTravellers");
    const QString fines[] = {QStringLiteral("Fine_NS"), QStringLiteral("Fine_EW")};
    const QString temporaries[] = {QStringLiteral("Fine_NS_1"), QStringLiteral("Fine_EW_1")};
    // Both fines move together at each stage, as one rebuild of the table each time.
    for (const QString& temporary : temporaries) b.add(travellers, temporary, kSingle);
    for (int i = 0; i < 2; ++i) b.copy(travellers, temporaries[i], fines[i]);
    for (const QString& fine : fines) b.drop(travellers, fine);
    for (const QString& fine : fines) b.add(travellers, fine, kSingle);
    for (int i = 0; i < 2; ++i) b.copy(travellers, fines[i], temporaries[i]);
    for (const QString& temporary : temporaries) b.drop(travellers, temporary);
    b.addSet(kClub, QStringLiteral("CBAI_club_factor"), kShort, 0);
}

void below47(Batch& b) {
    b.set(kEvent, QStringLiteral("BwebEventID"), QString());
    b.drop(kEvent, QStringLiteral("MP_count"));
    b.drop(kEvent, QStringLiteral("Accuracy"));
    b.drop(kEvent, QStringLiteral("MP_first_ser_no"));
}

void below48(Batch& b) {
    const QString date = daysAgo(7);
    b.addSet(kSystem, QStringLiteral("NZB_download"), kDateTime, date);
    b.addSet(kSystem, QStringLiteral("ABF_download"), kDateTime, date);
    b.add(kNames, QStringLiteral("Handicap"), kSingle);
    b.addSet(kClub, QStringLiteral("NZB_ftppassword"), kText, QString());
    b.addSet(kClub, QStringLiteral("NZB_ftphost"), kText, QString());
    b.addSet(kClub, QStringLiteral("NZB_ftpusername"), kText, QString());
}

void below49(Batch& b) {
    b.addSet(kEvent, QStringLiteral("Restricted_event"), kByte, 0);
    b.addSet(kEvent, QStringLiteral("Master_factor"), kSingle, 0);
    b.set(kEvent, QStringLiteral("Event_vpscale"), 0);
}

void below50(Batch& b) {
    b.addSet(kEvent, QStringLiteral("Event_handicapped"), kByte, 0);
    b.addSet(kEvent, QStringLiteral("Handicap_file"), kText, QString());
}

void below51(Batch& b) {
    b.set(kNames, QStringLiteral("Handicap"), -100);
}

void below52(Batch& b) {
    b.addSet(kClub, QStringLiteral("Enter_Results_Method"), kShort, 1);
}

void diagramsWhereHandRecords(Batch& b) {
    b.run(QStringLiteral("update tblClub set Hand_diagrams = 1 where Hand_records = 1"));
}

void below53(Batch& b) {
    diagramsWhereHandRecords(b);
}

void below54(Batch& b) {
    diagramsWhereHandRecords(b);
    b.set(kClub, QStringLiteral("Show_travellers"), 1);
}

void below55(Batch& b) {
    addFlags(b, kEvent, kHandRecordFlags);
}

void below56(Batch& b) {
    b.rebuild(kClub, QStringLiteral("EBU_password"), kText, QStringLiteral("EBU_password1"), kText);
}

using BatchRunner = void (*)(Batch&);
const std::vector<std::pair<int, BatchRunner>> kBatches = {
    {21, below21}, {22, below22}, {23, below23}, {25, below25}, {26, below26}, {27, below27},
    {29, below29}, {30, below30}, {33, below33}, {34, below34}, {35, below35}, {36, below36},
    {37, below37}, {38, below38}, {39, below39}, {40, below40}, {41, below41}, {42, below42},
    {43, below43}, {44, below44}, {45, below45}, {46, below46}, {47, below47}, {48, below48},
    {49, below49}, {50, below50}, {51, below51}, {52, below52}, {53, below53}, {54, below54},
    {55, below55}, {56, below56}};
}  // namespace

void ConvertInit(int oldVersion, const SchemaTables& target) {
    Batch batch(target);
    for (const auto& [threshold, run] : kBatches) {
        if (oldVersion < threshold) {
            run(batch);
        }
    }
}
