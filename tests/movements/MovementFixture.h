// A test world with a club and one event, and the teams entry's match rows registered as the
// teams entry registers them at start-up (one tblTeamScores row per opponent, no boards yet).
#pragma once

#include "core/AppContext.h"
#include "core/Database.h"
#include "movements/EventMovementWriter.h"
#include "support/TestEnvironment.h"

class MovementFixture : public TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        gCurrentClubKey = *DbInsert(QStringLiteral("tblClub"),
                                    {{"Club_name", QStringLiteral("Test Club")}, {"Name_merge", 1}},
                                    ScoreDb);
        SetCreateTeamMatchesHook([](qint64 eventKey, int teams, int team) {
            for (int other = 1; other <= teams; ++other) {
                if (!DbInsert(QStringLiteral("tblTeamScores"),
                              {{"Event_key", eventKey}, {"Team1_no", team}, {"Team2_no", other},
                               {"Bds_per_match", 0}},
                              ScoreDb))
                    return false;
            }
            return true;
        });
    }

    void TearDown() override
    {
        SetCreateTeamMatchesHook(nullptr);
        TestEnvironment::TearDown();
    }

    qint64 NewEvent(const QString& qual, bool league = false)
    {
        gCurrentEventKey = *DbInsert(QStringLiteral("tblEvent"),
                                     {{"Club_key", gCurrentClubKey}, {"Event_qual", qual},
                                      {"League", league}, {"Description", QStringLiteral("Tuesday")}},
                                     ScoreDb);
        return gCurrentEventKey;
    }

    static int Count(const QString& sql, qint64 eventKey)
    {
        return DbScalar(sql, ScoreDb, {eventKey})->toInt();
    }

    static QString EventValue(qint64 eventKey, const char* column)
    {
        return DbScalar(QStringLiteral("select %1 from tblEvent where Event_Key = ?")
                            .arg(QString::fromLatin1(column)),
                        ScoreDb, {eventKey})
            ->toString();
    }
};
