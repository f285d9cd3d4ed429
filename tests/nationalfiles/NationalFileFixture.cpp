/*
 * Sets up a scored club evening for tests of national result files. scoredEvening sets the body,
 * creates the event, registers the players and only then calculates and closes it, so both
 * register and results are ready when it returns the event key. The work goes through the club and
 * event globals and ScoreDb.
 */
#include "NationalFileFixture.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "results/CalculateResults.h"

#include <QDir>

qint64 NationalFileFixture::scoredEvening(const QString& body, bool withClubNumber) {
    setUnion(body, withClubNumber);
    const qint64 event = scoredMitchell(QStringLiteral("Tuesday Pairs"), 3);
    for (int pair = 1; pair <= 3; ++pair) {
        // Pair 1 gives North1 with number 1001 and South1 with 2001, so the six numbers differ and
        // a test can tell the players apart.
        registerPlayer(QStringLiteral("North%1").arg(pair), QStringLiteral("Player"), 1000 + pair);
        registerPlayer(QStringLiteral("South%1").arg(pair), QStringLiteral("Player"), 2000 + pair);
    }
    gCurrentEventKey = event;
    calculate(event);
    return event;
}

void NationalFileFixture::registerPlayer(const QString& first, const QString& surname,
                                         const QVariant& number, int guest) {
    // A failed ASSERT leaves this method alone; scoredEvening still carries on to the calculation,
    // with the failure recorded.
    ASSERT_TRUE(DbInsert(QStringLiteral("tblNames"),
                         {{QStringLiteral("Club_key"), gCurrentClubKey},
                          {QStringLiteral("Firstname"), first},
                          {QStringLiteral("Surname"), surname},
                          {QStringLiteral("EBU_no"), number},
                          {QStringLiteral("Guest"), guest}},
                         ScoreDb));
}

QString NationalFileFixture::p2pFolder() const {
    return gClubFolder + QStringLiteral("/P2P/");
}

QStringList NationalFileFixture::p2pFiles() const {
    return QDir(p2pFolder()).entryList(QDir::Files, QDir::Name);
}

void NationalFileFixture::calculate(qint64 event) {
    EXPECT_TRUE(CalculateResults(event, 0, true));
    // The quiet calculation leaves the event open; the results window would have closed it.
    EXPECT_TRUE(ExecuteCommand("update tblEvent set Data_changed=0 where Event_Key=?", ScoreDb,
                               true, {event}));
}
