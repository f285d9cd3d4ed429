// A smartphone scorer file as the program writes it for a session, made from the program's own
// DDL, for the table server's tests and benchmark: sections of a two-winner Mitchell in which
// N/S pair t stays at table t while the E/W pairs move up a table and the boards down a set each
// round, as many rounds as tables.
#pragma once

#include "tables/TableStore.h"

#include <QString>
#include <functional>

struct PhoneSession {
    int sections = 1;
    int tables = 3;
    int boardsPerRound = 2;
};

// Where a table plays a round of the session.
RoundSeat PhoneSeatOf(const PhoneSession& session, int table, int round);
// Makes the file (sections 1, 2… lettered A, B…); false with the reason when it cannot.
bool MakePhoneScorerFile(const QString& path, const QString& ddlFolder, const PhoneSession& session,
                         QString& why);

// Any movement as the program writes it: where each table plays each round (pairs 0 where none
// sits), and whether pairs keep their side (two winners).
struct Movement {
    int tables = 0;
    int rounds = 0;
    bool twoWinners = true;
    std::function<RoundSeat(int table, int round)> seat;
};
bool MakeScorerFileOf(const QString& path, const QString& ddlFolder, const Movement& movement,
                      int sections, QString& why);
