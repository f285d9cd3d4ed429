/*
 * Runs one select on the traveller table and copies each row into a record, for callers that
 * supply the condition, its bound values and the sort order.
 */
#include "web/TravellerLines.h"

#include "core/Database.h"

TravellerRows LoadTravellerLines(const QString& where, const QVariantList& values, qint64 key,
                                 const QString& order) {
    TravellerRows rows;
    // The reads below go by position, so a column added or moved here needs its index changed
    // there. The where and order texts enter the statement as they are; only values is bound.
    auto q =
        DbSelect(QStringLiteral("select Pair_NS,Pair_EW,NS_score,EW_score,Average,FMP_NS,FMP_EW,"
                                "Fine_NS,Fine_EW,Board_no,Contract,Declarer,Result_tricks,"
                                "Lead_card,Round_no from tblTravellers where ") +
                     where + order,
                 ScoreDb, values);
    if (!q) {
        return rows;
    }
    while (q->next()) {
        TravellerRecord r;
        r.Event_key = key;
        r.Pair_NS = q->value(0).toInt();
        r.Pair_EW = q->value(1).toInt();
        // A missing score becomes -1, because toInt would turn it into 0, which the cards show as
        // passed.
        r.NS_score = q->value(2).isNull() ? -1 : q->value(2).toInt();
        r.EW_score = q->value(3).isNull() ? -1 : q->value(3).toInt();
        r.Average = q->value(4).toString();
        r.FMP_NS = q->value(5).toFloat();
        r.FMP_EW = q->value(6).toFloat();
        r.Fine_NS = q->value(7).toFloat();
        r.Fine_EW = q->value(8).toFloat();
        r.Board_no = q->value(9).toInt();
        r.Contract = q->value(10).toString();
        r.Declarer = q->value(11).toString();
        r.Result_tricks = q->value(12).toInt();
        r.Lead_card = q->value(13).toString();
        r.Round_no = q->value(14).toInt();
        rows.push_back(r);
    }
    return rows;
}
