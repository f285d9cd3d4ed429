// The Export File dialog: its buttons by the kind of export, Save As with its overwrite question,
// Email through the mail program, and the names window's two exports opening it end to end.
#include "../names/NamesFixture.h"

#include "core/AppContext.h"
#include "core/ExportFile.h"
#include "names/frmNames.h"
#include "platform/Settings.h"
#include "support/WaitFor.h"
#include "web/frmMapiMail.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <optional>

namespace {

// Works the dialog the way an export does: a small file on disk, the globals filled by handOver,
// then a call through gShowExportFileDialog. Each test scripts its answers on ui before the step
// that asks for them.
class frmMapiMailTest : public NamesFixture {
protected:
    void SetUp() override {
        NamesFixture::SetUp();
        RegisterExportFileDialog();
        exportFile = gClubFolder + "/names.txt";
        QFile file(exportFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the export\r\n");
        handOver("Velloscribe Names database", " Names ", ".txt",
                 "a Velloscribe Names database file");
    }
    void TearDown() override {
        // The hook is a global, so it is cleared here rather than left set for tests that never
        // registered the dialog.
        gShowExportFileDialog = nullptr;
        NamesFixture::TearDown();
    }
    void handOver(const QString& subject, const QString& kind, const QString& extension,
                  const QString& note) {
        // The export's details travel in globals, not arguments, so all of them are set on each
        // call. The recipient is emptied so that none carries over from an earlier export.
        gExportFilePath = exportFile;
        gMailSubject = subject;
        gExportKindName = kind;
        gExportFileExtension = extension;
        gMailNoteText = note;
        gMailRecipient.clear();
    }
    // Opens the dialog as an export does; the handler works it and its result is returned.
    void openAndWork(const std::function<void(frmMapiMail&)>& work) {
        // The handler is queued before the dialog is opened, since it runs while the dialog is up.
        // The cast to a reference throws if some other dialog appears, so a wrong window cannot
        // pass unnoticed.
        ui.answerDialog([work](QDialog& dialog) {
            auto& form = dynamic_cast<frmMapiMail&>(dialog);
            work(form);
            return form.result();
        });
        gShowExportFileDialog(&parent);
    }
    // Saves a picture only when VS_SHOTS names a folder; otherwise it does nothing. The window
    // must be exposed before it is grabbed, or the picture could miss its contents.
    static void shoot(QWidget& w, const QString& name) {
        const QString folder = qEnvironmentVariable("VS_SHOTS");
        if (!folder.isEmpty()) {
            w.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
            w.grab().save(folder + "/" + name + ".png");
        }
    }
    QWidget parent;
    QString exportFile;
};

TEST_F(frmMapiMailTest, NamesAndMovementsShowThreeButtonsEventsAndHandicapsFour) {
    struct Case {
        const char* kind;
        const char* note;
        bool fourth;
        // The spaces belong to the kind: "Export", " Names " and "File" joined give the caption
        // "Export Names File".
        const char* caption;
    } cases[] = {{" Names ", "a Velloscribe Names database file", false, "Export Names File"},
                 {" Movement ", "the movement definitions of", false, "Export Movement File"},
                 {" Event ", "These are results from Test Club", true, "Export Event File"},
                 {" Handicaps ", "a Velloscribe Handicaps file", true, "Export Handicaps File"}};
    for (const Case& c : cases) {
        handOver("subject", c.kind, ".txt", c.note);
        openAndWork([&c](frmMapiMail& form) {
            // isVisible is true only when the form itself is shown, so the button checks below
            // need this.
            form.show();
            EXPECT_EQ(form.windowTitle(), c.caption);
            EXPECT_EQ(form.cmdExportEBUScore->isVisible(), c.fourth) << c.kind;
            EXPECT_TRUE(form.cmdSendLater->isVisible() && form.cmdSend->isVisible() &&
                        form.cmdExit->isVisible());
            shoot(form, QString("export-file-%1-buttons").arg(c.fourth ? "four" : "three"));
            form.cmdExit->click();
        });
    }
    EXPECT_EQ(frmMapiMail::FileLabelText(QString(60, 'a')), QString(60, 'a'));
    // This path has 66 characters: a slash, 55 letters, a slash and the 9 of names.txt. It is
    // broken after its last slash, while the 60 characters above stay on one line.
    EXPECT_EQ(frmMapiMail::FileLabelText("/" + QString(55, 'f') + "/names.txt"),
              "/" + QString(55, 'f') + "/\r\nnames.txt");
}

TEST_F(frmMapiMailTest, SaveAsCopiesAsksBeforeOverwritingAndLeavesTheExportWhole) {
    // Each step's answers are given once the dialog is open, in the order it asks.
    const auto saveAs = [this](const QString& target, std::optional<MsgResult> overwrite) {
        openAndWork([this, target, overwrite](frmMapiMail& form) {
            ui.answerFile(target);
            if (overwrite) {
                ui.answerMessage(*overwrite, "File already exists, do you wish to overwrite it?");
            }
            form.show();
            form.cmdSendLater->click();
            EXPECT_FALSE(form.isVisible());
        });
    };
    const QString elsewhere = tempPath("copy.txt");
    saveAs(elsewhere, std::nullopt);
    EXPECT_EQ(readFile(elsewhere), QByteArray("the export\r\n"));

    // An existing file: No keeps it and says nothing.
    QFile other(elsewhere);
    // The target gets different contents, so a copy made despite the No would show.
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("older");
    other.close();
    saveAs(elsewhere, MsgResult::No);
    EXPECT_EQ(readFile(elsewhere), QByteArray("older"));

    // The export file itself: asked, and it stays whole.
    saveAs(exportFile, MsgResult::Yes);
    // Source and target are one file here, so clearing the target before copying would have
    // destroyed the export.
    EXPECT_EQ(readFile(exportFile), QByteArray("the export\r\n"));

    // Cancelled: nothing copied, the dialog closes.
    saveAs(QString(), std::nullopt);
    // Only the two saves onto existing files asked anything: the No over the older copy and the
    // Yes over the export itself. The first save and the cancelled one add no message.
    EXPECT_EQ(ui.messages().size(), 2);
}

TEST_F(frmMapiMailTest, TheNamesWindowsExportsOpenTheDialogToMailAndToSave) {
    QString mailed;
    useStandInMailer(mailed);
    addName("Ann", "Lee", QString(), 1, 4);
    auto* names = new frmNames(&parent);
    ASSERT_TRUE(names->mnuExportNames->isEnabled());
    ASSERT_TRUE(names->mnuExportHandicaps->isEnabled());

    ui.answerMessage(MsgResult::Yes, "Export Names database?");
    ui.answerDialog([](QDialog& dialog) {
        auto& form = dynamic_cast<frmMapiMail&>(dialog);
        EXPECT_EQ(form.windowTitle(), "Export Names File");
        // isVisibleTo asks whether the button would show along with the form, so it holds even if
        // the form is not on screen.
        EXPECT_FALSE(form.cmdExportEBUScore->isVisibleTo(&form));
        form.cmdSend->click();
        return form.result();
    });
    names->mnuExportNames->trigger();
    // The mailer's file may appear only after trigger has returned, so it is waited for before
    // being read. It holds one argument per line, which the split relies on.
    ASSERT_TRUE(WaitFor([&mailed] { return QFile::exists(mailed); }));
    const QStringList arguments = QString::fromUtf8(readFile(mailed)).split('\n');
    EXPECT_TRUE(arguments.contains("Velloscribe Names database"));
    EXPECT_TRUE(arguments.contains(gClubFolder + "/names.txt"));
    EXPECT_TRUE(readFile(gClubFolder + "/names.txt").contains("Ann"));

    const QString saved = tempPath("handicaps-copy.txt");
    ui.answerMessage(MsgResult::Yes, "Export Handicaps to a file?")
        .answerDialog([](QDialog& dialog) {
            auto& form = dynamic_cast<frmMapiMail&>(dialog);
            EXPECT_EQ(form.windowTitle(), "Export Handicaps File");
            EXPECT_TRUE(form.cmdExportEBUScore->isVisibleTo(&form));
            form.cmdSendLater->click();
            return form.result();
        });
    // The file choice comes up only after the Save As click inside the handler, so its answer just
    // has to be queued before the trigger.
    ui.answerFile(saved);
    names->mnuExportHandicaps->trigger();
    // The handicap 4 given to addName is written with two decimals, as 4.00.
    EXPECT_TRUE(readFile(saved).contains("Ann,Lee,4.00"));
    // Deleting the window by hand also takes it off its parent's list of children, so the parent
    // does not delete it again.
    delete names;
}

}  // namespace
