// Rows a table device can send that cannot be results, sent by the stand-in scorer server among
// valid ones and taken by the control panel's poll: the valid results stored once and right,
// every bad row refused and listed on the panel with where it was played, what it said and why,
// and no other traveller line changed; a scorer file that cannot be read is named on the panel.
#include "../results/GameRules.h"
#include "PanelFixture.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/ProcessHelpers.h"
#include "platform/Grid.h"
#include "support/WaitFor.h"
#include "wireless/ScorerDatabase.h"
#include "wireless/ScorerFamilies.h"
#include "wireless/frmBPControlPanel.h"
#include "wireless/frmRefusedResults.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QUrl>
#include <map>
#include <tuple>

namespace {
// The tests reach for tables 1 to 4, rounds 1 to 3 and both boards of a round, so a smaller
// session would leave at() with no line to return.
constexpr int kTables = 4;  // four rounds of two boards

// A traveller line as it is played and as it stands.
struct Line {
    int table = 0;
    int round = 0;
    int board = 0;
    int ns = 0;
    int ew = 0;
    QString contract;
    QString declarer;
    int tricks = 0;
    QString lead;
    // -1 lies below the scores the tests expect, which are 0 or more, so the default Line that
    // at() returns on failure does not pass for a scored one.
    int nsScore = -1;
    int ewScore = -1;
    // Three digits for North-South, then three for East-West: a remark of "40%-60%" is expected
    // here as "040060".
    QString average;
    // Compares each field, the place as well as the result, so a right score with a wrong lead
    // still counts as a difference.
    bool operator==(const Line&) const = default;
};

// Lets GoogleTest print the two lines in words when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Line& l) {
    return out << "table " << l.table << " round " << l.round << " board " << l.board << ": "
               << l.contract.toStdString() << " by " << l.declarer.toStdString() << ", " << l.tricks
               << " tricks, lead " << l.lead.toStdString() << ", " << l.nsScore << "/" << l.ewScore
               << " " << l.average.toStdString();
}

// One ReceivedData row for the stand-in's "send": its columns and their values.
using Row = std::vector<std::pair<const char*, QString>>;

class RefusedRowsTest : public PanelFixture {
protected:
    void TearDown() override {
        for (int family : {int(BridgepadDb), int(SmartphoneDb)}) {
            KillProcessByName(GetScorerFamily(family).program);
        }
        PanelFixture::TearDown();
    }

    // The columns are selected in the order of Line's members, because each row is turned into a
    // Line by position; a column added to one must be added at the same place in the other. The
    // sort order matters too: at() counts matches in it, and whole lists read at different times
    // are compared element by element.
    std::vector<Line> lines() const {
        std::vector<Line> all;
        auto query = DbSelect(
            QStringLiteral("select Table_no, Round_no, Board_no, Pair_NS, Pair_EW, Contract, "
                           "Declarer, Result_tricks, Lead_card, NS_score, EW_score, Average "
                           "from tblTravellers where Event_Key=? order by Round_no, Table_no, "
                           "Board_no"),
            ScoreDb, {event});
        // A select that fails gives an empty list rather than an error, which then shows as a
        // failure in at() or in a size check.
        while (query && query->next()) {
            all.push_back(
                {query->value(0).toInt(), query->value(1).toInt(), query->value(2).toInt(),
                 query->value(3).toInt(), query->value(4).toInt(), query->value(5).toString(),
                 query->value(6).toString(), query->value(7).toInt(), query->value(8).toString(),
                 query->value(9).toInt(), query->value(10).toInt(), query->value(11).toString()});
        }
        return all;
    }
    // The k-th board (0 or 1) played at the table in the round.
    Line at(int table, int round, int k) const {
        // The table is read anew on each call, so the answer is the line as it stands now. k is
        // counted down only on lines of the right table and round, as && stops before it
        // otherwise: with k = 1 the first match lowers it to 0 and the second is returned. Boards
        // come in ascending order, so k = 0 is the lower number.
        for (const Line& l : lines()) {
            if (l.table == table && l.round == round && k-- == 0) {
                return l;
            }
        }
        // ASSERT macros need a void function, so the failure is recorded and an empty Line
        // returned; the test runs on with it.
        ADD_FAILURE() << "no line at table " << table << " round " << round;
        return {};
    }
    // Writes the result fields to the line found by event, board and both pairs. Table and round
    // are not part of the search and are not written, so changing them in the Line has no effect
    // here. A failed update ends this helper but not the test that called it.
    void store(const Line& l) {
        ASSERT_TRUE(ExecuteCommand(
            QStringLiteral("update tblTravellers set Contract=?, Declarer=?, Result_tricks=?, "
                           "Lead_card=?, NS_score=?, EW_score=?, Average=? where Event_Key=? "
                           "and Board_no=? and Pair_NS=? and Pair_EW=?"),
            ScoreDb, true,
            {l.contract, l.declarer, l.tricks, l.lead, l.nsScore, l.ewScore, l.average, event,
             l.board, l.ns, l.ew}));
    }
    // The row of a result for the line's place, with any column given otherwise.
    static Row played(const Line& l, Row columns) {
        // The place as text, since a test may replace any part of it by something that is no
        // number. The section is 1 throughout.
        Row row{{"section", QStringLiteral("1")},    {"table", QString::number(l.table)},
                {"round", QString::number(l.round)}, {"board", QString::number(l.board)},
                {"ns", QString::number(l.ns)},       {"ew", QString::number(l.ew)}};
        // A column already in the row is replaced, so table 4's line with {"table", "1"} is sent
        // as table 1 and not with two tables. The names are C strings, hence qstrcmp: == would
        // compare addresses.
        for (const auto& column : columns) {
            const auto same = std::find_if(row.begin(), row.end(), [&](const auto& c) {
                return qstrcmp(c.first, column.first) == 0;
            });
            if (same != row.end()) {
                same->second = column.second;
            } else {
                // Columns outside the place, such as contract, result, seat, lead, remarks, erased
                // or id, end up here in the order given.
                row.push_back(column);
            }
        }
        return row;
    }
    // A blank parts the columns and a line break ends the command, so values are percent-encoded
    // to keep their own blanks, quotes and line breaks from splitting the line: a lead of "SK\n"
    // goes out as lead=SK%0A.
    static QString sendLine(const Row& row) {
        QString line = QStringLiteral("send");
        for (const auto& [column, value] : row) {
            line += QLatin1Char(' ') + QLatin1String(column) + QLatin1Char('=') +
                    QString::fromLatin1(QUrl::toPercentEncoding(value));
        }
        return line + QLatin1Char('\n');
    }
    // The stand-in BridgePad server sends the rows into session 1's file and finishes.
    void sendThroughTheServer(const std::vector<Row>& rows) {
        // The script has to be written before the server starts. The assertions below end only
        // this helper, so a server that fails to start is reported while the calling test runs on.
        const QString server = installStandIn(BridgepadDb);
        QString script;
        for (const Row& row : rows) {
            script += sendLine(row);
        }
        writeText(server + QStringLiteral(".script"), script);
        // A marker left by an earlier call in the same test would end the wait below at once,
        // before the new rows are sent.
        QFile::remove(server + QStringLiteral(".done"));
        // A detached process gives no finished signal to wait for, which is why the marker file
        // tells when it is done.
        ASSERT_TRUE(QProcess::startDetached(
            server,
            {QStringLiteral("/f:\"%1\"").arg(WlFilePath(BridgepadDb, QStringLiteral("1.bws")))}));
        // Without this wait the panel could poll a file that holds only some of the rows.
        ASSERT_TRUE(WaitFor([&] { return QFile::exists(server + QStringLiteral(".done")); }));
    }
    // The panel's list of section i's refused rows, one "table|round|board|sent|why" a row.
    QStringList refusedList(int i) {
        QStringList rows;
        // The answer is set up before the click that opens the dialog. It fills rows by reference,
        // so it has to run before this function returns; if no dialog comes up, the list stays
        // empty. A dialog of another type makes the cast throw.
        ui.answerDialog([&rows](QDialog& dialog) {
            const Grid& grid = *dynamic_cast<frmRefusedResults&>(dialog).fgRefused;
            // Row 0 holds the headings, so the results start at 1.
            for (int r = 1; r < grid.rows(); ++r) {
                QStringList cells;
                for (int c = 0; c < 5; ++c) {
                    cells << grid.textMatrix(r, c);
                }
                rows << cells.join(QLatin1Char('|'));
            }
            return int(QDialog::Accepted);
        });
        // i counts from 0, so the first section on the panel is 0.
        panel->sections[size_t(i)].cmdRefusedResults->click();
        return rows;
    }

    // Set by each test from session() before its first use of lines(), at() or store(), which all
    // work on this event alone.
    qint64 event = 0;
};

// Builds the state expected afterwards from the lines as they stood plus the valid results, then
// compares each line with it, so a lost result and a stray write both show. A second poll and then
// a new panel check that what was refused is neither repeated nor forgotten.
TEST_F(RefusedRowsTest, EveryBadRowIsRefusedAndListedAndOnlyTheValidResultsAreStored) {
    enableFamilies({BridgepadDb});
    event = session(1, kTables).front();
    // What the travellers hold already: table 4's 4S= by N, table 3's 6CXX-1 and table 2's
    // passed board.
    Line fourSpades = at(4, 1, 0);
    fourSpades.contract = QStringLiteral("4S");
    fourSpades.declarer = QStringLiteral("N");
    fourSpades.tricks = 10;
    // Vulnerability is given as false whatever the board. The score need not suit the board,
    // because these lines are only checked for staying as they were.
    fourSpades.nsScore = LawsScore(4, QStringLiteral("S"), 0, 10, false);
    fourSpades.ewScore = 0;
    Line sixClubs = at(3, 1, 0);
    sixClubs.contract = QStringLiteral("6Cxx");
    sixClubs.declarer = QStringLiteral("S");
    sixClubs.tricks = 11;
    sixClubs.nsScore = 0;
    // Eleven tricks in a contract for twelve is one down, so LawsScore is negative for the
    // declarer's side; the sign is turned to give East-West a positive score.
    sixClubs.ewScore = -LawsScore(6, QStringLiteral("C"), 2, 11, false);
    Line passed = at(2, 1, 0);
    passed.contract = QStringLiteral("passed");
    passed.nsScore = passed.ewScore = 0;
    for (const Line& l : {fourSpades, sixClubs, passed}) {
        store(l);
    }
    // Taken after the three results are stored and before anything is sent: it is the base of the
    // expected lines and of the count.
    const std::vector<Line> before = lines();

    // Sent as a lead and, with each K turned into a 4, as a contract. The limits on list and log
    // lines near the end depend on its length.
    const QString longText(100000, QLatin1Char('K'));
    // Sent as a lead. That lines() still finds every line afterwards shows that the statement in
    // it had no effect.
    const QString sqlLike = QStringLiteral("'; drop table tblTravellers; --");
    // Copies of lines with no result yet, taken before sending, to which the expected results are
    // added later. Rows for v1, v2, v6 and v7 are valid; v3, v4 and v5 serve the rows refused for
    // their lead.
    const Line v1 = at(1, 1, 0), v2 = at(1, 1, 1), v3 = at(1, 2, 0), v4 = at(1, 2, 1),
               v5 = at(2, 2, 0), v6 = at(2, 2, 1), v7 = at(3, 2, 0);
    // The place is text because the list shows what the row said, even where that is "four" or
    // 99999999999.
    struct Refused {
        Row row;
        QString place;  // "table|round|board" as listed
        QString why;    // part of the reason listed
    };
    // The first four rows carry the board and pairs of lines that already hold a result, so taking
    // one would overwrite or erase something kept in before. Further down, 4S with "+7" claims 10
    // + 7 = 17 tricks out of 13, and board 99999999999 does not fit a 32-bit integer.
    const Refused refused[] = {
        {played(passed, {{"contract", QStringLiteral("0ABCDE")},
                         {"result", QStringLiteral("=")},
                         {"seat", QStringLiteral("N")}}),
         QStringLiteral("2|1|%1").arg(passed.board), QStringLiteral("not a percentage")},
        {played(sixClubs, {{"remarks", QStringLiteral("99%-99%")}}),
         QStringLiteral("3|1|%1").arg(sixClubs.board), QStringLiteral("not a percentage")},
        // A device set to table 1 with table 4's pairs on their own board.
        {played(fourSpades, {{"table", QStringLiteral("1")},
                             {"contract", QStringLiteral("7NT")},
                             {"result", QStringLiteral("=")},
                             {"seat", QStringLiteral("N")}}),
         QStringLiteral("1|1|%1").arg(fourSpades.board), QStringLiteral("at table 4 in round 1")},
        {played(fourSpades, {{"table", QStringLiteral("1")}, {"erased", QStringLiteral("1")}}),
         QStringLiteral("1|1|%1").arg(fourSpades.board), QStringLiteral("at table 4 in round 1")},
        {played(v1, {{"ns", QStringLiteral("9")},
                     {"ew", QStringLiteral("9")},
                     {"contract", QStringLiteral("2C")},
                     {"result", QStringLiteral("=")},
                     {"seat", QStringLiteral("N")}}),
         QStringLiteral("1|1|%1").arg(v1.board), QStringLiteral("no traveller line")},
        {played(at(3, 1, 1),
                {{"contract", QString()}, {"result", QString()}, {"seat", QStringLiteral("N")}}),
         QStringLiteral("3|1|%1").arg(at(3, 1, 1).board), QStringLiteral("cannot be read")},
        {played(at(3, 2, 1), {{"contract", QStringLiteral("4S")},
                              {"result", QStringLiteral("+7")},
                              {"seat", QStringLiteral("N")}}),
         QStringLiteral("3|2|%1").arg(at(3, 2, 1).board), QStringLiteral("more tricks")},
        {played(at(4, 2, 0), {{"contract", QStringLiteral("4S")},
                              {"result", QStringLiteral("=")},
                              {"seat", QString()}}),
         QStringLiteral("4|2|%1").arg(at(4, 2, 0).board), QStringLiteral("no declarer")},
        {played(at(4, 2, 1), {{"contract", QString(longText).replace(QLatin1Char('K'), '4')},
                              {"result", QStringLiteral("=")},
                              {"seat", QStringLiteral("N")}}),
         QStringLiteral("4|2|%1").arg(at(4, 2, 1).board), QStringLiteral("cannot be read")},
        {played(at(4, 3, 0), {{"table", QStringLiteral("four")},
                              {"contract", QStringLiteral("1S")},
                              {"result", QStringLiteral("=")},
                              {"seat", QStringLiteral("N")}}),
         QStringLiteral("four|3|%1").arg(at(4, 3, 0).board), QStringLiteral("out of range")},
        {played(at(4, 3, 0), {{"board", QStringLiteral("99999999999")},
                              {"contract", QStringLiteral("1S")},
                              {"result", QStringLiteral("=")},
                              {"seat", QStringLiteral("N")}}),
         QStringLiteral("4|3|99999999999"), QStringLiteral("out of range")},
        // A result whose lead names no card is not stored without it, unsaid.
        {played(v3, {{"contract", QStringLiteral("3NT")},
                     {"result", QStringLiteral("+1")},
                     {"seat", QStringLiteral("E")},
                     {"lead", QStringLiteral("1Z")}}),
         QStringLiteral("1|2|%1").arg(v3.board), QStringLiteral("the lead cannot be read")},
        {played(v4, {{"contract", QStringLiteral("2H")},
                     {"result", QStringLiteral("-1")},
                     {"seat", QStringLiteral("S")},
                     {"lead", longText}}),
         QStringLiteral("1|2|%1").arg(v4.board), QStringLiteral("the lead cannot be read")},
        {played(v5, {{"contract", QStringLiteral("1NT")},
                     {"result", QStringLiteral("=")},
                     {"seat", QStringLiteral("W")},
                     {"lead", sqlLike}}),
         QStringLiteral("2|2|%1").arg(v5.board), QStringLiteral("the lead cannot be read")},
    };
    // Valid rows between the bad ones.
    std::vector<Row> rows{
        played(v1, {{"contract", QStringLiteral("4S")},
                    {"result", QStringLiteral("=")},
                    {"seat", QStringLiteral("N")},
                    {"lead", QStringLiteral("SK")}}),
        played(v2, {{"contract", QString()}, {"remarks", QStringLiteral("40%-60%")}}),
        played(v6, {{"contract", QStringLiteral("4H")},
                    {"result", QStringLiteral("=")},
                    {"seat", QStringLiteral("N")},
                    {"lead", QStringLiteral("h10")}}),
        played(v7, {{"contract", QStringLiteral("5D")},
                    {"result", QStringLiteral("=")},
                    {"seat", QStringLiteral("E")}}),
        played(v7, {{"erased", QStringLiteral("1")}}),
    };
    // Puts refused rows at positions 1, 3, 5 and 7, between the five valid ones; from the fifth
    // on, 2 * i + 1 is no longer below the size and they go to the end. The valid rows keep their
    // order, which matters for v7: its result must come before the row that erases it.
    for (size_t i = 0; i < std::size(refused); ++i) {
        rows.insert(rows.begin() + qsizetype(std::min(2 * i + 1, rows.size())), refused[i].row);
    }
    sendThroughTheServer(rows);

    openPanel(event);
    // The poll is called directly, so the test does not depend on when a timer fires.
    panel->timRetrieveTimer();

    // The valid results, each on its line and scored by the Laws' table.
    std::map<std::tuple<int, int, int>, Line> expected;
    // Keyed by board and pairs, as in store(). Starting from before means that a line without an
    // accepted result is expected unchanged. That includes v7, whose 5D is sent and then erased,
    // so it gets no entry of its own below.
    for (const Line& l : before) {
        expected[{l.board, l.ns, l.ew}] = l;
    }
    const auto result = [&](Line l, const char* contract, const char* declarer, int level,
                            const char* strain, int tricks, const char* lead) {
        const bool vul = LawsVulnerable(l.board, QLatin1String(declarer));
        const int score = LawsScore(level, QLatin1String(strain), 0, tricks, vul);
        // True for a declarer of "N" or "S"; it decides which side the score belongs to.
        const bool ns = QByteArray("NS").contains(declarer);
        l.contract = QLatin1String(contract);
        l.declarer = QLatin1String(declarer);
        l.tricks = tricks;
        l.lead = QLatin1String(lead);
        // One side gets the score and the other 0. For 4S made by North, not vulnerable, the score
        // is 420: North-South get 420, East-West max(-420, 0) = 0. A contract that goes down has a
        // negative score, which lands as a positive one with the defenders.
        l.nsScore = std::max(ns ? score : -score, 0);
        l.ewScore = std::max(ns ? -score : score, 0);
        expected[{l.board, l.ns, l.ew}] = l;
    };
    // Leads are stored with the card first and the suit last in capitals: "SK" was sent and "KS"
    // is expected, "h10" becomes "10H".
    result(v1, "4S", "N", 4, "S", 10, "KS");
    result(v6, "4H", "N", 4, "H", 10, "10H");
    // A percentage row without a contract sets the average and leaves both scores at 0; the other
    // fields stay as v2 had them.
    Line artificial = v2;
    artificial.nsScore = artificial.ewScore = 0;
    artificial.average = QStringLiteral("040060");
    expected[{v2.board, v2.ns, v2.ew}] = artificial;
    const std::vector<Line> after = lines();
    // The row with pair 9 against pair 9 fits no line and must not create one.
    ASSERT_EQ(after.size(), before.size()) << "no line is added";
    for (const Line& l : after) {
        // A line with an unknown key gets a default Line from the map and so fails the comparison.
        // The extra parentheses keep the macro from splitting its arguments at the commas inside
        // the braces.
        EXPECT_EQ(l, (expected[{l.board, l.ns, l.ew}]));
    }
    // Refused rows count as read: 5 valid and 14 refused rows give 19. If the mark stopped at a
    // refused row, the next poll would meet it again.
    EXPECT_EQ(GetWlLastReadId(BridgepadDb, event), qint64(rows.size()));

    // Every bad row listed where it was played, with what it said and why it was refused.
    const frmBPControlPanel::Section& section = panel->sections[0];
    EXPECT_FALSE(section.cmdRefusedResults->isHidden());
    EXPECT_EQ(section.cmdRefusedResults->text(),
              QStringLiteral("%1 results refused \u2014 see the list").arg(std::size(refused)));
    const QStringList listed = refusedList(0);
    ASSERT_EQ(listed.size(), qsizetype(std::size(refused)));
    for (const Refused& r : refused) {
        // The bar after the place keeps board 1 from matching board 10. Two of the rows share both
        // place and reason, so one listed line could satisfy both; the size check above makes sure
        // that neither is missing.
        const auto row = std::find_if(listed.begin(), listed.end(), [&](const QString& line) {
            return line.startsWith(r.place + QLatin1Char('|')) && line.contains(r.why);
        });
        EXPECT_NE(row, listed.end()) << r.place.toStdString() << " " << r.why.toStdString();
    }
    for (const QString& line : listed) {
        EXPECT_LT(line.size(), 300) << "what was sent is cut short";
    }
    for (const QString& line : logLines()) {
        EXPECT_LT(line.size(), 1000) << "logged values are cut short";
    }
    // One log line for each refused row, counted again after the second poll.
    EXPECT_EQ(logLines().filter(QStringLiteral("refused")).size(), listed.size());

    // Nothing new: no line changes and nothing is listed or logged twice.
    panel->timRetrieveTimer();
    EXPECT_EQ(lines(), after);
    EXPECT_EQ(refusedList(0), listed);
    EXPECT_EQ(logLines().filter(QStringLiteral("refused")).size(), listed.size());

    // A panel opened again on the session under way lists the same rows.
    panel->close();
    // Deleting the object as well as closing it means that the list read next cannot come from the
    // old panel's own memory.
    delete panel.data();
    openPanel(event);
    panel->timRetrieveTimer();
    QStringList again = refusedList(0);
    QStringList first = listed;
    // Sorted because the order may differ in a new panel; only the contents have to agree.
    again.sort();
    first.sort();
    EXPECT_EQ(again, first);
}

// Rows whose odd parts once lost or garbled a result: a lead with a line break after it, a
// remark holding "%" beside a contract, an ID beyond 32 bits and the rows written after it.
TEST_F(RefusedRowsTest, RowsThatLookOddAreTakenAsTheTableMeantThem) {
    enableFamilies({BridgepadDb});
    event = session(1, kTables).front();
    // The line gives the place the row is sent for, columns what the row says beyond that, and
    // expected the whole line after the poll.
    struct Case {
        const char* what;
        Line line;
        Row columns;
        Line expected;
    };
    // The line with the contract made by the declarer, scored by the Laws' table.
    const auto made = [](Line l, const char* contract, const char* declarer, int level,
                         const char* strain, int tricks) {
        const bool vul = LawsVulnerable(l.board, QLatin1String(declarer));
        const int score = LawsScore(level, QLatin1String(strain), 0, tricks, vul);
        const bool ns = QByteArray("NS").contains(declarer);
        l.contract = QLatin1String(contract);
        l.declarer = QLatin1String(declarer);
        l.tricks = tricks;
        // A made contract scores for the declarer's side and leaves the other at 0.
        l.nsScore = std::max(ns ? score : -score, 0);
        l.ewScore = std::max(ns ? -score : score, 0);
        return l;
    };
    const auto led = [](Line l, const char* lead) {
        l.lead = QLatin1String(lead);
        return l;
    };
    const auto bid = [](const char* contract, const char* result, const char* seat) {
        return Row{{"contract", QLatin1String(contract)},
                   {"result", QLatin1String(result)},
                   {"seat", QLatin1String(seat)}};
    };
    // Appends without looking for the same name; played() merges the columns with the place
    // afterwards.
    const auto with = [](Row row, const char* column, const QString& value) {
        row.emplace_back(column, value);
        return row;
    };
    // With two percentages in the remark the contract sent beside them is not stored: the line is
    // expected with an average of "050050", no scores and its other fields as they were.
    Line artificial = at(2, 1, 0);
    artificial.nsScore = artificial.ewScore = 0;
    artificial.average = QStringLiteral("050050");
    // Order matters for the last two: the row after ID 4294967296, which is 2 to the power 32, is
    // sent without an ID and so gets the next one. The tricks follow from the result, as in 3NT
    // "+1" with 9 + 1 = 10. The remark "100% sure" without a contract leaves its line unchanged.
    const Case cases[] = {
        {"a lead with a line break after it", at(1, 1, 0),
         with(bid("4S", "=", "N"), "lead", QStringLiteral("SK\n")),
         led(made(at(1, 1, 0), "4S", "N", 4, "S", 10), "KS")},
        {"a small card led, blanks and a line break around it", at(1, 1, 1),
         with(bid("3NT", "+1", "E"), "lead", QStringLiteral(" xD \r\n")),
         led(made(at(1, 1, 1), "3NT", "E", 3, "NT", 10), "xD")},
        {"a remark with a percentage beside a contract", at(1, 2, 0),
         with(bid("4H", "=", "N"), "remarks", QStringLiteral("100% sure")),
         made(at(1, 2, 0), "4H", "N", 4, "H", 10)},
        {"a remark with a percentage and no contract",
         at(1, 2, 1),
         {{"remarks", QStringLiteral("100% sure")}},
         at(1, 2, 1)},
        {"two percentages beside a contract", at(2, 1, 0),
         with(bid("2S", "=", "N"), "remarks", QStringLiteral("50%-50%")), artificial},
        {"an ID beyond 32 bits", at(2, 1, 1),
         with(bid("1NT", "=", "W"), "id", QStringLiteral("4294967296")),
         made(at(2, 1, 1), "1NT", "W", 1, "NT", 7)},
        {"the row written after it", at(2, 2, 0), bid("5D", "=", "E"),
         made(at(2, 2, 0), "5D", "E", 5, "D", 11)},
    };
    std::vector<Row> rows;
    for (const Case& c : cases) {
        rows.push_back(played(c.line, c.columns));
    }
    sendThroughTheServer(rows);

    openPanel(event);
    panel->timRetrieveTimer();
    const std::vector<Line> after = lines();
    for (const Case& c : cases) {
        const auto now = std::find_if(after.begin(), after.end(), [&](const Line& l) {
            return l.board == c.line.board && l.ns == c.line.ns && l.ew == c.line.ew;
        });
        // Ends the test here, because the next line reads through the iterator.
        ASSERT_NE(now, after.end()) << c.what;
        EXPECT_EQ(*now, c.expected) << c.what;
    }
    // 4294967296 + 1, the ID of the last row. Cut to 32 bits it would be 1.
    EXPECT_EQ(GetWlLastReadId(BridgepadDb, event), 4294967297LL);
    EXPECT_TRUE(panel->sections[0].lblScorerFile->isHidden())
        << panel->sections[0].lblScorerFile->text().toStdString();
    // Of the seven rows only the lone "100% sure" is refused; beside a contract the same remark
    // does no harm.
    const QStringList listed = refusedList(0);
    ASSERT_EQ(listed.size(), 1) << listed.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(listed.first().contains(QStringLiteral("not a percentage")));
}

// A scorer file that lacks a table the reading needs is named on the panel with the table; the
// other family's results are still read, and the message goes once the file is whole again.
TEST_F(RefusedRowsTest, AScorerFileThatLacksATableIsNamedOnThePanel) {
    enableFamilies({BridgepadDb, SmartphoneDb});
    event = session(1, kTables).front();
    const QString smartphones = WlFilePath(SmartphoneDb, QStringLiteral("1.bws"));
    // Runs the sqlite3 command-line tool on the smartphone file, so the tool must be on the path.
    // False if it does not start, does not finish in time or reports an error.
    const auto rename = [&](const QString& from, const QString& to) {
        QProcess sqlite;
        sqlite.start(QStringLiteral("sqlite3"),
                     {smartphones, QStringLiteral("alter table %1 rename to %2").arg(from, to)});
        return sqlite.waitForFinished(kGenerousWaitMs) && sqlite.exitCode() == 0;
    };
    int round = 0;
    for (const char* table : {"ReceivedData", "RoundData", "Section"}) {
        SCOPED_TRACE(table);
        // Each pass takes the next round, so its line has no result yet and a score found there
        // comes from this pass's row.
        const Line line = at(1, ++round, 0);
        sendThroughTheServer({played(line, {{"contract", QStringLiteral("4S")},
                                            {"result", QStringLiteral("=")},
                                            {"seat", QStringLiteral("N")}})});
        // Renaming takes the table away while keeping its contents, so it can be put back whole at
        // the end of the pass.
        ASSERT_TRUE(rename(QLatin1String(table), QStringLiteral("Kept")));
        openPanel(event);
        panel->timRetrieveTimer();
        // Refers to a label owned by the panel, so it must not be used after the panel is deleted
        // below.
        const QLabel& problem = *panel->sections[0].lblScorerFile;
        EXPECT_FALSE(problem.isHidden());
        EXPECT_EQ(problem.text(),
                  QStringLiteral("nimbalinkdb1.bws: the table %1 is missing").arg(table));
        // 4S made by North scores for North-South, so anything above 0 shows that the row arrived.
        EXPECT_GT(at(1, round, 0).nsScore, 0) << "the BridgePad file is read all the same";
        panel->timRetrieveTimer();
        // Still one log entry after two polls with the table gone. The text includes the table's
        // name, so entries from earlier passes are not counted.
        EXPECT_EQ(logLines().filter(QStringLiteral("the table %1 is missing").arg(table)).size(),
                  1);
        ASSERT_TRUE(rename(QStringLiteral("Kept"), QLatin1String(table)));
        panel->timRetrieveTimer();
        EXPECT_TRUE(problem.isHidden());
        // The next pass opens a panel of its own, which starts without this one's state.
        delete panel.data();
    }
}
}  // namespace
