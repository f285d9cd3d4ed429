// The simultaneous-pairs files as python3's csv module reads them (tab separated), their pair
// numbering, and the club details window that makes and mails them.
#include "../nationalfiles/NationalFileFixture.h"
#include "support/CsvReader.h"
#include "support/ForeignNames.h"
#include "support/MailProgram.h"
#include "support/UrlCatcher.h"

#include "core/AppContext.h"
#include "core/ClubReaders.h"
#include "core/Database.h"
#include "core/WindowChain.h"
#include "nationalfiles/NationalFilesHooks.h"
#include "platform/Settings.h"
#include "results/ResultsContext.h"
#include "results/ResultsHooks.h"
#include "support/WaitFor.h"
#include "transfer/EcatsFiles.h"
#include "transfer/TransferRegistration.h"
#include "transfer/frmEcats.h"
#include "web/WebServiceUpload.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>

namespace {
using Records = QList<QStringList>;

// Each line of the file as python3's csv module reads it with a tab as the delimiter.
Records TabRecords(const QByteArray& bytes, const QString& folder) {
    const QString path = folder + QStringLiteral("/read.txt");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closed before it is read, because bytes still in the QFile's buffer would be missing from
    // the records.
    file.close();
    return CsvFileRecords(path, QLatin1Char('\t'));
}

// An empty list passes here, so the number of records needs its own check. A closing tab counts as
// one more, empty field: c.txt has 20 values and a tab, hence 21.
void ExpectFieldCounts(const Records& records, int count, const char* file) {
    for (const QStringList& r : records) {
        EXPECT_EQ(r.size(), count) << file << ": " << r.join('|').toStdString();
    }
}

// The values go by position, and the last one is the session, which comes back as field 15 of
// c.txt.
const EcatsClubDetails kClub{QStringLiteral("Seaside BC"),      QStringLiteral("Scotland"),
                             QStringLiteral("Ann Scorer"),      QStringLiteral("+44 131 000"),
                             QStringLiteral("ann@example.org"), QStringLiteral("77")};

// Builds the state the files are made from, either by a real calculation (calculatedMitchell) or
// by hand (pair, line and useBoards), then turns it into the four files and reads them back as
// records. The results and the current event are globals; makeFiles takes only the club details as
// an argument.
class EcatsFilesTest : public NationalFileFixture {
protected:
    // The hooks and section keys belong to the whole process, so a later test would find them
    // still set. The base class is torn down last.
    void TearDown() override {
        GetResultsHooks().showEcats = nullptr;
        GetResultsHooks().newWebsiteUpload = nullptr;
        GetNationalFilesHooks().uploadNZBResultFile = nullptr;
        GetWebHooks().directWebsiteUpload = nullptr;
        gSectionEventKeys.clear();
        gCurrentSectionKey = 0;
        NationalFileFixture::TearDown();
    }

    // When no set is made, the reason is reported as a failure and an empty set is returned, so
    // the caller's own size checks fail instead of an empty optional being read.
    EcatsFileSet makeFiles(const EcatsClubDetails& club = kClub) {
        QString missing;
        const std::optional<EcatsFileSet> files = MakeEcatsFileSet(club, missing);
        EXPECT_TRUE(files.has_value()) << missing.toStdString();
        return files.value_or(EcatsFileSet{});
    }
    Records read(const QByteArray& bytes) { return TabRecords(bytes, tempPath(QString())); }

    // Pair records and traveller lines put straight into the results state, as a calculation
    // of the event would leave them.
    static PairRecord pair(qint64 event, int number, const char* direction, int boards,
                           const QString& first1, const QString& first2) {
        // The first name doubles as the nickname and the surname is "Player", matching what
        // registerPair stores; the names must be in the register for files to be made.
        PairRecord p;
        p.Event_key = event;
        p.Pair_Number = number;
        p.Pair_direction = QString::fromLatin1(direction);
        p.Boards_played = boards;
        p.Names.First1 = first1;
        p.Names.Nick1 = first1;
        p.Names.Sur1 = QStringLiteral("Player");
        p.Names.First2 = first2;
        p.Names.Nick2 = first2;
        p.Names.Sur2 = QStringLiteral("Player");
        return p;
    }
    // Scores of -1 and -1 with no average mean a line without a result; with an average the line
    // counts. Contract 4S by N with ten tricks is fixed, so the tests can expect the same codes.
    static TravellerRecord line(qint64 event, int board, int ns, int ew, int nsScore, int ewScore,
                                const QString& average = QString()) {
        TravellerRecord t;
        t.Event_key = event;
        t.Board_no = board;
        t.Pair_NS = ns;
        t.Pair_EW = ew;
        t.NS_score = nsScore;
        t.EW_score = ewScore;
        t.Average = average;
        t.Contract = QStringLiteral("4S");
        t.Declarer = QStringLiteral("N");
        t.Result_tricks = 10;
        return t;
    }
    // Lays the boards' lines end to end and gives each board a half-open range of rows: boards of
    // 2, 1 and 2 lines get (0,2), (2,3) and (3,5). Ranges go by position in the list, not by
    // Board_no. Both containers are emptied first, since old ranges would point at the wrong rows.
    static void useBoards(const std::vector<std::vector<TravellerRecord>>& boards) {
        gTravellerStore.clear();
        gBoardRowIndex.clear();
        for (const auto& rows : boards) {
            const int first = int(gTravellerStore.size());
            gTravellerStore.insert(gTravellerStore.end(), rows.begin(), rows.end());
            gBoardRowIndex.emplace_back(first, int(gTravellerStore.size()));
        }
        gNoOfBoards = int(boards.size());
    }
    // North<n><tag> and South<n><tag> Player, their nicknames their first names as the names
    // window stores them, member numbers 100 + n and 200 + n.
    void registerPair(int number, const QString& tag = QString()) {
        // Number 4 gives North4 with member number 104 and South4 with 204. A failed insert leaves
        // only this helper, and the test goes on without the player.
        for (const auto& [seat, memberNo] : {std::pair{"North", 100}, std::pair{"South", 200}}) {
            const QString first = QString::fromLatin1(seat) + QString::number(number) + tag;
            ASSERT_TRUE(DbInsert(QStringLiteral("tblNames"),
                                 {{QStringLiteral("Club_key"), gCurrentClubKey},
                                  {QStringLiteral("Firstname"), first},
                                  {QStringLiteral("Surname"), QStringLiteral("Player")},
                                  {QStringLiteral("Nickname"), first},
                                  {QStringLiteral("EBU_no"), memberNo + number}},
                                 ScoreDb));
        }
    }
    // A Mitchell of the tables scored by the results engine, every player registered, South3's
    // member number "0".
    qint64 calculatedMitchell(int tables) {
        const qint64 event = scoredMitchell(QStringLiteral("Sim Pairs"), tables);
        for (int n = 1; n <= tables; ++n) {
            registerPlayer(QStringLiteral("North%1").arg(n), QStringLiteral("Player"), 1000 + n);
            registerPlayer(QStringLiteral("South%1").arg(n), QStringLiteral("Player"),
                           n == 3 ? QVariant(QStringLiteral("0")) : QVariant(2000 + n));
        }
        gCurrentEventKey = event;
        calculate(event);
        return event;
    }
    QString ecatsFolder() const { return gClubFolder + QStringLiteral("/ecats/"); }
};

TEST_F(EcatsFilesTest, EightTableMitchellNumbersEastWestAfterNorthSouth) {
    const qint64 event = calculatedMitchell(8);
    // The eight north-south pairs take 1 to 8. East-west starts at 9, or at 10 when Miss_rover_no
    // is 1, which leaves 9 unused.
    const struct {
        int rover;
        int firstEW;
    } cases[] = {{0, 9}, {1, 10}};
    for (const auto& c : cases) {
        // The event is calculated once and only its row changes between the cases, so the new
        // numbers have to come from making the files.
        ASSERT_TRUE(
            ExecuteCommand("update tblEvent set Miss_rover_no=?, Miss_or_rover=0 where Event_Key=?",
                           ScoreDb, true, {c.rover, event}));
        const EcatsFileSet files = makeFiles();
        const Records pairs = read(files.p);
        const Records scores = read(files.r);
        const Records club = read(files.c);
        ExpectFieldCounts(pairs, 10, "p.txt");
        ExpectFieldCounts(scores, 19, "r.txt");
        ExpectFieldCounts(club, 21, "c.txt");
        ASSERT_EQ(pairs.size(), 16);
        QSet<int> ns;
        QSet<int> ew;
        for (const QStringList& p : pairs) {
            EXPECT_EQ(p[0], QString());
            (p[7] == QLatin1String("NS") ? ns : ew).insert(p[3].toInt());
            EXPECT_TRUE(p[7] == QLatin1String("NS") || p[7] == QLatin1String("EW"));
            if (p[6] == QLatin1String("South3 Player")) {
                EXPECT_EQ(p[9], QString()) << "member number 0 is written empty";
            }
        }
        QSet<int> expectedNS;
        QSet<int> expectedEW;
        for (int n = 1; n <= 8; ++n) {
            expectedNS.insert(n);
            expectedEW.insert(n + c.firstEW - 1);
        }
        EXPECT_EQ(ns, expectedNS) << c.rover;
        EXPECT_EQ(ew, expectedEW) << c.rover;
        // Every board is played once a round: 16 boards, a line for each of the rounds.
        ASSERT_EQ(scores.size(), 16 * MitchellRounds(8));
        for (const QStringList& s : scores) {
            EXPECT_TRUE(expectedNS.contains(s[5].toInt()) && expectedEW.contains(s[6].toInt()))
                << s.join('|').toStdString();
            const int board = s[4].toInt();
            // Board and north-south pair pick out one stored row. The east-west number is no key
            // here, because the file's version is shifted by 8 or 9.
            const int pairNS = s[5].toInt();
            auto stored = DbSelect(
                "select NS_score,EW_score from tblTravellers where Event_Key=? and Board_no=? and "
                "Pair_NS=?",
                ScoreDb, {event, board, pairNS});
            ASSERT_TRUE(stored && stored->next());
            EXPECT_EQ(s[7].toInt(), stored->value(0).toInt());
            EXPECT_EQ(s[8].toInt(), stored->value(1).toInt());
        }
        ASSERT_EQ(club.size(), 1);
        EXPECT_EQ(club[0][2], QStringLiteral("true"));
        EXPECT_EQ(club[0][3], QStringLiteral("16"));
        EXPECT_EQ(club[0][15], QStringLiteral("77"));
        EXPECT_EQ(club[0][17], QStringLiteral("07/03/2025"));
        EXPECT_EQ(club[0][20], QString()) << "the line ends with a tab";
        EXPECT_EQ(files.e, QByteArray("End\r\n"));
    }
}

TEST_F(EcatsFilesTest, LinesLeftOutAndCodesOfAOneWinnerEvent) {
    const qint64 event = pairsEvent({{"Winners", "One"}, {"No_of_tables", 2}});
    gCurrentEventKey = event;
    gEventWinners = QStringLiteral("One");
    gEventDate = QStringLiteral("2025-03-07");
    // Covers the characters that would break a line: the tab, CR and LF become one blank each,
    // which gives two blanks before "Pairs", and the quotes become apostrophes.
    gEventDescription = QStringLiteral("Heat \"A\"\tEvening\r\nPairs");
    for (int n = 1; n <= 4; ++n) {
        registerPair(n);
    }
    // Pair 3 has no boards, so three lines remain; pair 4 keeps its number 4 rather than moving
    // up.
    gPairResults = {
        pair(event, 1, "N/S", 2, "North1", "South1"), pair(event, 2, "E/W", 2, "North2", "South2"),
        pair(event, 3, "N/S", 0, "North3", "South3"), pair(event, 4, "E/W", 2, "North4", "South4")};
    // Five lines go in and three come out. Board 1 gives its score and its average, board 2 has no
    // result at all, and board 3 gives only 1 against 4. The board count in c.txt is therefore 2.
    useBoards(
        {{line(event, 1, 1, 2, 420, 0), line(event, 1, 3, 4, -1, -1, QStringLiteral("060040"))},
         {line(event, 2, 1, 2, -1, -1)},
         {line(event, 3, 1, 4, 0, 100), line(event, 3, 3, 2, -1, -1)}});
    // Show_contract alone decides whether fields 10 to 12 of r.txt hold contract, tricks and
    // declarer or stay empty, and c.txt field 5 says which.
    const struct {
        int show;
        QStringList contract;
        const char* shown;
    } cases[] = {{0, {"", "", ""}, "False"}, {1, {"4S", "10", "N"}, "True"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(ExecuteCommand("update tblEvent set Show_contract=? where Event_Key=?", ScoreDb,
                                   true, {c.show, event}));
        const EcatsFileSet files = makeFiles();
        const Records pairs = read(files.p);
        ASSERT_EQ(pairs.size(), 3) << "the pair without boards has no line";
        EXPECT_EQ((QStringList{pairs[0][1], pairs[1][1], pairs[2][1]}),
                  (QStringList{"1", "2", "4"}));
        EXPECT_EQ(pairs[2][3], QStringLiteral("4")) << "no offsets with one winner";
        EXPECT_EQ(pairs[2][4], QStringLiteral("North4 Player & South4 Player"));
        EXPECT_EQ(pairs[0][7], QString());
        EXPECT_EQ(pairs[0][8], QStringLiteral("101"));
        const Records scores = read(files.r);
        ExpectFieldCounts(scores, 19, "r.txt");
        ASSERT_EQ(scores.size(), 3) << "board 2 is unplayed and board 3's empty line is left out";
        EXPECT_EQ(scores[0].mid(4, 5), (QStringList{"1", "1", "2", "420", "0"}));
        EXPECT_EQ(scores[0].mid(10, 3), c.contract);
        EXPECT_EQ(scores[1].mid(4, 5), (QStringList{"1", "3", "4", "-1", "-1"}));
        // The stored "060040" is two three-digit halves, 060 and 040, and is written as A, 60 and
        // 40 without the leading zeros.
        EXPECT_EQ(scores[1][15], QStringLiteral("A6040"));
        EXPECT_EQ(scores[0][15], QString());
        EXPECT_EQ(scores[2][4], QStringLiteral("3"));
        const Records club = read(files.c);
        ExpectFieldCounts(club, 21, "c.txt");
        EXPECT_EQ(club[0][2], QStringLiteral("false"));
        EXPECT_EQ(club[0][3], QStringLiteral("2")) << "the unplayed board is not counted";
        EXPECT_EQ(club[0][5], QString::fromLatin1(c.shown));
        EXPECT_EQ(club[0][18], QStringLiteral("Heat 'A' Evening  Pairs"))
            << "a tab or line break in a text becomes a blank, a quote an apostrophe";
    }
}

TEST_F(EcatsFilesTest, SectionsAreNumberedIntoRangesOfTheirOwn) {
    // A has one winner and 14 pairs at 7 tables; B has two winners and 3 pairs each way. Their
    // numbers overlap from 1 to 3, so without offsets the files could not tell the pairs apart.
    const qint64 a = pairsEvent({{"Winners", "One"}, {"No_of_tables", 7}});
    const qint64 b = pairsEvent({{"Winners", "Two"}, {"No_of_tables", 3}});
    gCurrentEventKey = a;
    gCurrentSectionKey = b + 100;
    gSectionEventKeys = {a, b};
    gEventWinners = QStringLiteral("One");
    gPairResults.clear();
    for (int n = 1; n <= 14; ++n) {
        registerPair(n, QStringLiteral("A"));
        gPairResults.push_back(pair(a, n, "N/S", 2, QStringLiteral("North%1A").arg(n),
                                    QStringLiteral("South%1A").arg(n)));
    }
    for (int n = 1; n <= 3; ++n) {
        registerPair(n, QStringLiteral("B"));
        gPairResults.push_back(pair(b, n, "N/S", 2, QStringLiteral("North%1B").arg(n),
                                    QStringLiteral("South%1B").arg(n)));
    }
    for (int n = 1; n <= 3; ++n) {
        // The same registered people sit east-west again, since only the numbers matter here and
        // each name has to be in the register.
        gPairResults.push_back(pair(b, n, "E/W", 2, QStringLiteral("North%1B").arg(n),
                                    QStringLiteral("South%1B").arg(n)));
    }
    useBoards({{line(b, 1, 1, 1, 50, 0)}});
    // The highest number, 14, is what A's range has to cover; with a range of 20, B's first pair
    // is 20 + 1 = 21. B's east-west pairs lie a further 3 on, so pair 1 is 20 + 3 + 1 = 24.
    EXPECT_EQ(GetHighestPairNo(a, 0), 14);
    const Records pairs = read(makeFiles().p);
    ASSERT_EQ(pairs.size(), 20);
    EXPECT_EQ(pairs[13][3], QStringLiteral("14"));
    EXPECT_EQ(pairs[14][3], QStringLiteral("21")) << "B's pair 1 follows A's range of 20";
    EXPECT_EQ(pairs[17][3], QStringLiteral("24")) << "B's east-west pairs follow its 3 tables";
    const Records scores = read(makeFiles().r);
    ASSERT_EQ(scores.size(), 1);
    EXPECT_EQ(scores[0].mid(5, 2), (QStringList{"21", "24"}));
}

// The files escape nothing, so a quote in a name becomes an apostrophe; letters the code page
// lacks become their nearest letters, and the scorer is told which names changed.
TEST_F(EcatsFilesTest, ForeignNamesAndQuotesReadBackAsStatedAndTheScorerIsTold) {
    const qint64 event = pairsEvent({{"Winners", "One"}, {"No_of_tables", 3}});
    gCurrentEventKey = event;
    gEventWinners = QStringLiteral("One");
    gEventDate = QStringLiteral("2025-03-07");
    // Puts such letters into c.txt as well, so that the notice has to name both files.
    gEventDescription = QString::fromUtf8("Łódź \"Open\"");
    gPairResults.clear();
    int number = 0;
    for (const ForeignName& n : ForeignNames()) {
        const QString partner = QStringLiteral("Partner%1").arg(++number);
        for (const auto& [first, sur] :
             {std::pair{n.first, n.surname}, std::pair{partner, QStringLiteral("Player")}}) {
            ASSERT_TRUE(DbInsert(QStringLiteral("tblNames"),
                                 {{QStringLiteral("Club_key"), gCurrentClubKey},
                                  {QStringLiteral("Firstname"), first},
                                  {QStringLiteral("Surname"), sur},
                                  {QStringLiteral("Nickname"), first},
                                  {QStringLiteral("EBU_no"), 100 + number}},
                                 ScoreDb));
        }
        PairRecord p = pair(event, number, "N/S", 2, n.first, partner);
        // pair() sets the surname to "Player", which would not be in the register with this first
        // name.
        p.Names.Sur1 = n.surname;
        gPairResults.push_back(p);
    }
    useBoards({{line(event, 1, 1, 2, 420, 0)}});
    // The changed letters are in p.txt and c.txt; r.txt refers to pairs by number and is not
    // named.
    ui.answerMessage(MsgResult::Ok, QStringLiteral("The files p.txt, c.txt cannot hold every"));
    const EcatsFileSet files = makeFiles();
    ASSERT_TRUE(ui.allAnswersUsed());
    const QString told = ui.messages().first();
    EXPECT_TRUE(told.contains(QString::fromUtf8("Łukasz → Lukasz\r\n")));
    // The event's text comes last and the list ends without a line break. Only Ł and ź change; ó
    // is in the code page.
    EXPECT_TRUE(told.endsWith(QString::fromUtf8("\r\nŁódź → Lódz")));
    for (const QByteArray* bytes : {&files.p, &files.r, &files.c, &files.e}) {
        EXPECT_EQ(FirstControlByte(*bytes), QString());
    }

    const Records pairs = read(files.p);
    ASSERT_EQ(pairs.size(), int(ForeignNames().size()));
    ExpectFieldCounts(pairs, 10, "p.txt");
    for (size_t i = 0; i < ForeignNames().size(); ++i) {
        const ForeignName& n = ForeignNames()[i];
        const QString written =
            QString(n.firstWritten + QLatin1Char(' ') + n.surnameWritten).replace('"', '\'');
        EXPECT_EQ(pairs[int(i)][5], written);
        EXPECT_EQ(pairs[int(i)][4], written + QStringLiteral(" & Partner%1 Player").arg(i + 1));
    }
    const Records club = read(files.c);
    ExpectFieldCounts(club, 21, "c.txt");
    EXPECT_EQ(club[0][18], QString::fromUtf8("Lódz 'Open'"));
}

// The window over a calculated event, its boxes filled as a scorer would.
class EcatsWindowTest : public EcatsFilesTest {
protected:
    void fill(frmEcats& form, const EcatsClubDetails& club) {
        const std::pair<QLineEdit*, QString> boxes[] = {
            {form.txtSession, club.session},      {form.txtClubName, club.clubName},
            {form.txtEcatsCountry, club.country}, {form.txtContactName, club.contactName},
            {form.txtPhone, club.phone},          {form.txtEmail, club.email}};
        for (const auto& [box, text] : boxes) {
            box->setText(text);
            // setText() does not emit textEdited, which Qt sends just for typing, so the signal is
            // raised by hand and LostFocus then called as if the scorer had left the box.
            box->textEdited(text);
            form.LostFocus(box);
        }
    }
};

TEST_F(EcatsWindowTest, CountryDefaultComesFromTheClubsBody) {
    // "Other" or nothing in Ecats_country is replaced by a country derived from Club_country: 5
    // gives Scotland, -1 England and 7 nothing. A named country such as France stays, although the
    // code says 5.
    const struct {
        const char* stored;
        int code;
        const char* shown;
    } cases[] = {
        {"Other", 5, "Scotland"}, {"", 7, ""}, {"", -1, "England"}, {"France", 5, "France"}};
    for (const auto& c : cases) {
        setClub({{"Ecats_country", c.stored}, {"Club_country", c.code}});
        frmEcats form;
        EXPECT_EQ(form.txtEcatsCountry->text(), QString::fromLatin1(c.shown)) << c.stored << c.code;
        // Opening the window is enough to store the default; no box is touched.
        EXPECT_EQ(clubValue("Ecats_country").toString(), QString::fromLatin1(c.shown));
    }
}

TEST_F(EcatsWindowTest, TheWindowOpensCentredOverItsOwner) {
    gSavedFormSize = {};  // no window left before: it centres over its owner
    QWidget owner;
    owner.setGeometry(100, 80, 600, 440);
    owner.show();
    frmEcats form(&owner);
    form.show();
    QApplication::processEvents();
    const QPoint offset = form.frameGeometry().center() - owner.frameGeometry().center();
    // manhattanLength() adds the two distances, so 2 across and 2 down still pass; the slack
    // allows for rounding.
    EXPECT_LE(offset.manhattanLength(), 4) << offset.x() << "," << offset.y();
}

TEST_F(EcatsWindowTest, ChecksStopAtTheFirstMissingDetail) {
    calculatedMitchell(3);
    // Each row spoils one detail. Blanks alone count as missing, for the name and the session, and
    // braces make a name invalid.
    const struct {
        const char* name;
        const char* phone;
        const char* session;
        const char* country;
        const char* message;  // nullptr: none, the focus goes to the club name
    } cases[] = {
        {"  ", "1", "1", "X", nullptr},
        {"Club", "", "1", "X", "Please enter a Phone number"},
        {"Club", "1", " ", "X", "Please enter a Session number"},
        {"Club", "1", "1", "", "Please enter Country Name"},
        {"Club {A}", "1", "1", "X", "This string 'Club {A}' is invalid."},
    };
    for (const auto& c : cases) {
        UiScript script;
        if (c.message) {
            script.answerMessage(MsgResult::Ok);
        }
        frmEcats form;
        form.show();
        form.txtClubName->setText(QString::fromLatin1(c.name));
        form.txtPhone->setText(QString::fromLatin1(c.phone));
        form.txtSession->setText(QString::fromLatin1(c.session));
        form.txtEcatsCountry->setText(QString::fromLatin1(c.country));
        form.cmdEcats->click();
        EXPECT_EQ(script.messages(),
                  c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList())
            << c.name;
        EXPECT_FALSE(QFile::exists(ecatsFolder() + QStringLiteral("e.txt")));
        if (!c.message) {
            // focusWidget() gives the child that would have the focus, so the check does not
            // depend on the window being active.
            EXPECT_EQ(form.focusWidget(), form.txtClubName);
        }
    }
}

TEST_F(EcatsWindowTest, BoxesAreStoredWhenLeftAndAnInvalidNameIsNot) {
    setClub({{"Club_name", "Seaside"}});
    frmEcats form;
    // The rows run in order on one window. The invalid name comes after the valid one, so finding
    // "O'Neill's Club" stored at the end proves that it was not written; the apostrophe also has
    // to survive the update. The phone loses its outer blanks.
    const std::pair<QLineEdit*, const char*> cases[] = {{form.txtClubName, "O'Neill's Club"},
                                                        {form.txtClubName, "Bad ~ Name"},
                                                        {form.txtPhone, " 0131 "}};
    ui.answerMessage(MsgResult::Ok, QStringLiteral("is invalid"));
    for (const auto& [box, text] : cases) {
        box->setText(QString::fromLatin1(text));
        box->textEdited(box->text());
        form.LostFocus(box);
    }
    EXPECT_EQ(clubValue("Club_name").toString(), QStringLiteral("O'Neill's Club"));
    EXPECT_EQ(clubValue("Phone_no").toString(), QStringLiteral("0131"));
    EXPECT_TRUE(ui.unexpected().isEmpty());
}

TEST_F(EcatsWindowTest, MissingNameLeavesTheEarlierFilesWholeAndTheWindowOpen) {
    calculatedMitchell(3);
    QDir().mkpath(ecatsFolder());
    for (const char* name : {"p.txt", "r.txt", "c.txt", "e.txt"}) {
        QFile file(ecatsFolder() + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Each file gets a text of its own, so a replaced or swapped file shows up when they are
        // read again.
        file.write(QByteArray("earlier ") + name);
    }
    // Deleted after the calculation, so the results still hold the name but the register no longer
    // does.
    ASSERT_TRUE(ExecuteCommand("delete from tblNames where Firstname='South2'", ScoreDb, true, {}));
    frmEcats form;
    form.show();
    fill(form, kClub);
    ui.answerMessage(MsgResult::Ok);
    form.cmdEcats->click();
    ASSERT_EQ(ui.messages().size(), 1);
    // The count is of seats: South2 alone makes it 2.
    EXPECT_TRUE(ui.messages().front().startsWith(
        "The Ecats files were not made: 2 players are not in the names register:\r\n"))
        << ui.messages().front().toStdString();
    // South2 plays in both fields: each seat is named.
    for (const char* seat :
         {"South2 Player (pair 2 N-S, South)\r\n", "South2 Player (pair 2 E-W, West)\r\n"}) {
        EXPECT_TRUE(ui.messages().front().contains(QLatin1String(seat))) << seat;
    }
    EXPECT_TRUE(ui.messages().front().contains("Add each one to the register with Names"))
        << ui.messages().front().toStdString();
    EXPECT_TRUE(form.isVisible());
    for (const char* name : {"p.txt", "r.txt", "c.txt", "e.txt"}) {
        QFile file(ecatsFolder() + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("earlier ") + name);
    }
    EXPECT_EQ(QDir(ecatsFolder()).entryList(QDir::Files).size(), 4) << "nothing left aside";
}

// Without the organiser's address no mail without a recipient is offered: the scorer is told
// which setting is missing and where it is set, and the files stay in their folder.
TEST_F(EcatsWindowTest, WithoutTheOrganisersAddressNothingIsOfferedAndTheSettingIsNamed) {
    calculatedMitchell(3);
    // The mail program writes its arguments to the file this names; if it is never run, there are
    // none to read.
    QString mailed;
    useStandInMailer(mailed);
    frmEcats form;
    form.show();
    fill(form, kClub);
    // Two notices are queued and nothing else, so a question about mailing would turn up in
    // unexpected().
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Ecats files have been created in "))
        .answerMessage(MsgResult::Ok,
                       QStringLiteral("The simultaneous pairs e-mail (on the Files and mail "
                                      "page) is not set. Please set it in Outside Services on "
                                      "the Club Admin screen."));
    form.cmdEcats->click();
    EXPECT_TRUE(ui.allAnswersUsed()) << ui.messages().join('|').toStdString();
    EXPECT_TRUE(ui.unexpected().isEmpty()) << ui.unexpected().join('|').toStdString();
    EXPECT_TRUE(mailedArguments(mailed).isEmpty());
    EXPECT_EQ(QDir(ecatsFolder()).entryList(QDir::Files).size(), 4);
}

// A mail program that cannot start, and one that ends in failure as xdg-email does without a
// mail program: the scorer is told in plain words first, with no error number, and then the
// files' folder is shown; the window stays open.
TEST_F(EcatsWindowTest, MailProgramThatFailsIsToldAndTheFilesFolderShown) {
    calculatedMitchell(3);
    AppSettings::setValue(QStringLiteral("NationalFiles"), QStringLiteral("EcatsMailAddress"),
                          QStringLiteral("sims@example.org"));
    const QString failing = tempPath(QStringLiteral("failing-mailer.sh"));
    // Each row's setUp puts its own mail program in place just before the window is used, so it
    // must run inside the loop. The first program does not exist; the second starts, complains on
    // its error output and ends with 3.
    const struct {
        std::function<void()> setUp;
        QString says;
    } cases[] = {
        {[this] {
             AppSettings::setValue(QStringLiteral("Components"), QStringLiteral("MailProgram"),
                                   tempPath(QStringLiteral("no-such-mailer")));
         },
         QStringLiteral("could not be started.")},
        {[&failing] {
             UseMailProgram(failing,
                            "#!/bin/sh\necho 'xdg-email: no method available' >&2\n"
                            "exit 3\n");
         },
         QStringLiteral("did not take the message.")},
    };
    for (const auto& c : cases) {
        c.setUp();
        UrlCatcher desktop;
        frmEcats form;
        form.show();
        fill(form, kClub);
        // Starts as true so that the later check fails if the message never appears.
        bool folderShownBefore = true;
        ui.answerMessage(MsgResult::Ok, QStringLiteral("Ecats files have been created in "))
            .answerMessage(MsgResult::Yes, QStringLiteral("Do you wish to send them to Ecats?"))
            .inspectMessage(
                [&](QMessageBox&) {
                    // Looked at while the message is still open, the one moment that shows whether
                    // the folder came up too early.
                    folderShownBefore = !desktop.urls.isEmpty();
                    return MsgResult::Ok;
                },
                QStringLiteral("The Ecats files could not be mailed: the mail program ") + c.says);
        form.cmdEcats->click();
        EXPECT_TRUE(ui.allAnswersUsed()) << c.says.toStdString();
        EXPECT_TRUE(ui.unexpected().isEmpty()) << ui.unexpected().join('|').toStdString();
        const QString told = ui.messages().last();
        // With the folder and the address in the message the scorer can still mail the files by
        // hand.
        EXPECT_TRUE(told.contains(QStringLiteral("They are in the folder ") + ecatsFolder()))
            << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("sims@example.org")));
        EXPECT_FALSE(told.contains(QStringLiteral("Number:")));
        EXPECT_FALSE(told.contains(QStringLiteral("no method available")));
        EXPECT_FALSE(folderShownBefore) << "the folder opens once the scorer has read why";
        EXPECT_TRUE(form.isVisible());
        ASSERT_EQ(desktop.urls.size(), 1);
        // Compared as QDir, because the folder's trailing slash could make equal paths differ as
        // text.
        EXPECT_EQ(QDir(desktop.urls.front().toLocalFile()), QDir(ecatsFolder()));
        EXPECT_EQ(QDir(ecatsFolder()).entryList(QDir::Files).size(), 4);
    }
    // The program's own words go to the log and not to the scorer.
    EXPECT_TRUE(logLines().join('\n').contains(QStringLiteral("no method available")));
}

TEST_F(EcatsWindowTest, FromTheResultsWindowTheFilesAreMailedInOrder) {
    // Installs the hooks through which the results window reaches the transfers; TearDown removes
    // them.
    RegisterTransfers();
    QString mailed;
    useStandInMailer(mailed);
    AppSettings::setValue(QStringLiteral("NationalFiles"), QStringLiteral("EcatsMailAddress"),
                          QStringLiteral("sims@example.org"));
    // Country code, session and phone are stored beforehand, because this test fills no boxes: the
    // window has to load them itself.
    setClub({{"Ecats_country", "Other"},
             {"Club_country", 5},
             {"Ecats_session", "4321"},
             {"Phone_no", "0131 000"}});
    // Scored but not calculated: the button on the event window does that here.
    const qint64 event = scoredMitchell(QStringLiteral("Sim Pairs"), 3);
    for (int n = 1; n <= 3; ++n) {
        registerPlayer(QStringLiteral("North%1").arg(n), QStringLiteral("Player"), 1000 + n);
        registerPlayer(QStringLiteral("South%1").arg(n), QStringLiteral("Player"), 2000 + n);
    }
    frmEvent* form = openEventThroughTheMainWindow(event);
    ASSERT_NE(form, nullptr);
    form->findChild<QPushButton*>(QStringLiteral("cmdScoreAndDisplay"))->click();
    frmResults* results = nullptr;
    // The results window may appear after the click has returned, so it is polled for; the
    // assignment inside keeps the pointer.
    ASSERT_TRUE(WaitFor([&] { return (results = settledResults()) != nullptr; }));
    QString country;
    // Queued before the menu is triggered, because trigger() does not return until the dialog is
    // closed. The click inside makes the files, and the two messages queued next are answered
    // while the dialog is still open.
    ui.answerDialog([&country](QDialog& dialog) {
          auto& ecats = dynamic_cast<frmEcats&>(dialog);
          country = ecats.txtEcatsCountry->text();
          ecats.cmdEcats->click();
          return dialog.result();
      })
        .answerMessage(MsgResult::Ok, QStringLiteral("Ecats files have been created in "))
        .answerMessage(MsgResult::Yes, QStringLiteral("Do you wish to send them to Ecats?"));
    ASSERT_TRUE(results->mnuEcatsFiles->isEnabled());
    results->mnuEcatsFiles->trigger();
    EXPECT_TRUE(ui.allAnswersUsed());
    EXPECT_TRUE(ui.unexpected().isEmpty()) << ui.unexpected().join('|').toStdString();
    EXPECT_EQ(country, QStringLiteral("Scotland"));
    // The mail program is a separate process and may finish after the window has closed.
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(mailed); }));
    QFile file(mailed);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList arguments = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(arguments.contains(QStringLiteral("Simpairs files for session 4321")));
    EXPECT_EQ(arguments.last(), QStringLiteral("sims@example.org"));
    QStringList attached;
    // Stops one short of the end, since the argument after --attach is read as its path.
    for (int i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--attach")) {
            attached << QFileInfo(arguments[i + 1]).fileName();
        }
    }
    // The mailing order is c, p, r, e, unlike the set's p, r, c, e; it is compared as a list so
    // that a change of order fails.
    EXPECT_EQ(attached, (QStringList{"c.txt", "p.txt", "r.txt", "e.txt"}));
}

}  // namespace
