// What the double-dummy solver tells of one deal, and the line protocol between the program and
// its solver process: the request names the dealer, the vulnerability and the deal; the answer
// gives the tricks each declarer takes in each strain and the par for that dealer and
// vulnerability.
#pragma once

#include <QString>

struct DealAnalysis {
    QString tricks;        // 20 hexadecimal digits: declarers N, S, E, W, each by NT, S, H, D, C
    int parScore = 0;      // North-South's
    QString parContracts;  // "NS 4S+1", "EW 5DX-2", several joined by ";"; "Pass" when passed out
};

struct SolveRequest {
    QString deal;        // PBN deal with its first seat: "N:AKQ.. ..."
    QString dealer;      // N, E, S or W
    QString vulnerable;  // None, NS, EW or All
};

// The dealer and vulnerability of a PBN file's tags in the solver's words; a tag that is
// missing or not understood gives the board number's own (the cycle of sixteen boards).
QString SolverDealer(const QString& dealerTag, int boardNo);
QString SolverVulnerability(const QString& vulnerableTag, int boardNo);

// The request's line, without its line end. It also serves as the key of a stored analysis.
QString SolverRequestLine(const SolveRequest& request);
// One answer line of the solver; false with the reason when it is no whole answer (its own
// error text, figures beyond thirteen, a score that is no number, contracts that are too long).
bool ReadSolverAnswer(const QString& line, DealAnalysis& analysis, QString& why);
// The answer's line for an analysis, as the solver writes it.
QString SolverAnswerLine(const DealAnalysis& analysis);

// The PBN OptimumScore value: "NS " and North-South's score ("NS -100").
QString OptimumScoreText(int northSouthScore);
// The PBN ParContract value: the par contracts joined by ", ".
QString ParContractText(const QString& parContracts);
