// Deals whose double-dummy tricks the game itself makes plain: each hand holds one whole suit.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// The four hands N, E, S, W, each as PBN writes it ("AKQJT98765432..."): hand i holds the suit
// (i + shift) of spades, hearts, diamonds, clubs.
QStringList OneSuitHands(int shift);
// The tricks the declarer takes in the strain (NT, S, H, D, C): in notrumps the opening leader
// runs its suit and the declarer takes none; in a suit, whoever holds the trumps ruffs or wins
// every trick, so its side takes all thirteen.
int OneSuitTricks(int shift, QChar declarer, const QString& strain);
// The twenty figures of the PBN DoubleDummyTricks tag: declarers N, S, E, W, each by NT, S, H,
// D, C.
QString OneSuitTricksText(int shift);
// A PBN hand-record file of boards 1 to boards, board b's hands turned by b, each with its
// DoubleDummyTricks.
QString OneSuitPbn(int boards);
// What the phone shows of hand seat (0 to 3 for N, E, S, W): "♠ AKQJ1098765432".
QString OneSuitHandShown(int shift, int seat);
// What the phone's tricks table shows on North's row: "North 0 13 0 13 0".
QString OneSuitNorthRowShown(int shift);
