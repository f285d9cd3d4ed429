// Double-dummy tricks of a deal from the DDS solver, in the PBN DoubleDummyTricks layout, and
// the dealer-made fixture files with those tags added.
#pragma once

#include <QString>

// 20 lower-case hexadecimal digits: declarers N, S, E, W, each by NT, S, H, D, C.
QString DoubleDummyTricks(const QString& pbnDeal);
// The PBN text with a DoubleDummyTricks tag after every Deal tag.
QString WithDoubleDummyTricks(const QString& pbnText);
// A fixture file made by the dealer program: 14 deals (seed 2714) or 24 deals (seed 1824).
QString DealerFixturePath(int deals = 14);
