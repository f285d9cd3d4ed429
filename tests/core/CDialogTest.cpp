/*
 * Checks the file dialog class with scripted answers standing in for the user's choice of file. A
 * dialog carries its state from one showing to the next, so several tests reuse one object and
 * check what is kept, replaced or started afresh. The filter and flag tests look at the text and
 * bits the setters leave behind. The open and save tests go on to the chosen paths, the error
 * state and the files written from or read into a widget.
 */
#include "core/CDialog.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>

namespace {
class CDialogTest : public TestEnvironment {
protected:
    QByteArray read(const QString& path)
    {
        // A file that cannot be opened gives a marker text, so it is not mistaken for an empty
        // one.
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
};
}  // namespace

TEST_F(CDialogTest, FiltersAreBuiltPairByPair)
{
    CDialog dialog;
    dialog.AddFilter("Text Files", "*.txt");
    // A single pattern is added to the label in brackets, while a pair of patterns joined by a
    // semicolon leaves the label as given.
    EXPECT_EQ(dialog.filter(), "Text Files (*.txt)|*.txt");
    dialog.AddFilter("Data Files", "*.dat;*.lst", true);
    EXPECT_EQ(dialog.filter(), "Text Files (*.txt)|*.txt|Data Files|*.dat;*.lst");
    // The third argument true selects the pair just added, and the index counts pairs from 1.
    EXPECT_EQ(dialog.FilterIndex, 2);

    // An empty path is a cancelled dialog; one is queued for each of the two ShowOpen calls below.
    ui.answerFile(QString()).answerFile(QString());
    dialog.ShowOpen();
    dialog.AddFilter("Bitmaps", "*.bmp;*.dib");  // the first after a dialog starts afresh
    EXPECT_EQ(dialog.filter(), "Bitmaps|*.bmp;*.dib");
    dialog.ShowOpen();
    dialog.setFilter("Import files (*.otx)|*.otx");
    dialog.AddFilter("All files", "*.*");  // after setting Filter: appended
    EXPECT_EQ(dialog.filter(), "Import files (*.otx)|*.otx|All files (*.*)|*.*");
}

TEST_F(CDialogTest, DefaultFiltersFollowTheTarget)
{
    QListWidget list;
    CDialog forList;
    forList.AddDefaultFilters({&list});
    EXPECT_EQ(forList.filter(), "All Files (*.*)|*.*|Data Files|*.dat;*.lst");
    EXPECT_EQ(forList.FilterIndex, 2);

    QString value;
    CDialog forText;
    forText.AddDefaultFilters({nullptr, nullptr, nullptr, &value});
    // The two spaces before the bracket belong to the expected label.
    EXPECT_EQ(forText.filter(), "All Files (*.*)|*.*|Text files  (*.txt)|*.txt");

    CDialog forNothing;
    // The index starts at 3 so that a call without a target would be caught if it reset it.
    forNothing.FilterIndex = 3;
    forNothing.AddDefaultFilters({});
    EXPECT_EQ(forNothing.filter(), "");
    EXPECT_EQ(forNothing.FilterIndex, 3);
}

TEST_F(CDialogTest, FlagPropertiesTable)
{
    CDialog dialog;
    dialog.setMultiSelect(2);
    EXPECT_EQ(dialog.multiSelect(), 2);
    dialog.setMultiSelect(1);
    // Going from 2 to 1 must leave this bit alone, so whatever else 2 had set is cleared.
    EXPECT_EQ(dialog.Flags, quint32(CDialog::AllowMultiSelect));
    dialog.setMultiSelect(0);
    EXPECT_EQ(dialog.Flags, 0u);

    dialog.Flags = CDialog::ReadOnly;
    dialog.setFileReadOnly(2);
    EXPECT_EQ(dialog.Flags, quint32(CDialog::ReadOnly | CDialog::HideReadOnly));
    EXPECT_EQ(dialog.fileReadOnly(), 2);

    // A flag set beforehand shows that switching the property off removes only its own bits.
    dialog.Flags = CDialog::Explorer;
    dialog.setFileMustBeWriteable(true);
    EXPECT_TRUE(dialog.FileMustBeWritable());
    dialog.setFileMustBeWriteable(false);
    EXPECT_EQ(dialog.Flags, quint32(CDialog::Explorer));

    for (int value = 0; value <= 6; ++value) {
        dialog.Flags = 0;
        dialog.setFileMustExist(value);
        EXPECT_EQ(dialog.fileMustExist(), value) << value;
    }
}

TEST_F(CDialogTest, MultipleChoiceGivesEachPathAndCancelLeavesNone)
{
    CDialog dialog;
    dialog.setMultiSelect(2);
    dialog.Filename = tempPath("*.otx");
    ui.answerFiles({tempPath("a.txt"), tempPath("b.txt")});
    ASSERT_TRUE(dialog.ShowOpen());
    EXPECT_EQ(dialog.SelectedFileCount(), 2);
    EXPECT_EQ(dialog.SelectedFile(1), tempPath("a.txt"));
    EXPECT_EQ(dialog.SelectedFile(2), tempPath("b.txt"));
    // Selected files count from 1, and an index past the last gives an empty string.
    EXPECT_EQ(dialog.SelectedFile(3), "");
    EXPECT_EQ(dialog.InitDir, m_dir.path());

    ui.answerFiles({tempPath("c.txt")});
    ASSERT_TRUE(dialog.ShowOpen());
    EXPECT_EQ(dialog.Filename, tempPath("c.txt"));
    EXPECT_EQ(dialog.FileTitle, "c.txt");

    // Ten characters cannot hold the two full paths, so the choice is refused: it counts as
    // cancelled but also sets Error, which a plain cancel leaves at 0.
    dialog.MaxFileSize = 10;
    ui.answerFiles({tempPath("a.txt"), tempPath("b.txt")});
    EXPECT_FALSE(dialog.ShowOpen());
    EXPECT_TRUE(dialog.Cancelled);
    EXPECT_NE(dialog.Error, 0);

    CDialog fresh;
    ui.answerFile(QString());
    EXPECT_FALSE(fresh.ShowOpen());
    EXPECT_TRUE(fresh.Cancelled);
    EXPECT_EQ(fresh.Error, 0);
    EXPECT_EQ(fresh.SelectedFileCount(), 0);
    EXPECT_EQ(fresh.SelectedFile(1), "");
}

TEST_F(CDialogTest, SaveHidesReadOnlyAndWritesTheTarget)
{
    CDialog cancelled;
    ui.answerFile(QString());
    EXPECT_FALSE(cancelled.ShowSave());
    EXPECT_TRUE(cancelled.Flags & CDialog::HideReadOnly);

    QListWidget list;
    list.addItems({"x", "y"});
    CDialog dialog;
    dialog.DefaultExt = "lst";
    ui.answerFile(tempPath("names"));
    ASSERT_TRUE(dialog.ShowSave({&list}));
    // The extension is given without a dot and is added because the chosen name has none.
    EXPECT_EQ(dialog.Filename, tempPath("names.lst"));
    // Each row ends with a line break, the last included; the line edit below is written without
    // one.
    EXPECT_EQ(read(tempPath("names.lst")), "x\r\ny\r\n");

    QLineEdit line("abc");
    CDialog text;
    ui.answerFile(tempPath("abc.txt"));
    ASSERT_TRUE(text.ShowSave({nullptr, &line}));
    EXPECT_EQ(read(tempPath("abc.txt")), "abc");

    QListWidget loaded;
    CDialog open;
    ui.answerFile(tempPath("names.lst"));
    ASSERT_TRUE(open.ShowOpen({&loaded}));
    // The final line break must not become a third, empty row.
    ASSERT_EQ(loaded.count(), 2);
    EXPECT_EQ(loaded.item(1)->text(), "y");
    EXPECT_EQ(loaded.currentRow(), 0);
}
