// The user guide against the program: every page and help context the program can ask for is
// in the guide it writes out, which parses as a browser reads it, with no broken link and no
// missing picture; the menu, the Help buttons' topics and F1 open the right page.
#include "core/Help.h"
#include "core/HelpTopics.h"
#include "support/TestEnvironment.h"
#include "support/UrlCatcher.h"

#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QVBoxLayout>

namespace {
// The starting code of -1 stands for a check that did not finish. It differs from the 0 expected
// of a whole guide and the 1 expected of a broken one, so neither test can pass by mistake.
struct CheckRun {
    int exitCode = -1;
    QString output;
};

// Runs the Python checker on the folder, followed by the page and section names the guide must
// have. Error output is merged into the normal output so that a failing test can print all of it.
// A checker that does not start, or takes longer than two minutes, gives the default result.
CheckRun checkGuide(const QString& folder, const QStringList& wanted)
{
    QProcess checker;
    checker.setProcessChannelMode(QProcess::MergedChannels);
    checker.start(QStringLiteral(VS_PYTHON3), QStringList{QStringLiteral(VS_GUIDE_CHECK), folder} + wanted);
    if (!checker.waitForFinished(120000)) {
        return {};
    }
    return {checker.exitCode(), QString::fromUtf8(checker.readAll())};
}

// Every file under the folder, by its path inside it, with its bytes.
std::map<QString, QByteArray> filesUnder(const QString& folder)
{
    // The map is ordered by relative path, so two folders can be compared with == whatever order
    // the files are listed in. A file that cannot be opened is kept with empty bytes and not left
    // out.
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        files[QDir(folder).relativeFilePath(path)] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    return files;
}

void write(const QString& path, const QByteArray& content)
{
    // The folders on the way are made first, as opening a file does not make them. A failed
    // ASSERT_TRUE below leaves only this function, not the test that called it.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}
}  // namespace

class HelpTest : public TestEnvironment {
protected:
    // Asking for the path is what gets the guide written out, so tests take the folder from here
    // and do not build it themselves. It is empty when there is no path.
    QString guideFolder()
    {
        const QString start = GetHelpFilePath(1);
        return start.isEmpty() ? QString() : QFileInfo(start).path();
    }
};

TEST_F(HelpTest, TheGuideHasEveryPageAndContextTheProgramAsksFor)
{
    QStringList wanted{QStringLiteral("velloscribe.html#contents"), QStringLiteral("index.html#index")};
    for (const HelpTopic& topic : HelpTopics()) {
        // A topic with a context asks for a section, as in traveller.html#context-1080. One with
        // context 0 asks for its page alone.
        wanted << QString::fromLatin1(topic.page) +
                      (topic.context > 0 ? QStringLiteral("#context-%1").arg(topic.context) : QString());
    }
    const QString folder = guideFolder();
    ASSERT_FALSE(folder.isEmpty());
    const CheckRun run = checkGuide(folder, wanted);
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
}

// F1 and Help find a window's page by the window's name: every window the program's sources
// name has its entry in the help table (whose pages and sections the test above finds in the
// guide), and every entry belongs to a window that still exists.
TEST_F(HelpTest, EveryWindowHasItsHelpAndEveryHelpEntryItsWindow) {
    // Two ways of naming a window are looked for. The first is a setObjectName call, made directly
    // or on an object with a dot, but not through a pointer, and only for names beginning with frm
    // or dlg. The second is a value given to objectName, with any name. A window named in some
    // other way is not seen by this test.
    const QRegularExpression windowName(
        QStringLiteral(R"re((?:^|\s)(?:\w+\.)?setObjectName\(QStringLiteral\("((?:frm|dlg)\w+)"\)|)re"
                       R"re(objectName = QStringLiteral\("(\w+)"\))re"));
    QSet<QString> windows;
    QDirIterator sources(QStringLiteral(VS_PROGRAM_SOURCES), {QStringLiteral("*.cpp")}, QDir::Files,
                         QDirIterator::Subdirectories);
    while (sources.hasNext()) {
        QFile source(sources.next());
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        auto found = windowName.globalMatch(QString::fromUtf8(source.readAll()));
        while (found.hasNext()) {
            const auto match = found.next();
            // Only one of the two groups is filled in a match, the one for the form that was
            // found.
            windows << (match.captured(1).isEmpty() ? match.captured(2) : match.captured(1));
        }
    }
    QSet<QString> helped;
    for (const HelpTopic& topic : HelpTopics()) {
        // A topic with an empty window name is reached by its context alone, so it has no window
        // to be matched with.
        if (*topic.window) {
            helped << QString::fromLatin1(topic.window);
        }
    }
    // One window known to exist shows that the search worked; otherwise a wrong source folder
    // would only appear as a long list of entries without windows.
    EXPECT_TRUE(windows.contains(QStringLiteral("frmTraveller"))) << "the sources were not read";
    for (const QString& window : windows - helped) {
        ADD_FAILURE() << window.toStdString() << " has no help page";
    }
    for (const QString& entry : helped - windows) {
        ADD_FAILURE() << entry.toStdString() << " is a help entry of no window";
    }
}

TEST_F(HelpTest, TheProgramShowsTheSameGuideAsThePackageInstalls)
{
    const QString folder = guideFolder();
    ASSERT_FALSE(folder.isEmpty());
    const auto shown = filesUnder(folder);
    const auto installed = filesUnder(QStringLiteral(VS_HELP_SOURCE));
    // Two empty maps would also be equal, so the number of files is checked before the comparison.
    EXPECT_GT(installed.size(), 40u);
    EXPECT_TRUE(shown == installed) << shown.size() << " files shown, " << installed.size() << " in the guide";
    // Written again only when changed: a second asking finds it as it was.
    EXPECT_EQ(QFileInfo(GetHelpFilePath(1)).path(), folder);
    EXPECT_EQ(GetHelpFilePath(0), "");
    EXPECT_EQ(GetHelpFilePath(2), "");
}

TEST_F(HelpTest, TheCheckNamesEachFaultOfABrokenGuide)
{
    const QString folder = tempPath(QStringLiteral("broken"));
    // Each fault stands alone so that its message can be told apart: one picture is missing but
    // has a text, the other exists but has an empty one. The second page closes p while b is still
    // open.
    write(folder + "/velloscribe.html",
          "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>Start</title></head><body>"
          "<h1 id=\"contents\">Start</h1><p><a href=\"gone.html\">gone</a> <a href=\"#nowhere\">here</a>"
          " <img src=\"pictures/none.png\" alt=\"A window\"> <img src=\"pictures/shown.png\" alt=\"\"></p></body></html>");
    write(folder + "/pictures/shown.png", "not really a picture");
    write(folder + "/bad.html", "<!DOCTYPE html><html><head><title>Bad</title></head><body><p><b>unclosed</p></body></html>");
    const CheckRun run = checkGuide(folder, {QStringLiteral("velloscribe.html#contents"),
                                             QStringLiteral("velloscribe.html#context-1080")});
    EXPECT_EQ(run.exitCode, 1);
    for (const char* fault : {"bad.html: does not parse", "broken link gone.html", "broken link #nowhere",
                              "missing picture pictures/none.png", "pictures/shown.png has no text alternative",
                              "velloscribe.html#context-1080, which the guide does not have"}) {
        EXPECT_TRUE(run.output.contains(QLatin1String(fault))) << fault << "\n" << run.output.toStdString();
    }
    // The complaint about a missing section has a comma after the name, as in "#context-1080,
    // which". The contents section exists, so its name must not appear in that form.
    EXPECT_FALSE(run.output.contains(QLatin1String("#contents,")));
}

TEST_F(HelpTest, ContextsContentsAndIndexOpenTheirPages)
{
    // The catcher is made before the first call, so that it receives each address opened. Six
    // calls follow but only five pages are expected, since the last call opens nothing.
    UrlCatcher browser;
    ShowHelpContext(1150);
    ShowHelpContext(1100);
    ShowHelpContext(4242);  // no such topic: the guide's start
    ShowHelpContents(1);
    ShowHelpIndex(1);
    ShowHelpIndex(2);  // no help of that kind: nothing opens
    EXPECT_EQ(browser.helpPages(),
              QStringList({QStringLiteral("typing-scores.html#context-1150"),
                           QStringLiteral("movement-checks.html#context-1100"),
                           QStringLiteral("velloscribe.html#contents"), QStringLiteral("velloscribe.html#contents"),
                           QStringLiteral("index.html#index")}));
    for (const QUrl& url : browser.urls) {
        // toLocalFile leaves out the section after the #, so this looks for the page's file only.
        EXPECT_TRUE(QFile::exists(url.toLocalFile())) << url.toString().toStdString();
    }
}

TEST_F(HelpTest, F1OpensThePageOfTheWindowItIsPressedIn)
{
    InstallHelpKey();
    InstallHelpKey();  // once is enough: a second call adds nothing
    struct Case {
        const char* window;
        int chosenContext;  // 0: the window names none
        const char* embedded;
        const char* page;
    };
    // A context set on the window goes before the one in the help table: frmP2PAdmin opens 1260 by
    // itself and 1340 when told to. A frame inside the window that has its own entry wins over the
    // window, and one without an entry falls back to it. With no name at all the guide's start
    // opens. A topic without a context gives an address that ends in a bare #.
    const Case cases[] = {
        {"frmTraveller", 0, "", "traveller.html#context-1080"},
        {"frmP2PAdmin", 0, "", "administration.html#context-1260"},
        {"frmP2PAdmin", 1340, "", "administration.html#context-1340"},
        {"frmViewMov", 0, "", "view-movement.html#"},
        {"frmClub", 0, "frmWirelessOptionsClub", "club-wireless-options.html#"},
        {"frmClub", 0, "anUnnamedFrame", "club.html#context-1020"},
        {"", 0, "", "velloscribe.html#contents"},
    };
    for (const Case& c : cases) {
        UrlCatcher browser;
        QDialog window;
        window.setObjectName(QLatin1String(c.window));
        if (c.chosenContext) {
            SetWindowHelpContext(&window, c.chosenContext);
        }
        // The box sits in a widget inside the dialog, so the key is pressed two levels below the
        // window and the names have to be looked up from the inside outwards.
        auto* inner = new QWidget(&window);
        inner->setObjectName(QLatin1String(c.embedded));
        auto* box = new QLineEdit(inner);
        (new QVBoxLayout(inner))->addWidget(box);
        (new QVBoxLayout(&window))->addWidget(inner);
        window.show();
        QTest::keyClick(box, Qt::Key_F1, Qt::ShiftModifier);  // not the help key
        QTest::keyClick(box, Qt::Key_F1);
        // The list must hold exactly one page, which also shows that Shift+F1 opened nothing and
        // that the key installed twice did not answer twice.
        EXPECT_EQ(browser.helpPages(), QStringList{QLatin1String(c.page)}) << c.window << " " << c.embedded;
    }
}

TEST_F(HelpTest, EveryWindowHasOnePagePerContext)
{
    // The window name is kept as a std::string so that the set compares its text; plain char
    // pointers would be compared by address and could miss a repeat.
    std::set<std::pair<std::string, int>> seen;
    for (const HelpTopic& topic : HelpTopics()) {
        EXPECT_TRUE(seen.insert({topic.window, topic.context}).second) << topic.window << " " << topic.context;
        EXPECT_TRUE(QByteArray(topic.page).endsWith(".html")) << topic.page;
        EXPECT_TRUE(*topic.window || topic.context > 0) << topic.page << ": a topic no window nor message opens";
    }
}
