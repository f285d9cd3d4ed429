// A board's hand diagram for the results page: the four hands in compass layout, the grid of
// contracts each declarer makes double dummy, and the link to the club web-site service's
// replay page.
#pragma once

#include "web/PbnReader.h"

#include <QString>
#include <QStringList>

// What every replay link of a page shares: the page's address (a setting, with its scheme;
// empty: no link) and the event and club values of its query.
struct ReplayLinkBase {
    QString address;  // e.g. "https://host" ; the path /bsol2/ddummy.htm is added
    QString event;    // yymmdd + description letters and digits, lower case
    QString club;  // "vellos" + version + "_" + club folder + "_wl|_mn" + wireless + "_" + tables
};

// The diagram row of a deal whose hands are N E S W; empty for a deal without hands.
QString GetHandDiagram(const DealRecord& deal, bool contractColumns, bool fines,
                       const ReplayLinkBase& replay);
// One PBN hand's suits (spades first), cards spaced and the ten as "10".
QStringList SplitHandSuits(const QString& hand);
// The makeable-contracts table of a double-dummy tricks text with all twenty figures; a deal
// short of any figure shows no grid.
QString GetMakeableGrid(const QString& tricks);
// One declarer's five cells, clubs first: the level made, "-" below seven tricks.
QString GetMakeableRow(const QString& declarerTricks);
// The line under a diagram: "Par NS 420: NS 4S+1" from the optimum score and par contracts;
// empty without an optimum score.
QString ParLine(const DealRecord& deal);
// The replay page's address for the deal, its query values percent-encoded; empty without an
// address.
QString ReplayAddress(const DealRecord& deal, const ReplayLinkBase& replay);
