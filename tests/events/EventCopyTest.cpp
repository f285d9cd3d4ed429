/*
 * Checks CopyEventWithRows, which copies one event and its dependent rows from a source database
 * on WorkDb into ScoreDb. A test first opens a source shaped like a given schema version, seeds
 * it, runs the copy, and then reads the target back by the key the copy returned. Sources older
 * than the current schema show what fills the missing columns, while version 56 sources carry the
 * full set. The closing tests cover copies that must leave the target unchanged: an event without
 * tables, a failure part way and a source that is too new.
 */
#include "EventFixture.h"

#include "core/AppContext.h"
#include "core/TransferFile.h"
#include "events/EventCopy.h"
#include "platform/Db.h"

#include <QSqlQuery>

namespace {

// Columns that a database of an older schema does not have yet, by the version that added them.
struct AddedColumn {
    const char* table;
    const char* column;
    // First version that has the column. A source of exactly that version keeps it: version 35 has
    // NGS_exempt1 (35) but not League (36).
    int version;
};
// Each entry is judged by itself, so the order is free. The highest version here is 50, so a
// version 56 source loses nothing. A column listed with too low a version would stay in sources
// that should lack it, and the copy would then never be tried without it.
constexpr AddedColumn kAdded[] = {
    {"tblEvent", "P2P_charge_rate", 18},   {"tblEvent", "NGS_event_exempt", 18},
    {"tblEvent", "Results_only", 19},      {"tblEvent", "League", 36},
    {"tblEvent", "MP_colour", 37},         {"tblEvent", "BwebEventID", 39},
    {"tblEvent", "BwebCsvXml", 41},        {"tblEvent", "Master_factor", 49},
    {"tblEvent", "Restricted_event", 49},  {"tblEvent", "Event_handicapped", 50},
    {"tblEvent", "Handicap_file", 50},     {"tblPlayers", "NGS_exempt1", 35},
    {"tblPlayers", "NGS_exempt2", 35},     {"tblTeams", "NGS_exempt1", 35},
    {"tblTeams", "NGS_exempt2", 35},       {"tblTeams", "NGS_exempt3", 35},
    {"tblTeams", "NGS_exempt4", 35},       {"tblTeams", "Wins_draws", 21},
    {"tblTeams", "Boards_played_NS", 42},  {"tblTeams", "Boards_played_EW", 42},
    {"tblTravellers", "Average", 18},      {"tblTravellers", "Fine_NS", 18},
    {"tblTravellers", "Fine_EW", 18},      {"tblTravellers", "Contract", 18},
    {"tblTravellers", "Result_tricks", 18}, {"tblTravellers", "Declarer", 18},
    {"tblTravellers", "Lead_card", 18},
};

}  // namespace

// Adds the source side to EventFixture: openSource and sourceEvent work on WorkDb, while value and
// the inherited eventValue and rowCount read the copy in ScoreDb. openSource has to run before
// sourceEvent, since that inserts into the file it opened.
class EventCopyTest : public EventFixture {
protected:
    // A source database on the work slot shaped as a file of that schema version: the columns
    // added later are really missing, so reading one of them would fail.
    void openSource(int version)
    {
        // The version is part of the file name, so a test that opens two versions in turn gets two
        // separate files.
        const QString path = tempPath(QStringLiteral("source%1.otx").arg(version));
        ASSERT_TRUE(CreateEventTransferFile(path, nullptr));
        ASSERT_TRUE(Db::open(WorkDb, path));
        // Starts from a complete file and takes columns away. For version 17 every listed column
        // goes; for version 30 Wins_draws (21) stays while NGS_exempt1 (35) and Boards_played_NS
        // (42) go.
        for (const AddedColumn& added : kAdded) {
            if (version < added.version) {
                // Table and column names cannot be bound as SQL parameters, so they are put into
                // the text; they come only from the constant table above.
                ASSERT_TRUE(ExecuteCommand(QStringLiteral("alter table %1 drop column %2")
                                               .arg(QLatin1String(added.table), QLatin1String(added.column)),
                                           WorkDb));
            }
        }
        // Before version 18 a traveller held its adjustment in this one column, which the copy has
        // to turn into Average.
        if (version < 18) {
            ASSERT_TRUE(ExecuteCommand(QStringLiteral("alter table tblTravellers add column Adjustment TEXT"), WorkDb));
        }
        // The copy goes by the version number in the file as well as by its columns, so the number
        // must match the shape just made.
        ASSERT_TRUE(ExecuteCommand(QStringLiteral("update tblSystem set Db_version = ?"), WorkDb, true,
                                   {QString::number(version)}));
    }
    // Inserts an event into the source and returns its key, or 0 if the insert failed. The values
    // given are added after the defaults.
    qint64 sourceEvent(const ColumnValues& values)
    {
        // Club 77 stands for a foreign club, so that a copy which kept the source's club can be
        // told from one that took the current club.
        ColumnValues all{{QStringLiteral("Club_key"), 77}};
        all.insert(all.end(), values.begin(), values.end());
        // An event with no tables is skipped by the copy, so 5 is filled in unless the test names
        // No_of_tables itself. Adding it regardless would name the column twice in the insert.
        if (std::none_of(values.begin(), values.end(), [](const auto& v) { return v.first == "No_of_tables"; })) {
            all.emplace_back(QStringLiteral("No_of_tables"), 5);
        }
        return DbInsert(QStringLiteral("tblEvent"), all, WorkDb).value_or(0);
    }
    // Reads one value from the target. With no result it gives an empty QVariant, which toInt
    // turns into 0 and toString into an empty string; isNull tells NULL from a real 0.
    QVariant value(const QString& sql, const SqlParams& params = {}) const
    {
        return DbScalar(sql, ScoreDb, params).value_or(QVariant());
    }
    // Copies an event that is expected to succeed and reports the error text if it does not. It
    // uses EXPECT because the ASSERT macros only work in functions returning void. A result of 0
    // means failure or a skipped event, so callers check for a key above 0 before reading rows.
    qint64 copyIn(qint64 sourceKey)
    {
        AppError error;
        const auto key = CopyEventWithRows(sourceKey, WorkDb, ScoreDb, &error);
        EXPECT_TRUE(key.has_value()) << error.description.toStdString();
        return key.value_or(0);
    }
};

// A version 17 source has Adjustment but neither Average nor Contract, so the copy must derive the
// first and leave the second empty. Columns missing from the event row get fixed values as well:
// P2P_charge_rate becomes 1, Results_only 0.
TEST_F(EventCopyTest, VersionSeventeenAdjustmentsBecomeAveragesAndContractsStayEmpty)
{
    openSource(17);
    const qint64 source = sourceEvent({{QStringLiteral("Event_qual"), QStringLiteral("Pairs")}});
    for (const char* adjustment : {"A6040", ""}) {
        ASSERT_TRUE(DbInsert(QStringLiteral("tblTravellers"),
                             {{QStringLiteral("Event_Key"), source}, {QStringLiteral("Board_no"), 1},
                              {QStringLiteral("NS_score"), 0}, {QStringLiteral("EW_score"), 0},
                              {QStringLiteral("Adjustment"), QString::fromLatin1(adjustment)}},
                             WorkDb));
    }
    const qint64 copy = copyIn(source);
    ASSERT_GT(copy, 0);
    // Ordering by rowid relies on the rows being copied in the order they were inserted: A6040
    // first, the empty adjustment second.
    auto rows = DbSelect(QStringLiteral("select Average, Contract, Result_tricks from tblTravellers where Event_Key = ? "
                                        "order by rowid"),
                         ScoreDb, {copy});
    ASSERT_TRUE(rows && rows->next());
    // The digit pairs 60 and 40 of A6040 each come out padded to three places, 060 and 040. The
    // empty adjustment below must stay empty and not become a zero average.
    EXPECT_EQ(rows->value(0).toString(), "060040");
    EXPECT_EQ(rows->value(1).toString(), "");
    ASSERT_TRUE(rows->next());
    EXPECT_EQ(rows->value(0).toString(), "");
    EXPECT_EQ(eventValue(copy, "P2P_charge_rate").toInt(), 1);
    EXPECT_EQ(eventValue(copy, "Results_only").toInt(), 0);
}

// Runs the same checks on a source that lacks these columns and on one that has them. Version 35
// must yield the fixed values, version 56 the values stored in the source.
TEST_F(EventCopyTest, ColumnsNewerThanTheSourceTakeTheirFixedValues)
{
    struct Case {
        int version;
        int league, colour, csvXml, restricted, handicapped;
        QString bwebId, handicapFile;
        double factor;
    };
    // Each value in the second row differs from its fixed value in the first, so a copy that
    // always wrote the fixed values would fail. BwebCsvXml is the one whose fixed value is 1,
    // hence the 0 for version 56. The apostrophe in the path checks that text reaches the target
    // intact.
    const std::vector<Case> cases = {
        {35, 0, 0, 1, 0, 0, "", "", 0.0},
        {56, 1, 2, 0, 1, 1, "B-77", "/h/o'neill's/club.txt", 1.5},
    };
    for (const Case& c : cases) {
        openSource(c.version);
        ColumnValues values{{QStringLiteral("Event_qual"), QStringLiteral("Pairs")}};
        // These columns were dropped from the version 35 source, so naming them in its insert
        // would fail.
        if (c.version == 56) {
            values.insert(values.end(), {{QStringLiteral("League"), 1},
                                         {QStringLiteral("MP_colour"), 2},
                                         {QStringLiteral("BwebEventID"), QStringLiteral("B-77")},
                                         {QStringLiteral("BwebCsvXml"), 0},
                                         {QStringLiteral("Master_factor"), 1.5},
                                         {QStringLiteral("Restricted_event"), 1},
                                         {QStringLiteral("Event_handicapped"), 1},
                                         {QStringLiteral("Handicap_file"), QStringLiteral("/h/o'neill's/club.txt")}});
        }
        const qint64 copy = copyIn(sourceEvent(values));
        // Frees the work slot before the next round opens its own file there. The checks below
        // read only ScoreDb.
        Db::close(WorkDb);
        ASSERT_GT(copy, 0) << c.version;
        EXPECT_EQ(eventValue(copy, "League").toInt(), c.league) << c.version;
        EXPECT_EQ(eventValue(copy, "MP_colour").toInt(), c.colour) << c.version;
        EXPECT_EQ(eventValue(copy, "BwebEventID").toString(), c.bwebId) << c.version;
        EXPECT_EQ(eventValue(copy, "BwebCsvXml").toInt(), c.csvXml) << c.version;
        EXPECT_EQ(eventValue(copy, "Master_factor").toDouble(), c.factor) << c.version;
        EXPECT_EQ(eventValue(copy, "Restricted_event").toInt(), c.restricted) << c.version;
        EXPECT_EQ(eventValue(copy, "Event_handicapped").toInt(), c.handicapped) << c.version;
        EXPECT_EQ(eventValue(copy, "Handicap_file").toString(), c.handicapFile) << c.version;
    }
}

// Separates what a copy keeps from what it resets. Names, the contract and Total_percent survive;
// the club, links to files and devices, and computed results such as Boards_played and FMP_NS do
// not. The source fields that must be reset hold values other than the expected ones, so an
// unchanged copy would be noticed.
TEST_F(EventCopyTest, CopyBelongsToTheCurrentClubAndIsScoredAgain)
{
    openSource(56);
    const qint64 source = sourceEvent({{QStringLiteral("Description"), QStringLiteral("O'Brien's Howell")},
                                       {QStringLiteral("Event_Date"), QStringLiteral("2024-01-15")},
                                       {QStringLiteral("Event_qual"), QStringLiteral("Pairs")},
                                       {QStringLiteral("Movement_type"), QStringLiteral("Howell")},
                                       {QStringLiteral("Section_letter"), QStringLiteral("B")},
                                       {QStringLiteral("P_Section_Key"), 4},
                                       {QStringLiteral("Bridgepad_file_no"), 3},
                                       {QStringLiteral("Use_wireless"), 1},
                                       {QStringLiteral("Hand_records_file"), QStringLiteral("h.pbn")},
                                       {QStringLiteral("Play_hands"), 1},
                                       {QStringLiteral("MP_file_ser_no"), 12},
                                       {QStringLiteral("Data_changed"), 0}});
    ASSERT_TRUE(DbInsert(QStringLiteral("tblPlayers"),
                         {{QStringLiteral("Event_Key"), source}, {QStringLiteral("Pair_Number"), 1},
                          {QStringLiteral("Sur1"), QStringLiteral("O'Neill")}, {QStringLiteral("Boards_played"), 24},
                          {QStringLiteral("Total_percent"), 56.23}, {QStringLiteral("Nam_Merge"), 1}},
                         WorkDb));
    ASSERT_TRUE(DbInsert(QStringLiteral("tblTravellers"),
                         {{QStringLiteral("Event_Key"), source}, {QStringLiteral("Board_no"), 1},
                          {QStringLiteral("NS_score"), 420}, {QStringLiteral("EW_score"), 0},
                          {QStringLiteral("Contract"), QStringLiteral("4S")}, {QStringLiteral("FMP_NS"), 6.5}},
                         WorkDb));
    const qint64 copy = copyIn(source);
    ASSERT_GT(copy, 0);
    EXPECT_EQ(eventValue(copy, "Club_key").toLongLong(), gCurrentClubKey);
    EXPECT_EQ(eventValue(copy, "Description").toString(), "O'Brien's Howell");
    // The source says Howell; the copy always has to be marked as a predefined movement here,
    // although its description stays as it was.
    EXPECT_EQ(eventValue(copy, "Movement_type").toString(), "PreDef");
    for (const char* zero : {"P_Section_Key", "Bridgepad_file_no", "Use_wireless", "Play_hands", "MP_file_ser_no"}) {
        EXPECT_EQ(eventValue(copy, zero).toInt(), 0) << zero;
    }
    EXPECT_EQ(eventValue(copy, "Section_letter").toString(), "");
    EXPECT_EQ(eventValue(copy, "Hand_records_file").toString(), "");
    // Goes from 0 to 1, marking the copy as changed so that it is due for scoring.
    EXPECT_EQ(eventValue(copy, "Data_changed").toInt(), 1);
    EXPECT_EQ(value("select Sur1 from tblPlayers where Event_Key = ?", {copy}).toString(), "O'Neill");
    EXPECT_EQ(value("select Boards_played from tblPlayers where Event_Key = ?", {copy}).toInt(), 0);
    EXPECT_EQ(value("select Total_percent from tblPlayers where Event_Key = ?", {copy}).toDouble(), 56.23);
    EXPECT_EQ(value("select Nam_Merge from tblPlayers where Event_Key = ?", {copy}).toInt(), 1);
    EXPECT_EQ(value("select Contract from tblTravellers where Event_Key = ?", {copy}).toString(), "4S");
    EXPECT_EQ(value("select FMP_NS from tblTravellers where Event_Key = ?", {copy}).toDouble(), 0.0);
}

// A version 30 team row has Wins_draws (21) but not the exempt or boards played columns (35 and
// 42). The copy must keep 2.5 for the first and supply zeros for the others without shifting
// values between neighbouring columns.
TEST_F(EventCopyTest, TeamsOfAnOldSourceKeepTheirMatchesAndNamesInPlace)
{
    openSource(30);
    const qint64 source = sourceEvent({{QStringLiteral("Event_qual"), QStringLiteral("Teams")}});
    ASSERT_TRUE(DbInsert(QStringLiteral("tblTeams"),
                         {{QStringLiteral("Event_key"), source}, {QStringLiteral("Team_no"), 1},
                          {QStringLiteral("SurEW2"), QStringLiteral("D'Arcy")}, {QStringLiteral("Nam_merge_NS"), 0},
                          {QStringLiteral("Nam_merge_EW"), 1}, {QStringLiteral("Wins_draws"), 2.5}},
                         WorkDb));
    // team 1 against 2 has a score, against 3 none; no row for 2 against 3 at all
    ASSERT_TRUE(DbInsert(QStringLiteral("tblTeamScores"),
                         {{QStringLiteral("Event_key"), source}, {QStringLiteral("Team1_no"), 1},
                          {QStringLiteral("Team2_no"), 2}, {QStringLiteral("Team12_score"), 15},
                          {QStringLiteral("Bds_per_match"), 8}},
                         WorkDb));
    // Team12_score is left out on purpose, so it is NULL: a match without a result, which is not
    // the same as a score of 0.
    ASSERT_TRUE(DbInsert(QStringLiteral("tblTeamScores"),
                         {{QStringLiteral("Event_key"), source}, {QStringLiteral("Team1_no"), 1},
                          {QStringLiteral("Team2_no"), 3}, {QStringLiteral("Bds_per_match"), 8}},
                         WorkDb));
    const qint64 copy = copyIn(source);
    ASSERT_GT(copy, 0);
    EXPECT_EQ(value("select SurEW2 from tblTeams where Event_key = ?", {copy}).toString(), "D'Arcy");
    // NS and EW hold opposite values, 0 and 1, so swapping the two columns would show.
    EXPECT_EQ(value("select Nam_merge_EW from tblTeams where Event_key = ?", {copy}).toInt(), 1);
    EXPECT_EQ(value("select Nam_merge_NS from tblTeams where Event_key = ?", {copy}).toInt(), 0);
    EXPECT_EQ(value("select Wins_draws from tblTeams where Event_key = ?", {copy}).toDouble(), 2.5);
    EXPECT_EQ(value("select NGS_exempt1 + Boards_played_NS from tblTeams where Event_key = ?", {copy}).toInt(), 0);
    // Just the two source rows: the copy must not make up one for team 2 against 3.
    EXPECT_EQ(rowCount("tblTeamScores", copy), 2);
    EXPECT_EQ(value("select Team12_score from tblTeamScores where Event_key = ? and Team2_no = 2", {copy}).toInt(), 15);
    EXPECT_TRUE(value("select Team12_score from tblTeamScores where Event_key = ? and Team2_no = 3", {copy}).isNull());
    EXPECT_EQ(value("select min(Bds_per_match) from tblTeamScores where Event_key = ?", {copy}).toInt(), 8);
}

// Which tables are copied depends on Event_qual together with Results_only. For instance, a SwissT
// event takes tblSwissTeams rows when Results_only is 0, but tblTeamScores rows when it is 1.
TEST_F(EventCopyTest, RowsFollowTheEventTypeAndAnEventWithoutTablesIsSkipped)
{
    openSource(56);
    struct Case {
        const char* type;
        int resultsOnly;
        int players, travellers, rover, teams, scores, swiss;
    };
    // The last six numbers are the rows expected in the copy, in the order of the fields above.
    // TeamsT with results only expects none at all, yet the event row itself is still copied.
    const std::vector<Case> cases = {
        {"Pairs", 0, 1, 1, 1, 0, 0, 0}, {"Pairs", 1, 1, 0, 0, 0, 0, 0}, {"Teams", 1, 0, 0, 0, 1, 1, 0},
        {"TeamsT", 0, 0, 1, 0, 1, 1, 0}, {"TeamsT", 1, 0, 0, 0, 0, 0, 0}, {"SwissT", 0, 0, 0, 0, 1, 0, 1},
        {"SwissT", 1, 0, 0, 0, 1, 1, 0},
    };
    for (const Case& c : cases) {
        const qint64 source = sourceEvent({{QStringLiteral("Event_qual"), QString::fromLatin1(c.type)},
                                           {QStringLiteral("Results_only"), c.resultsOnly}});
        // Every table gets one row for every event type, even where it does not belong, so a count
        // of 0 proves that the copy left it out and not that there was nothing to copy.
        for (const char* table : {"tblPlayers", "tblTravellers", "tblRover", "tblTeams", "tblTeamScores", "tblSwissTeams"}) {
            ASSERT_TRUE(DbInsert(QString::fromLatin1(table), {{QStringLiteral("Event_Key"), source}}, WorkDb));
        }
        const qint64 copy = copyIn(source);
        ASSERT_GT(copy, 0);
        const QString what = QStringLiteral("%1 %2").arg(QLatin1String(c.type)).arg(c.resultsOnly);
        EXPECT_EQ(rowCount("tblPlayers", copy), c.players) << what.toStdString();
        EXPECT_EQ(rowCount("tblTravellers", copy), c.travellers) << what.toStdString();
        EXPECT_EQ(rowCount("tblRover", copy), c.rover) << what.toStdString();
        EXPECT_EQ(rowCount("tblTeams", copy), c.teams) << what.toStdString();
        EXPECT_EQ(rowCount("tblTeamScores", copy), c.scores) << what.toStdString();
        EXPECT_EQ(rowCount("tblSwissTeams", copy), c.swiss) << what.toStdString();
    }
    const int events = rowCount("tblEvent");
    AppError error;
    // A skipped event is a success with key 0. The fallback of -1 keeps it apart from a failure,
    // which has no value.
    EXPECT_EQ(CopyEventWithRows(sourceEvent({{QStringLiteral("No_of_tables"), 0}}), WorkDb, ScoreDb, &error).value_or(-1), 0);
    EXPECT_EQ(rowCount("tblEvent"), events);
}

// Pairs is used because its tblRover rows are copied. With that table gone from the target, the
// copy fails after earlier writes, and these must be undone: no event may remain, and the error
// must carry a description.
TEST_F(EventCopyTest, CopyFailingHalfWayLeavesTheTargetAsItWas)
{
    openSource(56);
    const qint64 source = sourceEvent({{QStringLiteral("Event_qual"), QStringLiteral("Pairs")}});
    ASSERT_TRUE(DbInsert(QStringLiteral("tblRover"), {{QStringLiteral("Event_key"), source}}, WorkDb));
    ASSERT_TRUE(ExecuteCommand(QStringLiteral("drop table tblRover"), ScoreDb));  // the last copy fails
    AppError error;
    EXPECT_FALSE(CopyEventWithRows(source, WorkDb, ScoreDb, &error).has_value());
    EXPECT_FALSE(error.description.isEmpty());
    EXPECT_EQ(rowCount("tblEvent"), 0);
    EXPECT_EQ(rowCount("tblPlayers"), 0);
}

// The source is built as version 56, which the other tests copy without trouble, and then only its
// number is raised to 59. The refusal therefore rests on the number alone, and it must come before
// any event row is written.
TEST_F(EventCopyTest, NewerSourceIsRefusedWithoutWritingAnything)
{
    openSource(56);
    const qint64 source = sourceEvent({{QStringLiteral("Event_qual"), QStringLiteral("Pairs")}});
    ASSERT_TRUE(ExecuteCommand(QStringLiteral("update tblSystem set Db_version = '59'"), WorkDb));
    AppError error;
    EXPECT_FALSE(CopyEventWithRows(source, WorkDb, ScoreDb, &error).has_value());
    EXPECT_EQ(error.description, "This version of Velloscribe is out of date. Please upgrade.");
    EXPECT_EQ(rowCount("tblEvent"), 0);
}
