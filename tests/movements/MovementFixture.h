// A test world with a club and one event, and the teams entry registered as the program
// registers it at start-up, so that a teams movement gets its match rows.
#pragma once

#include "core/AppContext.h"
#include "core/Database.h"
#include "movements/EventMovementWriter.h"
#include "players/PlayersRegistration.h"
#include "support/ProgramRegistration.h"
#include "support/TestEnvironment.h"

class MovementFixture : public TestEnvironment {
protected:
    void SetUp() override
    {
        // The base set-up goes first, because the lines below already write to ScoreDb.
        TestEnvironment::SetUp();
        // The key goes into the global that NewEvent reads for Club_key, so the club must exist
        // before the first event.
        gCurrentClubKey = *DbInsert(QStringLiteral("tblClub"),
                                    {{"Club_name", QStringLiteral("Test Club")}, {"Name_merge", 1}},
                                    ScoreDb);
        RegisterPlayersWindows();
    }

    void TearDown() override
    {
        // Hooks are cleared before the base class tears down, in the reverse order of SetUp, so
        // that the registration does not reach into the next test.
        ClearProgramHooks();
        TestEnvironment::TearDown();
    }

    qint64 NewEvent(const QString& qual, bool league = false)
    {
        // The new event also becomes the current one; a test with several events must keep the
        // returned keys to reach the earlier ones.
        gCurrentEventKey = *DbInsert(QStringLiteral("tblEvent"),
                                     {{"Club_key", gCurrentClubKey}, {"Event_qual", qual},
                                      {"League", league}, {"Description", QStringLiteral("Tuesday")}},
                                     ScoreDb);
        return gCurrentEventKey;
    }

    static int Count(const QString& sql, qint64 eventKey)
    {
        // The statement needs exactly one placeholder, which takes the event key.
        return DbScalar(sql, ScoreDb, {eventKey})->toInt();
    }

    static QString EventValue(qint64 eventKey, const char* column)
    {
        // A column name cannot be a bound parameter, so it is put into the text, while the key is
        // bound.
        return DbScalar(QStringLiteral("select %1 from tblEvent where Event_Key = ?")
                            .arg(QString::fromLatin1(column)),
                        ScoreDb, {eventKey})
            ->toString();
    }
};
