// The results window, reached from the main window as the scorer reaches it.
#include "MainWindowFixture.h"
#include "Shots.h"

#include "results/frmResults.h"

#include <QPushButton>

namespace {

class ResultsShots : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        setClub({{"Fullname_pref", 1}});
    }
    frmResults* openResults(qint64 event) {
        frmEvent* form = openEventThroughTheMainWindow(event);
        if (!form)
            return nullptr;
        form->findChild<QPushButton*>(QStringLiteral("cmdScoreAndDisplay"))->click();
        return visibleWindow<frmResults>();
    }
};

TEST_F(ResultsShots, SevenTableMitchellRanking) {
    frmResults* results = openResults(scoredMitchell(QStringLiteral("Club Pairs (Monday)"), 7));
    ASSERT_NE(results, nullptr);
    Shot(*results, QStringLiteral("results-mitchell"));
}

}  // namespace
