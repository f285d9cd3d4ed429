// The game's own definitions (../game/Laws.h) and the traveller lines the engine's tests build
// from them.
#pragma once

#include "../game/Laws.h"
#include "core/TravellerRecord.h"

#include <QString>

#include <vector>

// A traveller line with a real result: the net score goes to the side that scored it.
inline TravellerRecord Line(int ns, int ew, int net)
{
    TravellerRecord r;
    r.Pair_NS = ns;
    r.Pair_EW = ew;
    r.NS_score = net > 0 ? net : 0;
    r.EW_score = net < 0 ? -net : 0;
    return r;
}

inline TravellerRows Lines(const std::vector<int>& nets)
{
    TravellerRows rows;
    for (std::size_t i = 0; i < nets.size(); ++i) {
        rows.push_back(Line(int(i) + 1, int(i) + 11, nets[i]));
    }
    return rows;
}

inline TravellerRecord ArtificialLine(int ns, int ew, const char* code)
{
    TravellerRecord r;
    r.Pair_NS = ns;
    r.Pair_EW = ew;
    r.NS_score = 0;
    r.EW_score = 0;
    r.Average = QString::fromLatin1(code);
    return r;
}

inline TravellerRecord MissingLine(int ns, int ew)
{
    TravellerRecord r;
    r.Pair_NS = ns;
    r.Pair_EW = ew;
    return r;
}
