// The files sent to the club web-site service and the results site keep every row and name whole
// for the readers at the other end, and the scorer is told which names had to change.
#include "WebFixture.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/Files.h"
#include "support/ForeignNames.h"
#include "web/ResultsSiteJson.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

namespace {

class OutsideTextTest : public WebFixture {
protected:
    static QByteArray read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A scored event whose north-south players carry the foreign names, one pair each.
    qint64 eventWithForeignNames() {
        const qint64 event = scoredMitchell("Club Pairs (Monday)", 7);
        int pair = 0;
        for (const ForeignName& n : ForeignNames()) {
            EXPECT_TRUE(
                ExecuteCommand("update tblPlayers set First1=?, Sur1=? where Event_Key=? and "
                               "Pair_Number=? and Pair_direction='N/S'",
                               ScoreDb, true, {n.first, n.surname, event, ++pair}));
        }
        return event;
    }
};

TEST_F(OutsideTextTest, TheClubSiteFileKeepsEveryRowAndTellsWhichNamesChanged) {
    frmResults* w = openResults(eventWithForeignNames());
    ASSERT_NE(w, nullptr);
    ui.answerMessage(MsgResult::Ok, "cannot hold every letter of these names")
        .answerMessage(MsgResult::Ok, "Go to JS PairsScorer or EBU Score Pairs");
    w->mnuBridgewebsExport->trigger();
    ASSERT_TRUE(ui.allAnswersUsed());
    const QString told = ui.messages().first();
    EXPECT_TRUE(told.startsWith("The file bweb250307clubpairsmondayExport.csv "))
        << told.toStdString();
    for (const ForeignName& n : ForeignNames()) {
        if (n.surname != n.surnameWritten) {
            EXPECT_TRUE(told.contains(n.surname + QString::fromUtf8(" → ") + n.surnameWritten))
                << n.surname.toStdString();
        }
    }

    const QString path = gClubFolder + "/BridgeWebs/bweb250307clubpairsmondayExport.csv";
    EXPECT_EQ(FirstControlByte(read(path)), QString());
    QProcess python;
    python.start(VS_PYTHON3, {VS_WEB_CSV_CHECK, path});
    ASSERT_TRUE(python.waitForFinished(60000));
    const QJsonArray rows = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    ASSERT_FALSE(rows.isEmpty());
    QStringList names;
    for (const QJsonValue& row : rows) {
        EXPECT_EQ(row["fields"].toInt(), row["columns"].toInt())
            << QJsonDocument(row.toObject()).toJson().toStdString();
        names << row["row"].toArray().at(2).toString();
    }
    // The format quotes nothing: a quote is written as an apostrophe and a ";" as a comma.
    for (const ForeignName& n : ForeignNames()) {
        const QString written =
            QString(n.firstWritten + ' ' + n.surnameWritten).replace('"', '\'').replace(';', ',');
        EXPECT_TRUE(names.contains(written)) << written.toStdString();
    }
}

TEST_F(OutsideTextTest, TheResultsSiteFileGivesJqEveryNameAsItIs) {
    // The site shows the names the ranking shows: the players' full names when the club says so.
    setClub({{"Fullname_pref", 1}});
    ASSERT_NE(openResults(eventWithForeignNames()), nullptr);
    const QString path = tempPath("wbc.json");
    const QByteArray bytes =
        EncodeOutsideFile("wbc.json", WriteResultsSiteJson(LoadResultsSiteInput(QString())));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    EXPECT_TRUE(ui.messages().isEmpty()) << "JSON escapes what the page cannot hold";
    EXPECT_EQ(FirstControlByte(bytes), QString());
    QProcess jq;
    jq.start("jq", {"-r", ".NSPairs.first1[]", path});
    ASSERT_TRUE(jq.waitForFinished(30000));
    ASSERT_EQ(jq.exitCode(), 0) << jq.readAllStandardError().toStdString();
    const QStringList names = QString::fromUtf8(jq.readAllStandardOutput()).split('\n');
    for (const ForeignName& n : ForeignNames()) {
        EXPECT_TRUE(names.contains(n.first + ' ' + n.surname)) << n.first.toStdString();
    }
}

}  // namespace
