// The double-dummy solver as the program runs it, checked against the game: tricks that the
// defenders' own count makes thirteen, seats that trade hands trade tricks, deals whose tricks
// anyone can count, and par against an auction played out over the table with contract scores
// from the Laws. Then the solver's faults: a deal past its time limit, a crash, no program.
#include "support/TestEnvironment.h"
#include "support/WaitFor.h"

#include "analysis/AnalysisStore.h"
#include "analysis/DealSolver.h"
#include "analysis/frmAnalysisProgress.h"
#include "platform/Settings.h"

#include <dds/dll.h>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <random>

namespace {

const QString kSeats = "NESW";
constexpr int kNt = 0;  // strains as the table holds them: NT, S, H, D, C

// Declarer's score of a contract that is not redoubled (Law 77); negative when it goes down.
int ContractScore(int level, int strain, bool doubled, bool vulnerable, int tricks) {
    const int need = level + 6;
    if (tricks < need) {
        const int under = need - tricks;
        if (!doubled) {
            return -under * (vulnerable ? 100 : 50);
        }
        int penalty = 0;
        for (int u = 1; u <= under; ++u) {
            penalty += vulnerable ? (u == 1 ? 200 : 300) : (u == 1 ? 100 : u <= 3 ? 200 : 300);
        }
        return -penalty;
    }
    const int perTrick = strain == 3 || strain == 4 ? 20 : 30;
    int contractPoints = level * perTrick + (strain == kNt ? 10 : 0);
    if (doubled) {
        contractPoints *= 2;
    }
    int score = contractPoints;
    score += contractPoints >= 100 ? (vulnerable ? 500 : 300) : 50;
    if (level == 6) {
        score += vulnerable ? 750 : 500;
    } else if (level == 7) {
        score += vulnerable ? 1500 : 1000;
    }
    const int over = tricks - need;
    if (doubled) {
        score += 50 + over * (vulnerable ? 200 : 100);
    } else {
        score += over * perTrick;
    }
    return score;
}

// The tricks of one declarer (N, S, E, W as 0..3 in the table's order) in one strain.
int tricksOf(const QString& table, int declarer, int strain) {
    return QString(table.at(declarer * 5 + strain)).toInt(nullptr, 16);
}

// Par by its definition: the auction played out, the dealer first, each side bidding on or
// passing to do best for itself, every contract that fails doubled; a side's tricks in a strain
// are those of its better declarer. North-South's score.
int BruteForcePar(const QString& table, int dealer, bool nsVulnerable, bool ewVulnerable) {
    std::array<std::array<int, 5>, 2> sideTricks{};
    for (int strain = 0; strain < 5; ++strain) {
        sideTricks[0][size_t(strain)] =
            std::max(tricksOf(table, 0, strain), tricksOf(table, 1, strain));
        sideTricks[1][size_t(strain)] =
            std::max(tricksOf(table, 2, strain), tricksOf(table, 3, strain));
    }
    // Bids 1..35 in rank: 1C 1D 1H 1S 1NT 2C ...; strain as the table holds it.
    const auto strainOfBid = [](int bid) {
        return std::array<int, 5>{4, 3, 2, 1, 0}[size_t((bid - 1) % 5)];
    };
    const auto levelOfBid = [](int bid) { return (bid - 1) / 5 + 1; };
    const auto finalScore = [&](int bid, int side) {
        const int tricks = sideTricks[size_t(side)][size_t(strainOfBid(bid))];
        const bool vulnerable = side == 0 ? nsVulnerable : ewVulnerable;
        const bool fails = tricks < levelOfBid(bid) + 6;
        const int score =
            ContractScore(levelOfBid(bid), strainOfBid(bid), fails, vulnerable, tricks);
        return side == 0 ? score : -score;
    };
    std::map<std::array<int, 4>, int> memo;
    std::function<int(int, int, int, int)> value = [&](int bid, int side, int seat, int passes) {
        if (bid == 0 && passes == 4) {
            return 0;
        }
        if (bid > 0 && passes == 3) {
            return finalScore(bid, side);
        }
        const std::array<int, 4> key{bid, side, seat, passes};
        if (const auto found = memo.find(key); found != memo.end()) {
            return found->second;
        }
        const bool northSouth = seat % 2 == 0;
        int best = value(bid, side, (seat + 1) % 4, passes + 1);
        for (int higher = bid + 1; higher <= 35; ++higher) {
            const int v = value(higher, seat % 2, (seat + 1) % 4, 0);
            best = northSouth ? std::max(best, v) : std::min(best, v);
        }
        memo[key] = best;
        return best;
    };
    return value(0, 0, dealer, 0);
}

QString randomDeal(std::mt19937& random) {
    std::array<int, 52> pack{};
    std::iota(pack.begin(), pack.end(), 0);
    std::shuffle(pack.begin(), pack.end(), random);
    QStringList hands;
    for (int seat = 0; seat < 4; ++seat) {
        std::sort(pack.begin() + seat * 13, pack.begin() + seat * 13 + 13);
        QStringList suits(4);
        for (int k = seat * 13; k < seat * 13 + 13; ++k) {
            suits[pack[size_t(k)] / 13] += QString("AKQJT98765432").at(pack[size_t(k)] % 13);
        }
        hands << suits.join('.');
    }
    return "N:" + hands.join(' ');
}

// The deal with every hand moved one seat on: North gets East's cards, East South's, and so on.
QString rotated(const QString& deal) {
    QStringList hands = deal.mid(2).split(' ');
    hands.move(0, 3);
    return "N:" + hands.join(' ');
}

class SolverTest : public TestEnvironment {
protected:
    // Every request solved by the program's solver; a deal given up fails the test.
    std::vector<DealAnalysis> solve(const std::vector<SolveRequest>& requests) {
        std::vector<DealAnalysis> out(requests.size());
        DealSolver solver(SolverProgram(), 600);
        bool finished = false;
        QObject::connect(&solver, &DealSolver::solved,
                         [&out](int i, const DealAnalysis& a) { out[size_t(i)] = a; });
        QObject::connect(&solver, &DealSolver::givenUp, [](int i, const QString& why) {
            ADD_FAILURE() << "deal " << i << " given up: " << why.toStdString();
        });
        QObject::connect(&solver, &DealSolver::finished, [&finished] { finished = true; });
        solver.start(requests);
        EXPECT_TRUE(QTest::qWaitFor([&finished] { return finished; }, 600000));
        return out;
    }
};

TEST_F(SolverTest, DeclarersAndDefendersTricksMakeThirteenAndHandsMovedOnASeatKeepTheirTricks) {
    std::mt19937 random(20261216);
    std::vector<SolveRequest> requests;
    for (int k = 0; k < 8; ++k) {
        const QString deal = randomDeal(random);
        requests.push_back({deal, "N", "None"});
        requests.push_back({rotated(deal), "N", "None"});
    }
    const std::vector<DealAnalysis> tables = solve(requests);
    for (size_t k = 0; k < requests.size(); k += 2) {
        const QString& table = tables[k].tricks;
        ASSERT_EQ(table.size(), 20);
        // The defenders' count, by the library itself from the opening leader's side; and the
        // library's own table function, whose search takes another path, agrees.
        const QByteArray cards = requests[k].deal.toLatin1();
        ddTableDealPBN whole{};
        qstrncpy(whole.cards, cards.constData(), sizeof whole.cards);
        ddTableResults library{};
        ASSERT_EQ(CalcDDtablePBN(whole, &library), RETURN_NO_FAULT);
        for (int declarer = 0; declarer < 4; ++declarer) {
            const int compassSeat = std::array<int, 4>{0, 2, 1, 3}[size_t(declarer)];
            for (int strain = 0; strain < 5; ++strain) {
                dealPBN position{};
                position.trump = std::array<int, 5>{4, 0, 1, 2, 3}[size_t(strain)];
                position.first = (compassSeat + 1) % 4;  // declarer's left-hand opponent leads
                qstrncpy(position.remainCards, cards.constData(), sizeof position.remainCards);
                futureTricks future{};
                ASSERT_EQ(SolveBoardPBN(position, -1, 1, 1, &future, 0), RETURN_NO_FAULT);
                EXPECT_EQ(tricksOf(table, declarer, strain) + future.score[0], 13)
                    << requests[k].deal.toStdString() << " declarer " << declarer << " strain "
                    << strain;
                EXPECT_EQ(tricksOf(table, declarer, strain),
                          library.resTable[position.trump][compassSeat]);
            }
        }
        // The same cards in the same seats relative to declarer take the same tricks; the
        // table's declarers are N, S, E, W.
        const QString& moved = tables[k + 1].tricks;
        for (int strain = 0; strain < 5; ++strain) {
            EXPECT_EQ(tricksOf(moved, 0, strain), tricksOf(table, 2, strain));  // N holds E's
            EXPECT_EQ(tricksOf(moved, 2, strain), tricksOf(table, 1, strain));  // E holds S's
            EXPECT_EQ(tricksOf(moved, 1, strain), tricksOf(table, 3, strain));  // S holds W's
            EXPECT_EQ(tricksOf(moved, 3, strain), tricksOf(table, 0, strain));  // W holds N's
        }
    }
}

TEST_F(SolverTest, DealsWhoseTricksAnyoneCanCountGiveThem) {
    // North holds all thirteen spades: North-South make all thirteen tricks with spades trumps
    // whoever of them declares, and East-West none.
    const SolveRequest allSpades{
        "N:AKQJT98765432... .AKQJT9.AKQJT.AK .8765432.98765.Q ..432.JT98765432", "N", "None"};
    // North holds the top cards of every suit: a laydown grand slam in notrumps and spades (where
    // North-South hold eight trumps to East-West's five) for North or South, and East-West take
    // nothing in notrumps.
    const SolveRequest topCards{
        "N:AKQJ.AKQ.AKQ.AKQ T987.JT9.JT9.JT9 6543.876.876.876 2.5432.5432.5432", "W", "All"};
    const std::vector<DealAnalysis> tables = solve({allSpades, topCards});
    for (int declarer = 0; declarer < 4; ++declarer) {
        const bool northSouth = declarer < 2;
        EXPECT_EQ(tricksOf(tables[0].tricks, declarer, 1), northSouth ? 13 : 0) << declarer;
        if (northSouth) {
            EXPECT_EQ(tricksOf(tables[1].tricks, declarer, kNt), 13) << declarer;
            EXPECT_EQ(tricksOf(tables[1].tricks, declarer, 1), 13) << declarer;
        }
    }
    EXPECT_EQ(tricksOf(tables[1].tricks, 2, kNt), 0);
    EXPECT_EQ(tricksOf(tables[1].tricks, 3, kNt), 0);
    // Par of the grand slam: seven notrumps vulnerable, 2220 (Law 77: 220 + 500 + 1500).
    EXPECT_EQ(tables[1].parScore, ContractScore(7, kNt, false, true, 13));
    EXPECT_EQ(tables[1].parScore, 2220);
}

// A par contract as the solver writes it: side or seat, level, strain, X when doubled, then the
// overtricks (+n) or undertricks (-n).
struct ParContract {
    QString seats;
    int level = 0;
    int strain = 0;
    bool doubled = false;
    int tricks = 0;
};
std::optional<ParContract> readParContract(const QString& text) {
    static const QRegularExpression form(
        "^(NS|EW|N|E|S|W) ([1-7])(NT|S|H|D|C)(X?)([+-][1-9]\\d?)?$");
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    ParContract c{m.captured(1), m.captured(2).toInt(),
                  int(QStringList{"NT", "S", "H", "D", "C"}.indexOf(m.captured(3))),
                  !m.captured(4).isEmpty(), 0};
    c.tricks = c.level + 6 + m.captured(5).toInt();
    return c;
}

TEST_F(SolverTest, ParIsTheAuctionPlayedOutOverTheTableOnTwoHundredDeals) {
    std::mt19937 random(7);
    std::vector<SolveRequest> requests;
    const QStringList vulnerabilities = {"None", "NS", "EW", "All"};
    for (int k = 0; k < 240; ++k) {
        requests.push_back(
            {randomDeal(random), QString(kSeats.at(k % 4)), vulnerabilities[(k / 4) % 4]});
    }
    const std::vector<DealAnalysis> analyses = solve(requests);
    int sacrifices = 0;
    for (size_t k = 0; k < requests.size(); ++k) {
        const SolveRequest& r = requests[k];
        const DealAnalysis& a = analyses[k];
        const bool nsVulnerable = r.vulnerable == "NS" || r.vulnerable == "All";
        const bool ewVulnerable = r.vulnerable == "EW" || r.vulnerable == "All";
        ASSERT_EQ(a.tricks.size(), 20) << k;
        EXPECT_EQ(a.parScore,
                  BruteForcePar(a.tricks, kSeats.indexOf(r.dealer), nsVulnerable, ewVulnerable))
            << r.deal.toStdString() << " dealer " << r.dealer.toStdString() << " "
            << r.vulnerable.toStdString() << " par " << a.parContracts.toStdString();
        // Every par contract named scores the par when played: its tricks are the table's.
        for (const QString& text : a.parContracts.split(';')) {
            if (text == "Pass") {
                EXPECT_EQ(a.parScore, 0);
                continue;
            }
            const std::optional<ParContract> c = readParContract(text);
            ASSERT_TRUE(c) << text.toStdString();
            const bool northSouth = c->seats.startsWith('N') || c->seats.startsWith('S');
            int best = 0;
            for (const QChar seat : c->seats) {
                best = std::max(best, tricksOf(a.tricks, QString("NSEW").indexOf(seat), c->strain));
            }
            EXPECT_EQ(best, c->tricks) << text.toStdString();
            const int score = ContractScore(c->level, c->strain, c->doubled,
                                            northSouth ? nsVulnerable : ewVulnerable, c->tricks);
            EXPECT_EQ(northSouth ? score : -score, a.parScore) << text.toStdString();
            sacrifices += c->doubled ? 1 : 0;
        }
    }
    EXPECT_GT(sacrifices, 0);  // the deals reach the doubled sacrifices too
}

// A stand-in solver: answers at once, but never answers a deal holding HANG (going on with the
// others, as the solver's other threads do) and crashes on one holding CRASH.
QString standInSolver(const QString& folder) {
    const QString path = folder + "/stand-in-solver";
    QFile script(path);
    EXPECT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(
        "#!/bin/sh\n"
        "while read number dealer vulnerable deal; do\n"
        "  case \"$deal\" in\n"
        "    *HANG*) ;;\n"
        "    *CRASH*) kill -SEGV $$ ;;\n"
        "    *) echo \"$number dddddddddd0000000000 1520 NS 7NT\" ;;\n"
        "  esac\n"
        "done\n"
        ": > \"$0.ended\"\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

TEST_F(SolverTest, ADealPastItsTimeLimitOrACrashIsGivenUpAndNamedAndTheRestGoOn) {
    const struct {
        const char* program;  // "": the stand-in
        std::vector<const char*> deals;
        std::vector<const char*> outcome;  // "ok", or what the reason holds
    } cases[] = {
        {"", {"N:A", "N:HANG", "N:B", "N:C"}, {"ok", "longer than 2 seconds", "ok", "ok"}},
        {"", {"N:CRASH", "N:A", "N:CRASH", "N:B"}, {"stopped", "ok", "stopped", "ok"}},
        {"/nonexistent/solver", {"N:A", "N:B"}, {"could not be started", "could not be started"}},
    };
    for (const auto& c : cases) {
        for (const int threads : {1, 3}) {
            const QString program = *c.program ? QString(c.program) : standInSolver(tempPath(""));
            DealSolver solver(program, 2, threads);
            std::vector<SolveRequest> requests;
            for (const char* deal : c.deals) {
                requests.push_back({deal, "N", "None"});
            }
            std::vector<QString> outcome(requests.size(), "none");
            int finishedCount = 0;
            QObject::connect(&solver, &DealSolver::solved, [&](int i, const DealAnalysis& a) {
                outcome[size_t(i)] = a.parContracts == "NS 7NT" ? "ok" : "wrong answer";
            });
            QObject::connect(&solver, &DealSolver::givenUp,
                             [&](int i, const QString& why) { outcome[size_t(i)] = why; });
            QObject::connect(&solver, &DealSolver::finished, [&] { ++finishedCount; });
            solver.start(requests);
            ASSERT_TRUE(WaitFor([&] { return finishedCount > 0; }));
            QTest::qWait(0);
            EXPECT_EQ(finishedCount, 1);
            for (size_t i = 0; i < requests.size(); ++i) {
                EXPECT_TRUE(outcome[i].contains(c.outcome[i]))
                    << c.deals[i] << " with " << threads
                    << " threads: " << outcome[i].toStdString();
            }
        }
    }
}

TEST_F(SolverTest, TheProgressWindowAnswersWhileADealHangsAndCancelEndsTheRun) {
    AppSettings::setValue("Analysis", "SolverProgram", standInSolver(tempPath("")));
    AppSettings::setValue("Analysis", "SecondsPerDeal", 600);
    bool cancelled = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&cancelled] {
        auto* window = qobject_cast<frmAnalysisProgress*>(QApplication::activeModalWidget());
        if (window && !cancelled &&
            window->prgSolve->text() == QStringLiteral("1 of 2 deals done")) {
            cancelled = true;
            window->cmdCancel->click();
        }
    });
    watch.start(0);
    const std::vector<SolveOutcome> outcomes =
        SolveDeals({{"N:A", "N", "None"}, {"N:HANG", "N", "None"}}, {"Board 1", "Board 2"});
    watch.stop();
    EXPECT_TRUE(cancelled);
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_TRUE(outcomes[0].analysis.has_value());
    EXPECT_FALSE(outcomes[1].analysis.has_value());
    EXPECT_TRUE(outcomes[1].givenUp.isEmpty());  // cancelled, not given up
}

TEST_F(SolverTest, KeptAnalysesReadBackAndALineThatIsNoAnalysisIsSkipped) {
    const QString file = tempPath("club.pbn");
    StoredAnalyses kept;
    kept.insert("N None N:AKQJ.AKQ.AKQ.AKQ T987.JT9.JT9.JT9 6543.876.876.876 2.5432.5432.5432",
                {"dddddddddd0000000000", 1520, "NS 7NT"});
    kept.insert("E EW N:x", {"0123456789abcd012345", -100, "NS 4SX-1;NS 4HX-1"});
    QString error;
    ASSERT_TRUE(SaveAnalyses(file, kept, error)) << error.toStdString();
    QFile store(AnalysisStorePath(file));
    ASSERT_TRUE(store.open(QIODevice::Append));
    for (const char* bad :
         {"S None N:y\tdddddddddd000000000e 10 NS 1C",   // fourteen tricks
          "S None N:y\tdddddddddd0000000000 ten NS 1C",  // no score
          "S None N:y\terror no deal", "no tab at all", "\tdddddddddd0000000000 10 NS 1C"}) {
        store.write(QByteArray(bad) + "\n");
    }
    store.close();
    const StoredAnalyses read = LoadAnalyses(file);
    ASSERT_EQ(read.size(), 2);
    for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
        const DealAnalysis& back = read.value(it.key());
        EXPECT_EQ(back.tricks, it->tricks);
        EXPECT_EQ(back.parScore, it->parScore);
        EXPECT_EQ(back.parContracts, it->parContracts);
    }
}

}  // namespace

namespace {
QStringList gQtWarnings;
void keepQtWarning(QtMsgType, const QMessageLogContext&, const QString& message) {
    gQtWarnings << message;
}
}  // namespace

// A solver done with its deals lets its process end of itself, and one destroyed at once waits
// for its process rather than destroying it while it runs.
TEST_F(SolverTest, TheSolversProcessEndsWithItsWork) {
    const QString program = standInSolver(tempPath(""));
    for (const bool destroyedAtOnce : {false, true}) {
        auto solver = std::make_unique<DealSolver>(program, 60, 1);
        bool finished = false;
        QObject::connect(solver.get(), &DealSolver::finished, [&finished] { finished = true; });
        solver->start({{"N:A", "N", "None"}});
        ASSERT_TRUE(WaitFor([&finished] { return finished; }));
        if (!destroyedAtOnce) {
            EXPECT_TRUE(WaitFor([&program] { return QFile::exists(program + ".ended"); }))
                << "the solver's process ended at the end of its input";
        }
        gQtWarnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(keepQtWarning);
        solver.reset();
        qInstallMessageHandler(previous);
        EXPECT_TRUE(gQtWarnings.isEmpty())
            << (destroyedAtOnce ? "at once: " : "after its end: ")
            << gQtWarnings.join(QLatin1Char('\n')).toStdString();
    }
}
