/*
 * Builds an event whose faulty lines are known in advance, so that a check's findings can be
 * compared with the returned list. The hand record is written first, then ScoringFixture seeds the
 * Mitchell with its path, and the travellers that the movement created are filled in board by
 * board. Each line starts as a sound four spades by North; the third table's line is then changed
 * according to the board number. A line enters the list only if its change set a fault text, so
 * odd but sound results stay out of it.
 */
#include "PlantedEvening.h"

#include "../results/GameRules.h"
#include "ScoringFixture.h"

#include "core/Database.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QSqlQuery>

namespace {

constexpr int kTables = 5;
// Has to equal the No_of_boards that seedMitchell stores, two for each table, since the loops
// below run over this count.
constexpr int kBoards = 2 * kTables;

// The -1 in both scores stands for a line with no result, which differs from a passed-out board,
// where both are 0.
struct TableLine {
    QString contract;
    QString declarer;
    int tricks = 0;
    QString lead;
    int nsScore = -1;
    int ewScore = -1;
};

TableLine played(int board, const QString& contract, int level, const QString& strain,
                 const QString& declarer, int tricks, const QString& lead) {
    // One signed score, positive for North-South, is split over two columns that never go below
    // zero: 420 becomes 420 and 0, while -50 becomes 0 and 50.
    const int forNS = LawsNsScore(board, level, strain, 0, declarer, tricks);
    return {contract, declarer, tricks, lead, std::max(forNS, 0), std::max(-forNS, 0)};
}

// North holds the top spades and East the king of hearts, the lead every sound table made.
const char* const kDeal = "N:AKQJT.A2.AK2.AK2 9876.KQJ.QJT.QJT 5432.T98.987.987 .76543.6543.6543";
// Declarers N, S, E, W by NT, S, H, D, C: North-South take ten tricks in spades, East-West three.
const char* const kDoubleDummy = "9A7889A7883354433544";

// Returns void because ASSERT_TRUE can only be used in such a function. The file closes when it
// goes out of scope on return, so the record is complete on disk before the event is seeded.
void writeHandRecord(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (int board = 1; board <= kBoards; ++board) {
        // Each board gets the same deal, so the expected tricks are the same throughout and only
        // the vulnerability changes the scores. The first arg fills %1, and the second then fills
        // the two places left.
        file.write(
            QStringLiteral("[Board \"%1\"]\r\n[Deal \"%2\"]\r\n[DoubleDummyTricks \"%3\"]\r\n\r\n")
                .arg(board)
                .arg(QLatin1String(kDeal), QLatin1String(kDoubleDummy))
                .toLatin1());
    }
}

}  // namespace

PlantedEvening SeedPlantedEvening(const QString& handRecordPath) {
    writeHandRecord(handRecordPath);
    PlantedEvening evening;
    evening.eventKey = ScoringFixture::seedMitchell(
        kTables, {{QStringLiteral("Hand_records_file"), handRecordPath}});
    for (int board = 1; board <= kBoards; ++board) {
        std::vector<std::pair<int, int>> pairs;
        // The order fixes what the index below means: i == 2 is always the third lowest
        // North-South pair, so the faults land on the same pair's lines in every run.
        auto query = DbSelect(QStringLiteral("select Pair_NS, Pair_EW from tblTravellers where "
                                             "Event_Key = ? and Board_no = ? order by Pair_NS"),
                              ScoreDb, {evening.eventKey, board});
        while (query && query->next()) {
            pairs.emplace_back(query->value(0).toInt(), query->value(1).toInt());
        }
        // A wrong count is reported but does not stop the seeding, as a fatal assertion cannot be
        // used in a function that returns a value; the loop below is bound by the real size.
        EXPECT_EQ(pairs.size(), std::size_t(kTables)) << "board " << board;
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            // Ten tricks at three tables, eleven at the second.
            TableLine line = played(board, QStringLiteral("4S"), 4, QStringLiteral("S"),
                                    QStringLiteral("N"), i == 1 ? 11 : 10, QStringLiteral("KH"));
            // Left empty for a sound line; that alone decides below whether the line is recorded.
            QString fault;
            if (i == 2) {
                switch (board) {
                    case 1:  // four spades made, typed for East-West
                        // The right side reads line.nsScore before the assignment replaces it, so
                        // the 420 made on board 1 moves to East-West and North-South get 0.
                        line = {QString(), QString(), 0, QString(), 0, line.nsScore};
                        fault = QStringLiteral("wrong side");
                        break;
                    case 2:  // East named as declarer of North's four spades
                        // The score follows the wrong declarer too: on board 2 this stores 420 for
                        // East-West, where North's contract would give North-South 620. The double
                        // dummy record gives East three tricks in spades, not ten.
                        line = played(board, QStringLiteral("4S"), 4, QStringLiteral("S"),
                                      QStringLiteral("E"), 10, QString());
                        fault = QStringLiteral("Declarer looks swapped");
                        break;
                    case 3:  // a typed score that no contract gives: every score is tens
                        // Board 3 turns 420 into 425.
                        line = {QString(), QString(), 0, QString(), line.nsScore + 5, 0};
                        fault = QStringLiteral("No contract scores");
                        break;
                    case 4:
                        line = {QStringLiteral("passed"), QString(), 0, QString(), 0, 0};
                        fault = QStringLiteral("Passed out");
                        break;
                    case 5:
                        // The defaults put -1 in both score columns, unlike the two zeros of the
                        // passed-out board above.
                        line = TableLine{};
                        fault = QStringLiteral("No result");
                        break;
                    case 6:  // the ace of hearts is North's, declarer's own
                        // Only the lead changes; contract, tricks and score still agree with each
                        // other, so the card is the single thing wrong.
                        line.lead = QStringLiteral("AH");
                        fault = QStringLiteral("not in E's hand");
                        break;
                    case 7:  // the defenders' three tricks typed as declarer's
                        // Ten tricks for declarer leave 13 - 10 = 3 for the defence. The score is
                        // worked out from the 3, so the line agrees with itself: seven down,
                        // vulnerable on board 7, is 700 to East-West.
                        line = played(board, QStringLiteral("4S"), 4, QStringLiteral("S"),
                                      QStringLiteral("N"), 3, QStringLiteral("KH"));
                        fault = QStringLiteral("Tricks look mirrored");
                        break;
                    // Reached by boards 8 to 10. East-West get 50 on boards 8 and 9 and 100 on
                    // board 10, where North-South are vulnerable.
                    default:  // sound: one down, a result the field may well give
                        line = played(board, QStringLiteral("4S"), 4, QStringLiteral("S"),
                                      QStringLiteral("N"), 9, QStringLiteral("KH"));
                        break;
                }
            }
            // Stands outside the switch because it concerns the fourth table. Ten tricks on board
            // 8 score 430, close to the 420 of four spades.
            if (i == 3 && board == 8) {  // sound: the only three no trumps, within the field
                line = played(board, QStringLiteral("3NT"), 3, QStringLiteral("NT"),
                              QStringLiteral("N"), 10, QStringLiteral("KH"));
            }
            // Board and North-South pair are enough to pick one line, since a pair plays a board
            // once.
            EXPECT_TRUE(
                DbUpdate(QStringLiteral("tblTravellers"),
                         {{QStringLiteral("Contract"), line.contract},
                          {QStringLiteral("Declarer"), line.declarer},
                          {QStringLiteral("Result_tricks"), line.tricks},
                          {QStringLiteral("Lead_card"), line.lead},
                          {QStringLiteral("NS_score"), line.nsScore},
                          {QStringLiteral("EW_score"), line.ewScore}},
                         QStringLiteral(" where Event_Key = ? and Board_no = ? and Pair_NS = ?"),
                         {evening.eventKey, board, pairs[i].first}));
            if (!fault.isEmpty()) {
                // At most one line per board gets here and the boards run upwards, which keeps the
                // list in board order without sorting.
                evening.planted.push_back({board, pairs[i].first, pairs[i].second, fault});
            }
        }
    }
    return evening;
}
