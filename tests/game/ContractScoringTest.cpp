// Contracts read and scored: every contract against the duplicate scoring table of the Laws,
// worked out here trick by trick, and the reading of typed and received contract texts.
#include "Laws.h"
#include "game/ContractScoring.h"
#include "game/GameTables.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// Checks the path of a contract from the text a scorer sends to the text that is stored and the
// points for each side. ParseContractResult is the centre of it: it takes its arguments by
// reference, rewrites the contract into its stored form and fills in tricks, scores, average code
// and the not-played mark. The smaller helpers around it, which turn remarks into codes, pick out
// the strain and put lead cards in order, are tested alone and, for remarks, chained into the
// parser. The fixture builds the game tables before each test, so no test relies on another having
// run first.
class ContractScoringTest : public ::testing::Test {
protected:
    void SetUp() override { BuildGameTables(); }
};

// Every level, strain, doubling, vulnerability and number of tricks, typed as a scorer sends it
// and stored on the right side. Board 1 has no one vulnerable, board 4 all.
TEST_F(ContractScoringTest, EveryContractScoresAsTheLawsTable)
{
    const QString strains[] = {QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("H"),
                               QStringLiteral("S"), QStringLiteral("NT")};
    // The two spellings differ in case on purpose: with the strain typed in lower case, "4hXX" has
    // to come out as "4Hxx", which the check on the rewritten contract below compares.
    const QString doublings[] = {QString(), QStringLiteral("x"), QStringLiteral("XX")};
    const QString seats[] = {QStringLiteral("N"), QStringLiteral("E"), QStringLiteral("S"),
                             QStringLiteral("W")};
    int cases = 0;
    for (int level = 1; level <= 7; ++level) {
        for (const QString& strain : strains) {
            for (int d = 0; d < 3; ++d) {
                for (const bool vul : {false, true}) {
                    for (int tricks = 0; tricks <= 13; ++tricks) {
                        // The declarer turns with the trick count, so both sides declare without a
                        // further loop: level 1 undoubled with 0 tricks gives index 1, East, and
                        // with 1 trick index 2, South.
                        const QString seat = seats[(level + tricks + d) % 4];
                        QString contract = QString::number(level) + strain.toLower() + doublings[d];
                        // The result is counted from the contract, not from the book of six: 4S
                        // with 10 tricks is sent as "0", with 11 as "1" without a plus sign, and
                        // with 7 as "-3".
                        QString result = QString::number(tricks - level - 6);
                        QString declarer = seat;
                        int gotTricks = -1;
                        int ns = 0;
                        int ew = 0;
                        QString average;
                        bool notPlayed = true;
                        ASSERT_TRUE(ParseContractResult(contract, result, declarer, gotTricks,
                                                        vul ? 4 : 1, ns, ew, average, notPlayed));
                        // The expected score is signed from the declarer's side: above zero when
                        // the contract makes, below zero when it goes down.
                        const int expected = LawsScore(level, strain, d, tricks, vul);
                        const bool nsDeclares = seat == QLatin1String("N") || seat == QLatin1String("S");
                        const int declarerSide = nsDeclares ? ns : ew;
                        const int defenderSide = nsDeclares ? ew : ns;
                        const QString label = contract + QLatin1Char(' ') + seat + QLatin1Char(' ') +
                                              QString::number(tricks) + (vul ? " vul" : "");
                        // Scores are stored as points for the side that earns them, so a defeat is
                        // compared through the defenders' points with the sign turned: three down
                        // doubled and vulnerable is expected as -800 and stored as 800 for the
                        // defenders. The other side must hold 0, which the next check covers.
                        EXPECT_EQ(expected > 0 ? declarerSide : -defenderSide, expected)
                            << label.toStdString();
                        EXPECT_EQ(expected > 0 ? defenderSide : declarerSide, 0) << label.toStdString();
                        EXPECT_EQ(gotTricks, tricks);
                        EXPECT_EQ(contract, QString::number(level) + strain +
                                                doublings[d].toLower());
                        ++cases;
                    }
                }
            }
        }
    }
    // Guards against a loop that silently skips cases: 7 levels x 5 strains x 3 doublings x 2
    // vulnerabilities x 14 trick counts = 2940.
    EXPECT_EQ(cases, 2940);
}

// Fixed examples that can be worked by hand, then the two texts that carry no score of their own:
// a board not played and an awarded percentage.
TEST_F(ContractScoringTest, ParsingReadsResultsAndSpecialContracts)
{
    struct Case {
        const char* contract;
        const char* result;
        const char* declarer;
        int board;
        bool ok;
        const char* stored;
        int tricks;
        int ns;
        int ew;
    };
    // Board 2 has only North-South vulnerable, so East's 3NT with an overtrick scores 100 + 300 +
    // 30 = 430. 1NT redoubled and made is 160 + 300 + 100 = 560. The refused rows at the end keep
    // their contract text and the trick count of -5 they started with, while both scores become
    // -1.
    const Case cases[] = {
        {"4S", "=", "N", 1, true, "4S", 10, 420, 0},
        {"3nt", "+1", "E", 2, true, "3NT", 10, 0, 430},
        {"4HX", "-3", "S", 4, true, "4Hx", 7, 0, 800},
        {"4HX", "-3", "S", 1, true, "4Hx", 7, 0, 500},
        {"1NTXX", "=", "W", 1, true, "1NTxx", 7, 0, 560},
        {"2DX", "0", "N", 1, true, "2Dx", 8, 180, 0},
        {"7NT", "0", "N", 4, true, "7NT", 13, 2220, 0},
        {"4 s x", "0", "E", 1, true, "4Sx", 10, 0, 590},
        {"passed", "", "", 1, true, "passed", 0, 0, 0},
        {"LP", "0", "N", 1, false, "LP", -5, -1, -1},
        {"4S", "x", "N", 1, false, "4S", -5, -1, -1},
        {"0S", "0", "N", 1, false, "0S", -5, -1, -1},
        {"8NT", "0", "N", 1, false, "8NT", -5, -1, -1},
    };
    for (const Case& c : cases) {
        QString contract = QLatin1String(c.contract);
        QString result = QLatin1String(c.result);
        QString declarer = QLatin1String(c.declarer);
        // A count no deal can give, so that a refused contract shows that it left the tricks
        // alone, and a passed board shows that it set them to 0.
        int tricks = -5;
        int ns = 0;
        int ew = 0;
        QString average;
        bool notPlayed = false;
        EXPECT_EQ(ParseContractResult(contract, result, declarer, tricks, c.board, ns, ew, average,
                                      notPlayed),
                  c.ok)
            << c.contract;
        EXPECT_EQ(contract, QLatin1String(c.stored)) << c.contract;
        EXPECT_EQ(tricks, c.tricks) << c.contract;
        EXPECT_EQ(ns, c.ns) << c.contract;
        EXPECT_EQ(ew, c.ew) << c.contract;
        EXPECT_FALSE(notPlayed);
    }

    QString contract = QStringLiteral("NP");
    QString result = QStringLiteral("0");
    QString declarer;
    int tricks = 0;
    int ns = 0;
    int ew = 0;
    QString average;
    bool notPlayed = false;
    EXPECT_TRUE(ParseContractResult(contract, result, declarer, tricks, 1, ns, ew, average, notPlayed));
    EXPECT_TRUE(notPlayed);

    // The remark is first turned into a six-digit code in place of the contract. The parser then
    // moves that code into the average and empties contract and declarer, so the board is not also
    // taken for a played one; both scores stay 0.
    contract = ConvertWlContract(QStringLiteral("x"), QStringLiteral("40%-60%"));
    declarer = QStringLiteral("N");
    EXPECT_TRUE(ParseContractResult(contract, result, declarer, tricks, 1, ns, ew, average, notPlayed));
    EXPECT_EQ(average, QStringLiteral("040060"));
    EXPECT_TRUE(contract.isEmpty());
    EXPECT_TRUE(declarer.isEmpty());
    EXPECT_EQ(ns, 0);
    EXPECT_EQ(ew, 0);
}

TEST_F(ContractScoringTest, PercentRemarksAreReadByTheirNumbers)
{
    // Each side is padded to three digits, so 5%-95% becomes 005 followed by 095, and blanks
    // around the dash do not matter. The contract passed beside the remark is 4S, and the remark
    // wins over it.
    const std::pair<const char*, const char*> cases[] = {
        {"40%-60%", "040060"}, {"100%-0%", "100000"}, {"5%-95%", "005095"}, {"50% - 50%", "050050"}};
    for (const auto& [remarks, code] : cases) {
        EXPECT_EQ(ConvertWlContract(QStringLiteral("4S"), QLatin1String(remarks)), QLatin1String(code))
            << remarks;
    }
    EXPECT_EQ(ConvertWlContract(QStringLiteral(" PASS "), QString()), QStringLiteral("passed"));
    EXPECT_EQ(ConvertWlContract(QStringLiteral("4S"), QStringLiteral("Not played")), QStringLiteral("NP"));
}

// The strain the traveller checks compare, and the lead card as a scorer sends it (suit first)
// turned into the stored form.
TEST_F(ContractScoringTest, StrainAndLeadCardOfStoredTexts)
{
    // The doubling is left off and no trump comes back as both letters. Texts without a strain,
    // such as a passed or unplayed board, give an empty text.
    const std::pair<const char*, const char*> strains[] = {
        {"3NTx", "NT"}, {"4Sx", "S"}, {"2Hxx", "H"}, {"5D", "D"}, {"1C", "C"},
        {"passed", ""}, {"NP", ""},  {"", ""}};
    for (const auto& [contract, strain] : strains) {
        EXPECT_EQ(GetContractStrain(QLatin1String(contract)), QLatin1String(strain)) << contract;
    }
    // Only a leading suit letter moves to the end, so "KS", already in stored order, stays as it
    // is, and so does a text that names no card, such as "X".
    const std::pair<const char*, const char*> leads[] = {
        {"SK", "KS"}, {"H10", "10H"}, {"D2", "2D"}, {"CA", "AC"}, {"KS", "KS"}, {"", ""}, {"X", "X"}};
    for (const auto& [lead, stored] : leads) {
        EXPECT_EQ(NormaliseLeadCard(QLatin1String(lead)), QLatin1String(stored)) << lead;
    }
}

// A percentage code is only one the results can score: six digits, each side at most 100 and the
// two at most 120; anything else that looks like one is no contract either.
TEST_F(ContractScoringTest, OnlyAPercentageCodeTheResultsCanScoreIsAnArtificialScore)
{
    // The pairs sit on either side of the limits: 060060 adds up to exactly 120 and is accepted,
    // 060061 makes 121 and is not. 101000 adds up to only 101 and falls to the limit for one side.
    // "04 060" and "-40060" have six characters but not six digits.
    const std::pair<const char*, bool> codes[] = {
        {"040060", true},  {"050050", true},  {"060060", true},  {"100000", true},
        {"000000", true},  {"100020", true},  {"060061", false}, {"099099", false},
        {"101000", false}, {"0ABCDE", false}, {"04006", false},  {"0400600", false},
        {"04 060", false}, {"-40060", false}};
    for (const auto& [code, scorable] : codes) {
        EXPECT_EQ(IsArtificialScoreCode(QLatin1String(code)), scorable) << code;
        QString contract = QLatin1String(code);
        // A result and declarer that suit a real contract, so that a refusal can come only from
        // the code itself.
        QString result = QStringLiteral("=");
        QString declarer = QStringLiteral("N");
        int tricks = 0;
        int ns = -5;
        int ew = -5;
        QString average;
        bool notPlayed = false;
        EXPECT_EQ(ParseContractResult(contract, result, declarer, tricks, 1, ns, ew, average,
                                      notPlayed),
                  scorable)
            << code;
        EXPECT_EQ(average, scorable ? QLatin1String(code) : QLatin1String("")) << code;
    }
}

// A lead from a table is kept only in the form a typed lead keeps (no blanks, a small card as
// "x", three characters at most) once the line ends around it are trimmed, and only when it
// names one card; stored rank first.
TEST_F(ContractScoringTest, ALeadFromATableIsKeptOnlyWhenItNamesACard)
{
    // "S10X" and "10HS" would name a card if they were cut to three characters first, so an
    // overlong lead has to be refused whole. A line end is trimmed at the ends but not inside,
    // which is why "K\nS" gives nothing.
    const std::pair<QString, const char*> leads[] = {
        {QStringLiteral("SK"), "KS"},  {QStringLiteral("h10"), "10H"}, {QStringLiteral("10H"), "10H"},
        {QStringLiteral("D 2"), "2D"}, {QStringLiteral("sx"), "xS"},   {QStringLiteral("TC"), "TC"},
        {QStringLiteral("ca"), "AC"},  {QStringLiteral("1Z"), ""},     {QStringLiteral("S1"), ""},
        {QStringLiteral("KK"), ""},    {QStringLiteral("S10X"), ""},   {QStringLiteral("10HS"), ""},
        {QStringLiteral(""), ""},      {QString(100000, QLatin1Char('K')), ""},
        {QStringLiteral("KS'; drop table tblTravellers; --"), ""},
        {QStringLiteral("SK\n"), "KS"},  {QStringLiteral(" h10 \r\n"), "10H"},
        {QStringLiteral("K\nS"), ""}};
    for (const auto& [sent, stored] : leads) {
        EXPECT_EQ(ReceivedLeadCard(sent), QLatin1String(stored)) << sent.left(40).toStdString();
    }
    // The typed form both come from.
    EXPECT_EQ(TypedLeadCard(QStringLiteral("H 10")), QStringLiteral("H10"));
    // Typing only tidies the text: suit and rank keep their order, and a longer word is cut to
    // three characters without a check that it names a card.
    EXPECT_EQ(TypedLeadCard(QStringLiteral("SX")), QStringLiteral("Sx"));
    EXPECT_EQ(TypedLeadCard(QStringLiteral("QUEEN")), QStringLiteral("QUE"));
}

// A refusal must leave the contract text and the level as the caller had them; the level starts at
// -1 to show this.
TEST_F(ContractScoringTest, SplitContractRefusesMalformedContracts)
{
    for (const char* bad : {"2X", "10S", "4SXXX", "4SXXXX", "4Z", "S", "0H", "9NT", "PASS", "4SN"}) {
        QString contract = QLatin1String(bad);
        int level = -1;
        QString strain;
        QString doubling;
        int result = 0;
        int tricks = 0;
        EXPECT_FALSE(SplitContract(contract, level, strain, doubling, result, tricks)) << bad;
        EXPECT_EQ(contract, QLatin1String(bad));
        EXPECT_EQ(level, -1);
    }
    QString contract = QStringLiteral("3NT");
    int level = 0;
    QString strain;
    QString doubling;
    // The value passed in has to be replaced by one worked out from the tricks: 3NT needs 9, so 8
    // tricks give -1.
    int result = 999;
    int tricks = 8;
    ASSERT_TRUE(SplitContract(contract, level, strain, doubling, result, tricks));
    EXPECT_EQ(result, -1);
}

}  // namespace
