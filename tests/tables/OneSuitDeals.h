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
