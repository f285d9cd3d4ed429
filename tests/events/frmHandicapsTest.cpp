/*
 * Drives the handicap window of an event through its own buttons and checks what ends up in the
 * event row. The fixture seeds one pairs event and makes it the current one, so a test opens the
 * window, clicks, and reads the row back with eventValue. Answers to file dialogs and messages are
 * queued in ui before the click that asks for them. Opening the window a second time checks that
 * stored values are shown again.
 */
#include "EventFixture.h"

#include "core/AppContext.h"
#include "core/HandicapFileReader.h"
#include "core/WindowChain.h"
#include "events/frmHandicaps.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

class frmHandicapsTest : public EventFixture {
protected:
    void SetUp() override
    {
        EventFixture::SetUp();
        // A counter stands in for the program end, so a test can tell leaving by a button from
        // leaving by the close box.
        SetProgramEndForTesting([this] { ++programEnds; });
        gCurrentEventKey = seedEvent({{QStringLiteral("Description"), QStringLiteral("Handicap Pairs")},
                                      {QStringLiteral("Event_Date"), QStringLiteral("2026-03-02")},
                                      {QStringLiteral("Event_qual"), QStringLiteral("Pairs")}});
    }
    void TearDown() override
    {
        // The window goes before the base fixture is torn down. The QPointer is null if no window
        // was opened or it is already gone, and deleting null does nothing.
        delete window.data();
        SetProgramEndForTesting({});
        EventFixture::TearDown();
    }
    frmHandicaps* open()
    {
        // A second open() in one test gets a new window, so what it shows comes from the stored
        // event and not from leftover controls.
        delete window.data();
        window = new frmHandicaps(&eventWindow);
        window->OpenOver();
        return window;
    }
    QString writeFile(const QString& folder, const QString& name, const QByteArray& text)
    {
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }
    bool onlyExitShown() const
    {
        // isHidden() tells the button's own state, whether or not its parents are on screen. Exit
        // alone means there is nothing to save or cancel.
        return !window->cmdExit->isHidden() && window->cmdSave->isHidden() && window->cmdCancel->isHidden();
    }

    QWidget eventWindow;
    QPointer<frmHandicaps> window;
    int programEnds = 0;
};

TEST_F(frmHandicapsTest, UsingHandicapsWithoutAFileKeepsTheFileAndTheScores)
{
    // The path is stored while the event is not marked as handicapped, which is why the file label
    // is expected to be empty below.
    UpdateEvent({{QStringLiteral("Handicap_file"), QStringLiteral("/old/h.txt")}}, gCurrentEventKey);
    open();
    EXPECT_EQ(window->windowTitle(), "Handicaps  -  Handicap Pairs, 2 Mar 2026");
    EXPECT_FALSE(window->chkUseHandicaps->isChecked());
    EXPECT_FALSE(window->cmdLoadFile->isEnabled());
    EXPECT_EQ(window->lblLoadFileName->text(), "");
    EXPECT_TRUE(onlyExitShown());
    shot(*window, QStringLiteral("handicaps-off"));
    window->chkUseHandicaps->click();
    EXPECT_TRUE(window->cmdLoadFile->isEnabled());
    EXPECT_FALSE(window->cmdSave->isHidden());
    window->cmdSave->click();
    EXPECT_EQ(eventValue(gCurrentEventKey, "Event_handicapped").toInt(), 1);
    EXPECT_EQ(eventValue(gCurrentEventKey, "Handicap_file").toString(), "/old/h.txt");
    EXPECT_EQ(eventValue(gCurrentEventKey, "Data_changed").toInt(), 0);
    EXPECT_EQ(programEnds, 0);
    EXPECT_TRUE(eventWindow.isVisible());
}

TEST_F(frmHandicapsTest, OwnFileInAnApostropheFolderIsStoredAndShownAgain)
{
    // The apostrophe would end a quoted SQL string if the path were pasted into the statement.
    const QString folder = tempPath(QStringLiteral("O'Neill's handicaps"));
    const QString own = writeFile(folder, QStringLiteral("club.txt"),
                                  "Handicaps\r\n" + kHandicapFileHeader.toUtf8() + "\r\nAnn,Able,2.5\r\n");
    const QString csv = writeFile(folder, QStringLiteral("site.txt"),
                                  "First Name,Surname,Position,Average\r\nAnn,Able,1,55.2\r\n");
    open();
    window->chkUseHandicaps->click();
    // Both answers belong to the one click: first the file dialog, then the message that refuses
    // the file, whose first line is already the column names.
    ui.answerFile(csv);
    ui.answerMessage(MsgResult::Ok, QStringLiteral("This is not a Velloscribe handicap file."));
    window->cmdLoadFile->click();
    EXPECT_EQ(window->lblLoadFileName->text(), "");
    // a name that does not fit the file dialog's 256-character buffer comes back as cancelled
    const auto shown = ui.shown().size();
    // The slash and 255 letters make 256 characters.
    ui.answerFile(QStringLiteral("/") + QString(255, QLatin1Char('x')));
    window->cmdLoadFile->click();
    EXPECT_EQ(ui.shown().size(), shown + 1);  // the file dialog only
    EXPECT_EQ(window->lblLoadFileName->text(), "");
    ui.answerFile(own);
    window->cmdLoadFile->click();
    EXPECT_EQ(window->lblLoadFileName->text(), "club.txt");
    shot(*window, QStringLiteral("handicaps-file"));
    window->cmdSave->click();
    EXPECT_EQ(eventValue(gCurrentEventKey, "Handicap_file").toString(), own);
    EXPECT_EQ(eventValue(gCurrentEventKey, "Data_changed").toInt(), 1);

    open();
    EXPECT_TRUE(window->chkUseHandicaps->isChecked());
    // The path label keeps the folder with its closing separator, so the two labels joined give
    // the stored path.
    EXPECT_EQ(window->lblLoadFilePath->text() + window->lblLoadFileName->text(), own);
    EXPECT_TRUE(onlyExitShown());
}

TEST_F(frmHandicapsTest, ClearingStoresNoFileAndCancelStoresNothing)
{
    UpdateEvent({{QStringLiteral("Event_handicapped"), 1}, {QStringLiteral("Handicap_file"), QStringLiteral("/h/a.txt")}},
                gCurrentEventKey);
    open();
    window->chkUseHandicaps->click();
    window->cmdCancel->click();
    EXPECT_EQ(eventValue(gCurrentEventKey, "Event_handicapped").toInt(), 1);
    EXPECT_EQ(eventValue(gCurrentEventKey, "Handicap_file").toString(), "/h/a.txt");

    open();
    // Cancel left the stored 1 alone, so the box starts ticked again and this click clears it.
    window->chkUseHandicaps->click();
    EXPECT_EQ(window->lblLoadFileName->text(), "");
    window->cmdSave->click();
    EXPECT_EQ(eventValue(gCurrentEventKey, "Event_handicapped").toInt(), 0);
    EXPECT_EQ(eventValue(gCurrentEventKey, "Handicap_file").toString(), "");
    EXPECT_EQ(eventValue(gCurrentEventKey, "Data_changed").toInt(), 1);

    open();
    window->close();  // the close box
    EXPECT_EQ(programEnds, 1);
}
