// Dealing boards for a club that deals from a computer file: each deal a uniformly random
// shuffle of the pack drawn from the system's cryptographically secure generator.
#pragma once

#include <QString>
#include <array>
#include <functional>

// A number from 0 to bound - 1, each equally likely, from uniform 32-bit draws: a draw in the
// last, incomplete run of bound numbers is drawn again, so no number is favoured.
quint32 UniformBelow(quint32 bound, const std::function<quint32()>& draw);
// The 52 cards (suit * 13 + rank, spades first and aces first) in a uniformly random order
// (Fisher-Yates).
std::array<int, 52> ShuffledPack(const std::function<quint32()>& draw);
// The PBN deal of a shuffled pack: cards 0-12 to North, 13-25 East, 26-38 South, 39-51 West,
// each hand sorted ("N:AKQ.... ...").
QString PbnDealOf(const std::array<int, 52>& pack);
// A new deal from the system's secure generator.
QString DealRandomBoard();
