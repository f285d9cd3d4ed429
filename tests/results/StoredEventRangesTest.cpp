// An event that came by an upgraded old database or a restored backup, not by import, with a
// number no window lets a scorer set: driven from the main window as the scorer meets it, the
// event window opens, and Enter Scores and Score & Display refuse the event naming the value,
// with nothing sized from it and nothing changed.
#include "MainWindowFixture.h"

#include "core/NumberLimits.h"
#include "results/CalculateResults.h"
#include "scoring/ScoreEntryRegistration.h"
#include "scoring/frmTraveller.h"

#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

class StoredEventRangesTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        RegisterScoreEntryWindows();
    }
    // Every row the event has in the tables scoring reads or writes, as text.
    static QStringList eventRows(qint64 event) {
        QStringList rows;
        for (const char* table : {"tblEvent", "tblPlayers", "tblTravellers"}) {
            auto q = DbSelect(QStringLiteral("select * from %1 where Event_Key = ? order by rowid")
                                  .arg(QLatin1String(table)),
                              ScoreDb, {event});
            while (q && q->next()) {
                QStringList values;
                for (int i = 0; i < q->record().count(); ++i) {
                    values << q->value(i).toString();
                }
                rows << values.join(QLatin1Char('|'));
            }
        }
        return rows;
    }
};

TEST_F(StoredEventRangesTest, AnEventWithANumberNoWindowSetsIsRefusedWithThatNumber) {
    struct Absurd {
        const char* table;
        const char* column;
        QVariant value;
        QString why;
    };
    const QString whole =
        QStringLiteral(", outside the whole numbers from 0 to %1 that Velloscribe holds");
    const Absurd cases[] = {
        {"tblEvent", "No_of_boards", 2000000000,
         QStringLiteral("2000000000 as its number of boards") + whole.arg(kMostBoards)},
        {"tblEvent", "No_of_boards", QStringLiteral("lots"),
         QStringLiteral("\"lots\" as its number of boards") + whole.arg(kMostBoards)},
        {"tblEvent", "No_of_tables", 2000000000,
         QStringLiteral("2000000000 as its number of tables") + whole.arg(kMostTables)},
        {"tblEvent", "No_of_rounds", 70000,
         QStringLiteral("70000 as its number of rounds") + whole.arg(kMostRounds)},
        {"tblEvent", "Boards_per_round", -2,
         QStringLiteral("-2 as its number of boards per round") + whole.arg(kMostBoardsPerRound)},
        {"tblEvent", "Scores_omitted", 2000000000,
         QStringLiteral("2000000000 as its number of scores left out") +
             whole.arg(kMostScoresOmitted)},
        {"tblTravellers", "Board_no", 2000000000,
         QStringLiteral("2000000000 as a board number") + whole.arg(kMostBoards)},
        {"tblTravellers", "Pair_EW", 40000,
         QStringLiteral("40000 as a pair number") + whole.arg(kMostPairNo)},
        {"tblTravellers", "Round_no", 2000000000,
         QStringLiteral("2000000000 as a round number") + whole.arg(kMostRounds)},
        {"tblPlayers", "Pair_Number", 2000000000,
         QStringLiteral("2000000000 as a pair number") + whole.arg(kMostPairNo)},
    };
    for (const Absurd& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.value.toString().toStdString());
        const QString name = QStringLiteral("Restored %1 %2").arg(c.column, c.value.toString());
        const qint64 event = scoredMitchell(name, 3);
        // Written straight into the stored row, as an upgrade or a restore leaves it.
        ASSERT_TRUE(ExecuteCommand(QStringLiteral("update %1 set %2 = ? where rowid = (select "
                                                  "min(rowid) from %1 where Event_Key = ?)")
                                       .arg(QLatin1String(c.table), QLatin1String(c.column)),
                                   ScoreDb, true, {c.value, event}));
        frmEvent* w = openEventThroughTheMainWindow(event);
        ASSERT_NE(w, nullptr);
        const QStringList before = eventRows(event);
        const QString refusal =
            QStringLiteral("The event \"%1\" cannot be scored: it has %2.").arg(name, c.why);
        for (const char* button : {"cmdEnterScores", "cmdScoreAndDisplay"}) {
            ui.answerMessage(MsgResult::Ok, refusal);
            w->findChild<QPushButton*>(QLatin1String(button))->click();
            EXPECT_TRUE(ui.allAnswersUsed()) << button;
            EXPECT_EQ(ui.messages().last(), refusal) << button;
            EXPECT_TRUE(w->isVisible()) << button;
            EXPECT_EQ(visibleWindow<frmTraveller>(), nullptr) << button;
            EXPECT_EQ(visibleWindow<frmResults>(), nullptr) << button;
        }
        // The calculation the other windows run (the wireless rankings, the national files)
        // refuses it as well.
        EXPECT_FALSE(CalculateResults(event, 0, true));
        EXPECT_EQ(eventRows(event), before);
        closeWindows();
    }
}

}  // namespace
