/*
 * Works out, for a score database at an older version, what each column of the new layout is to
 * hold, as changes to the tables' plans. ConvertInit walks the batch table in ascending order and
 * hands the same Batch to every step whose threshold lies above the old version. The steps call
 * Batch's methods, which find the table's plan, change it and pass any problem text on to be
 * reported or, for a few listed changes, passed over. Order matters within and between batches,
 * since each change builds on the expressions and columns left by those before it. After the first
 * reported failure the remaining column changes do nothing.
 */
#include "shell/SchemaBatches.h"

#include "core/Clock.h"
#include "shell/UpgradeStatements.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {
// A type named here is written out only for a column that the new table does not declare itself;
// TablePlan::rewrite takes the others from the new table's own declaration.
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

// The changes the batches expect to fail, by batch and change: the club's travellers choice is
// added again where an earlier batch already added it.
struct ExpectedFailure {
    int threshold;
    // Must match, letter for letter, the name Batch builds for the change, such as "add" and then
    // table.column; rewording that name there would turn the expected failure into one that ends
    // the upgrade.
    const char* change;
};
// From version 28, batch 29 adds the column, so the adds in batches 30 and 34 both find it there
// and are passed over.
const ExpectedFailure kExpectedFailures[] = {{30, "add tblClub.Show_travellers"},
                                             {34, "add tblClub.Show_travellers"}};

// The ISO form puts year, month and day in fixed width, so comparing two such texts as text gives
// their order in time.
QString daysAgo(int days) {
    return Today().addDays(-days).toString(Qt::ISODate);
}

// The changes of one batch, made on the plans as they are asked for.
class Batch {
public:
    // Keeps references to both, so the plans and the statements must outlive the batch.
    Batch(TablePlans& plans, UpgradeStatements& sql) : m_plans(plans), m_sql(sql) {}

    // Comes before a batch's first change: the threshold decides which failures are expected, and
    // the stage is the batch's name for the statements.
    void begin(int threshold) {
        m_threshold = threshold;
        m_sql.setStage(QStringLiteral("the batch for versions below %1").arg(threshold));
    }
    // The new column reads as null for every row until a later change gives it a value.
    void add(const QString& table, const QString& column, const QString& type) {
        change(QStringLiteral("add %1.%2").arg(table, column), table,
               [&](TablePlan& plan) { return plan.add(column, type); });
    }
    // Replaces whatever expression the column had, for every row, and forgets the old column it
    // carried, so the check after the rewrite does not count the overwritten values as lost.
    void set(const QString& table, const QString& column, const QVariant& value) {
        change(QStringLiteral("set %1.%2").arg(table, column), table,
               [&](TablePlan& plan) { return plan.set(column, value); });
    }
    void addSet(const QString& table, const QString& column, const QString& type,
                const QVariant& value) {
        // When the add fails as expected, the set still runs and overwrites the existing column.
        // When it fails otherwise, the failure is recorded and the set does nothing.
        add(table, column, type);
        set(table, column, value);
    }
    // A column in braces in the condition stands for the value the plan gives it at this point,
    // not for what the old table stores; each ? takes the next of the params.
    void setWhere(const QString& table, const QString& column, const QVariant& value,
                  const QString& condition, const SqlParams& params = {}) {
        change(QStringLiteral("set %1.%2 where %3").arg(table, column, condition), table,
               [&](TablePlan& plan) { return plan.setWhere(column, value, condition, params); });
    }
    // The target takes over the source's expression as it stands now, so later changes to the
    // source, even its removal, do not reach the target.
    void copy(const QString& table, const QString& target, const QString& source) {
        change(QStringLiteral("set %1.%2 to %3").arg(table, target, source), table,
               [&](TablePlan& plan) { return plan.copy(target, source); });
    }
    // Brings the old ways of storing a flag to 0 or 1 through OldFlagSql: -1 and 'Yes' become 1,
    // while 0, null and 'No' become 0.
    void copyFlag(const QString& table, const QString& target, const QString& source) {
        change(QStringLiteral("set %1.%2 to %3").arg(table, target, source), table,
               [&](TablePlan& plan) { return plan.copyFlag(target, source); });
    }
    // Takes the column out of the plan alone. Copies made from it earlier stay good, because their
    // expressions read the old table's row.
    void drop(const QString& table, const QString& column) {
        change(QStringLiteral("drop %1.%2").arg(table, column), table,
               [&](TablePlan& plan) { return plan.drop(column); });
    }
    // A column given a new type through a temporary one; between runs after the copy back.
    void rebuild(const QString& table, const QString& column, const QString& type,
                 const QString& temporary, const QString& temporaryType,
                 const std::function<void()>& between = {}) {
        // The value is parked under the temporary name because a plan refuses two columns of one
        // name: the old column has to go before its namesake can be added, and the copy has to
        // come before that drop.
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
    // Reports through fail directly, since change needs a plan that exists already.
    void create(const QString& table, const QStringList& columns) {
        if (m_plans.count(table)) {
            fail(QStringLiteral("create %1").arg(table),
                 QStringLiteral("the table %1 exists already").arg(table));
            return;
        }
        // Every column starts as null without a type. The rewrite makes such a table empty from
        // the program's own declaration, and fails if that declares a column neither listed here
        // nor added by a later batch.
        m_plans[table] = TablePlan::created(table, columns);
    }

private:
    void change(const QString& name, const QString& table,
                const std::function<QString(TablePlan&)>& make) {
        // Lets the batches run on without checking each step: once something has failed, the
        // changes that follow leave the plans alone.
        if (m_sql.failed()) {
            return;
        }
        // A missing table counts as a failed change like any other. The plan's own methods return
        // an empty text when they succeed.
        const auto plan = m_plans.find(table);
        fail(name, plan == m_plans.end() ? QStringLiteral("there is no table %1").arg(table)
                                         : make(plan->second));
    }
    void fail(const QString& name, const QString& problem) {
        if (problem.isEmpty() || isExpected(name)) {
            return;
        }
        // The text reads like "drop tblClub.X: tblClub has no column X".
        m_sql.fail(name + QStringLiteral(": ") + problem);
    }
    // Both the batch and the change must match, so the same add in a batch that is not listed
    // still ends the upgrade.
    bool isExpected(const QString& name) const {
        return std::any_of(std::begin(kExpectedFailures), std::end(kExpectedFailures),
                           [&](const ExpectedFailure& expected) {
                               return expected.threshold == m_threshold &&
                                      name == QLatin1String(expected.change);
                           });
    }

    TablePlans& m_plans;
    UpgradeStatements& m_sql;
    int m_threshold = 0;
};

void addFlags(Batch& b, const QString& table, const QStringList& columns) {
    for (const QString& column : columns) {
        b.addSet(table, column, kByte, 0);
    }
}

// Shared by three batches: below44 adds these to the events, below45 adds them to the club and
// drops them from the events, and below55 adds them to the events again.
const QStringList kHandRecordFlags = {
    QStringLiteral("View_hand_records"), QStringLiteral("Enter_hand_records"),
    QStringLiteral("Play_hands"), QStringLiteral("Allow_validation")};

void below21(Batch& b) {
    b.addSet(kNames, QStringLiteral("Guest"), kByte, 0);
    b.addSet(kTeams, QStringLiteral("Wins_draws"), kSingle, 0);
    // These three columns last until the next batch. They are added all the same, because below22
    // drops them and a drop of a missing column fails.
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
    b.create(
        QStringLiteral("tblSwissTeams"),
        {QStringLiteral("Event_key"), QStringLiteral("Team1_no"), QStringLiteral("Team2_no"),
         QStringLiteral("Team1_score"), QStringLiteral("Team2_score"),
         QStringLiteral("Wins_draws1"), QStringLiteral("Wins_draws2"), QStringLiteral("Round_no")});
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
    // After below29 has run, the add is passed over as expected and the set puts 1 in the column
    // once more.
    b.addSet(kClub, QStringLiteral("Show_travellers"), kByte, 1);
    b.addSet(kClub, QStringLiteral("Club_scoring"), kShort, 0);
    addFlags(b, kClub,
             {QStringLiteral("Enable_bridgepads"), QStringLiteral("Enable_bridgemates"),
              QStringLiteral("Enable_smartphones")});
    b.add(kEvent, QStringLiteral("Use_wireless"), kByte);
    // Has to come before the drop, after which the plan no longer knows the source column.
    b.copyFlag(kEvent, QStringLiteral("Use_wireless"), QStringLiteral("Use_bridgePads"));
    b.drop(kEvent, QStringLiteral("Use_bridgePads"));
    b.addSet(kEvent, QStringLiteral("Bridgemates_recdata_id"), kLong, 0);
    b.addSet(kEvent, QStringLiteral("Smartphones_recdata_id"), kLong, 0);
    b.addSet(kSystem, QStringLiteral("Active_wireless_db_no"), kShort, 0);
}

void below33(Batch& b) {
    // Applies to every club row, whatever number it held.
    b.set(kClub, QStringLiteral("Display_events"), 50);
}

void below34(Batch& b) {
    b.addSet(kClub, QStringLiteral("Show_travellers"), kByte, 1);
}

void below35(Batch& b) {
    b.drop(kNames, QStringLiteral("NGS_name_exempt"));
    addFlags(b, QStringLiteral("tblPlayers"),
             {QStringLiteral("NGS_exempt1"), QStringLiteral("NGS_exempt2")});
    addFlags(b, kTeams,
             {QStringLiteral("NGS_exempt1"), QStringLiteral("NGS_exempt2"),
              QStringLiteral("NGS_exempt3"), QStringLiteral("NGS_exempt4")});
    // A scale of 6 becomes 4; every other value, null included, stays as it was.
    b.setWhere(kEvent, QStringLiteral("MP_scale"), 4, QStringLiteral("{MP_scale} = 6"));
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
    // The general value goes first, because set replaces the whole expression and would wipe out
    // an exception made before it. A Pairs event then gets 0 unless its Results_only flag is on;
    // one with 'Yes' there keeps 1, as do events of other kinds.
    b.set(kEvent, QStringLiteral("NGS_event_exempt"), 1);
    b.setWhere(kEvent, QStringLiteral("NGS_event_exempt"), 0,
               QStringLiteral("{Event_qual} = 'Pairs' and not ") +
                   OldFlagSql(QStringLiteral("{Results_only}")));
    // The ? takes the date 60 days before the upgrade. An event without a date does not meet the
    // condition and keeps its value.
    b.setWhere(kEvent, QStringLiteral("Data_changed"), 1,
               QStringLiteral("{Event_qual} = 'TeamsT' and {Event_Date} >= ?"), {daysAgo(60)});
}

void below41(Batch& b) {
    b.addSet(kEvent, QStringLiteral("BwebCsvXml"), kByte, 1);
}

void below42(Batch& b) {
    // Done before the copies so that they take the mended value: null gives 0 in both new columns,
    // and 12 gives 12 in both.
    b.setWhere(kTeams, QStringLiteral("Boards_played"), 0,
               QStringLiteral("{Boards_played} is null"));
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
    // The old country moves to Ecats_country before its column is dropped, as the name
    // Club_country is then used again for a number that starts at 0.
    b.copy(kClub, QStringLiteral("Ecats_country"), QStringLiteral("Club_country"));
    b.drop(kClub, QStringLiteral("Club_country"));
    b.addSet(kClub, QStringLiteral("Club_country"), kShort, 0);
    b.rebuild(kEvent, QStringLiteral("BwebEventID"), kText, QStringLiteral("BwebEventID_tmp"),
              kText);
    b.add(kClub, QStringLiteral("Club_union_id"), kText);
    b.copy(kClub, QStringLiteral("Club_union_id"), QStringLiteral("Club_Union_no"));
    // The braces stand for the value just copied from Club_Union_no, so '0' becomes an empty text
    // and '12' stays '12'.
    b.setWhere(kClub, QStringLiteral("Club_union_id"), QString(),
               QStringLiteral("{Club_union_id} = '0'"));
    b.drop(kClub, QStringLiteral("Club_Union_no"));
    b.addSet(kClub, QStringLiteral("Usebio_12"), kByte, 1);
    b.addSet(kSystem, QStringLiteral("WBU_download"), kDateTime, daysAgo(7));
}

// The club's flags start at 0; what the events held in these columns is not carried over.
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
    // The step in between runs once the numbers are back in EBU_no and empties those that are '0'.
    // The plan notes these rows as exceptions, so the check after the rewrite does not report them
    // as lost values.
    b.rebuild(kNames, QStringLiteral("EBU_no"), kText, QStringLiteral("EBU_no1"), kText, [&b] {
        b.setWhere(kNames, QStringLiteral("EBU_no"), QString(), QStringLiteral("{EBU_no} = '0'"));
    });
    const QString travellers = QStringLiteral("tblTravellers");
    const QString fines[] = {QStringLiteral("Fine_NS"), QStringLiteral("Fine_EW")};
    const QString temporaries[] = {QStringLiteral("Fine_NS_1"), QStringLiteral("Fine_EW_1")};
    // Both fines move together at each stage; the table itself is written once, afterwards.
    for (const QString& temporary : temporaries) b.add(travellers, temporary, kSingle);
    // The two arrays are paired by index, so Fine_NS goes through Fine_NS_1 and Fine_EW through
    // Fine_EW_1.
    for (int i = 0; i < 2; ++i) b.copy(travellers, temporaries[i], fines[i]);
    for (const QString& fine : fines) b.drop(travellers, fine);
    for (const QString& fine : fines) b.add(travellers, fine, kSingle);
    for (int i = 0; i < 2; ++i) b.copy(travellers, fines[i], temporaries[i]);
    for (const QString& temporary : temporaries) b.drop(travellers, temporary);
    b.addSet(kClub, QStringLiteral("CBAI_club_factor"), kShort, 0);
}

void below47(Batch& b) {
    // Empties the ids in every database below this version, including those that below44 has just
    // carried through its rebuild.
    b.set(kEvent, QStringLiteral("BwebEventID"), QString());
    b.drop(kEvent, QStringLiteral("MP_count"));
    b.drop(kEvent, QStringLiteral("Accuracy"));
    b.drop(kEvent, QStringLiteral("MP_first_ser_no"));
}

void below48(Batch& b) {
    // Taken once, so both columns get the same day even if midnight passes in between.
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
    // Fills the column below48 left null, and also overwrites handicaps already stored in a
    // database from version 48 to 50.
    b.set(kNames, QStringLiteral("Handicap"), -100);
}

void below52(Batch& b) {
    b.addSet(kClub, QStringLiteral("Enter_Results_Method"), kShort, 1);
}

// Turns diagrams on where the hand records flag is set and never turns them off elsewhere. Running
// it twice, as an upgrade from version 52 does, gives the same result as once.
void diagramsWhereHandRecords(Batch& b) {
    b.setWhere(kClub, QStringLiteral("Hand_diagrams"), 1,
               OldFlagSql(QStringLiteral("{Hand_records}")));
}

void below53(Batch& b) {
    diagramsWhereHandRecords(b);
}

void below54(Batch& b) {
    diagramsWhereHandRecords(b);
    b.set(kClub, QStringLiteral("Show_travellers"), 1);
}

void below55(Batch& b) {
    // Needed again because below45 dropped them from the events; they start at 0 and do not take
    // the club's values.
    addFlags(b, kEvent, kHandRecordFlags);
}

void below56(Batch& b) {
    b.rebuild(kClub, QStringLiteral("EBU_password"), kText, QStringLiteral("EBU_password1"), kText);
}

// The correction log keeps each changed line's result before and after the change.
QStringList correctionColumns() {
    // Nine columns that identify the line, then ten result fields for each side, 29 in all,
    // running from Before_stored to Before_fine_EW and then from After_stored to After_fine_EW.
    QStringList columns = {
        QStringLiteral("Correction_key"), QStringLiteral("Event_Key"), QStringLiteral("Changed_at"),
        QStringLiteral("Origin"),         QStringLiteral("Board_no"),  QStringLiteral("Table_no"),
        QStringLiteral("Round_no"),       QStringLiteral("Pair_NS"),   QStringLiteral("Pair_EW")};
    for (const char* side : {"Before_", "After_"}) {
        for (const char* field : {"stored", "contract", "declarer", "tricks", "lead", "NS_score",
                                  "EW_score", "average", "fine_NS", "fine_EW"}) {
            columns << QLatin1String(side) + QLatin1String(field);
        }
    }
    return columns;
}

// A finished session: when it was finished, the steps that sent its files, the ranking they
// sent, and the log of corrections since.
void below57(Batch& b) {
    // Sessions already in the database get an empty text here, whether or not they were played to
    // the end.
    b.addSet(kEvent, QStringLiteral("Finished_at"), kDateTime, QString());
    b.addSet(kEvent, QStringLiteral("Finished_steps"), kText, QString());
    b.create(QStringLiteral("tblCorrections"), correctionColumns());
    b.create(QStringLiteral("tblSentRanking"),
             {QStringLiteral("Event_Key"), QStringLiteral("Entry"), QStringLiteral("Names"),
              QStringLiteral("Place"), QStringLiteral("Score"), QStringLiteral("Master_points")});
}

// The log keeps team match scores and typed totals too: which one, and its result in words.
void below58(Batch& b) {
    const QString corrections = QStringLiteral("tblCorrections");
    // From version 57 the log's existing lines get empty texts; from an older version the table
    // has just been planned by below57 and has no rows to fill.
    for (const char* column : {"Entry", "Before_text", "After_text"}) {
        b.addSet(corrections, QLatin1String(column), kText, QString());
    }
}

using BatchRunner = void (*)(Batch&);
// Must stay in ascending order, since it is walked as it stands. Thresholds may skip numbers:
// versions 30, 31 and 32 all start with batch 33.
const std::vector<std::pair<int, BatchRunner>> kBatches = {
    {21, below21}, {22, below22}, {23, below23}, {25, below25}, {26, below26}, {27, below27},
    {29, below29}, {30, below30}, {33, below33}, {34, below34}, {35, below35}, {36, below36},
    {37, below37}, {38, below38}, {39, below39}, {40, below40}, {41, below41}, {42, below42},
    {43, below43}, {44, below44}, {45, below45}, {46, below46}, {47, below47}, {48, below48},
    {49, below49}, {50, below50}, {51, below51}, {52, below52}, {53, below53}, {54, below54},
    {55, below55}, {56, below56}, {57, below57}, {58, below58}};
}  // namespace

void ConvertInit(int oldVersion, TablePlans& plans, UpgradeStatements& sql) {
    Batch batch(plans, sql);
    for (const auto& [threshold, run] : kBatches) {
        // A database at version 47 skips batch 47 and runs 48 to 58. Checking for failure before
        // begin keeps a later batch from taking over the stage of the one that failed.
        if (oldVersion < threshold && !sql.failed()) {
            batch.begin(threshold);
            run(batch);
        }
    }
}
