// The hand-record file of an event scored from travellers, chosen in the event window: it reaches
// the lead check of Suspicious Scores, the web page of Finish Session and of Send Again, and
// nothing is asked while the checklist runs; without a file the checklist says the diagrams were
// left out and where to choose one.
#include "FinishSessionFixture.h"

#include "core/Database.h"

#include <QHeaderView>
#include <QTableWidget>
#include <algorithm>

namespace {

class HandRecordFileTest : public FinishSessionFixture {
protected:
    void SetUp() override {
        FinishSessionFixture::SetUp();
        setClub({{"Hand_diagrams", 1}});
    }
    // The planted evening with its hand record in the club's hands folder, not yet the event's.
    PlantedEvening plantedWithoutHandRecords() {
        QDir().mkpath(gClubFolder + "/hands");
        const PlantedEvening evening = SeedPlantedEvening(handRecords());
        EXPECT_TRUE(UpdateEvent({{"Hand_records_file", QString()}}, evening.eventKey));
        return evening;
    }
    QString handRecords() const { return gClubFolder + "/hands/planted.pbn"; }
    // The reasons Suspicious Scores gives, by board, from the event window's menu.
    std::vector<std::pair<int, QString>> suspiciousReasons(frmEvent& form) {
        form.findChild<QAction*>(QStringLiteral("mnuSuspiciousScores"))->trigger();
        auto* list = visibleWindow<frmSuspiciousScores>();
        std::vector<std::pair<int, QString>> reasons;
        if (!list) {
            ADD_FAILURE() << "no list of suspicious scores";
            return reasons;
        }
        for (int row = 0; row < list->fgSuspicious->rowCount(); ++row) {
            reasons.emplace_back(list->fgSuspicious->item(row, 0)->text().toInt(),
                                 list->fgSuspicious->item(row, 3)->text());
        }
        list->cmdGoOn->click();
        return reasons;
    }
    // The checklist run to its end from the event window's menu: Finish Session, or Send Again.
    frmFinishSession* run(frmEvent& form, const char* entry) {
        if (QLatin1String(entry) == QLatin1String("mnuFinishSession")) {
            ui.answerMessage(MsgResult::No, " wrong. Look at them");
        }
        form.findChild<QAction*>(QLatin1String(entry))->trigger();
        return ranToTheEnd();
    }
    // North's hand of every board of the planted evening, as the page draws it.
    int diagramsOn(const QString& page) {
        return int(fileText(page).count("&#9824; A K Q J 10<BR>"));
    }
    int fileDialogs() const {
        return int(std::count_if(ui.shown().begin(), ui.shown().end(), [](const auto& shown) {
            return shown.kind == UiScript::Kind::File;
        }));
    }
};

TEST_F(HandRecordFileTest, TheFileChosenInTheEventWindowReachesTheLeadCheckAndEveryWebPage) {
    const PlantedEvening evening = plantedWithoutHandRecords();
    const auto lead = std::find_if(evening.planted.begin(), evening.planted.end(),
                                   [](const PlantedLine& line) { return line.board == 6; });
    ASSERT_NE(lead, evening.planted.end());
    const auto leadListed = [&](const std::vector<std::pair<int, QString>>& reasons) {
        return std::any_of(reasons.begin(), reasons.end(), [&](const auto& reason) {
            return reason.first == lead->board && reason.second.contains(lead->fault);
        });
    };
    frmEvent* form = openEventThroughTheMainWindow(evening.eventKey);
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(leadListed(suspiciousReasons(*form)));  // no deal to hold the lead against

    ui.answerFile(handRecords());
    form->findChild<QPushButton*>(QStringLiteral("cmdBrowseHandRecords"))->click();
    EXPECT_TRUE(leadListed(suspiciousReasons(*form)));

    frmFinishSession* finished = run(*form, "mnuFinishSession");
    ASSERT_NE(finished, nullptr);
    ASSERT_TRUE(finished->Outcome(kWebPage)->IsDone()) << text(*finished, kWebPage).toStdString();
    EXPECT_EQ(diagramsOn(finished->Outcome(kWebPage)->file), 10);
    EXPECT_FALSE(text(*finished, kWebPage).contains("left out"));
    finished->cmdExit->click();

    // Sending again takes only the steps done before, so the page has a line of its own number.
    frmFinishSession* again = run(*form, "mnuSendAgain");
    ASSERT_NE(again, nullptr);
    int page = 0;
    while (page < again->StepCount() && !again->Outcome(page)->file.endsWith(".htm")) {
        ++page;
    }
    ASSERT_LT(page, again->StepCount());
    EXPECT_EQ(diagramsOn(again->Outcome(page)->file), 10) << text(*again, page).toStdString();
    // Only the Browse in the event window chose a file; the checklists asked nothing.
    EXPECT_EQ(fileDialogs(), 1);
    expectNothingAsked();
    EXPECT_TRUE(ui.unexpected().isEmpty()) << ui.unexpected().join('\n').toStdString();
}

TEST_F(HandRecordFileTest, WithoutAFileItCanReadTheWebPageLineSaysTheDiagramsWereLeftOutAndWhere) {
    const PlantedEvening evening = plantedWithoutHandRecords();
    frmEvent* form = openEventThroughTheMainWindow(evening.eventKey);
    ASSERT_NE(form, nullptr);
    frmFinishSession* w = run(*form, "mnuFinishSession");
    ASSERT_NE(w, nullptr);

    QFile unreadable(gClubFolder + "/hands/notes.pbn");
    ASSERT_TRUE(unreadable.open(QIODevice::WriteOnly));
    unreadable.write("% the director's notes, no deal\r\n");
    unreadable.close();
    const struct {
        QString stored;
        QString why;
    } cases[] = {
        {QString(), "the event has no hand-record file"},
        {gClubFolder + "/hands/gone.pbn", "gone.pbn is not there"},
        {unreadable.fileName(), "notes.pbn cannot be read: The file holds no deal"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.why.toStdString());
        ASSERT_TRUE(UpdateEvent({{"Hand_records_file", each.stored}}, evening.eventKey));
        if (!each.stored.isEmpty()) {
            w->RetryStep(kWebPage);
        }
        const StepOutcome outcome = *w->Outcome(kWebPage);
        EXPECT_TRUE(outcome.IsDone());
        EXPECT_EQ(diagramsOn(outcome.file), 0);
        EXPECT_TRUE(outcome.words.startsWith("The webpage is in ")) << outcome.words.toStdString();
        for (const QString& said : {QString("The hand diagrams were left out: "), each.why,
                                    QString("Choose it in the event window (Hand-Record File")}) {
            EXPECT_TRUE(outcome.words.contains(said)) << outcome.words.toStdString();
        }
    }
    EXPECT_EQ(fileDialogs(), 0);
    expectNothingAsked();
}

}  // namespace
