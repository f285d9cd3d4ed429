/*
 * Checks the web pages opened for a national body and the club names read from the English club
 * list. Opening an upload page puts the club number on the clipboard, asks the question and, on
 * Yes, hands the address to the browser, where PageRecorder catches it. The answer to each
 * question is therefore set before the call that asks it. The last test writes ebuclubs.csv and
 * looks clubs up by number.
 */
#include "NationalFixture.h"

#include "core/AppContext.h"
#include "national/UnionPages.h"
#include "platform/Settings.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QUrl>

namespace {
// Records the pages the program hands to the browser.
class PageRecorder : public QObject {
    Q_OBJECT
public:
    // Qt calls the slot by its name, so renaming open() without this string breaks the recording
    // with no compile error. Only https addresses arrive here.
    PageRecorder() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
    // The handler is registered for the whole process, so it goes when the recorder does.
    ~PageRecorder() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

class UnionPagesTest : public NationalFixture {
protected:
    void SetUp() override {
        NationalFixture::SetUp();
        for (const char* key : {"EbuMembersHost", "WbuUploadHost", "SbuMembersHost",
                                "NzbMembersHost", "AbfUploadHost"}) {
            // Every body gets the same host, so the expected addresses differ only in what follows
            // it.
            AppSettings::setValue(QStringLiteral("Network"), QString::fromLatin1(key),
                                  QStringLiteral("pages.test"));
        }
    }
    PageRecorder pages;
};

TEST_F(UnionPagesTest, EachBodysPageOpensOverHttpsWithTheClubNumberOnTheClipboard) {
    const std::vector<std::pair<QString, QString>> cases = {
        {"EBU", "https://pages.test/members/v2/"},
        {"WBU", "https://pages.test/upload.aspx"},
        {"SBU", "https://pages.test"},
        {"NZB", "https://pages.test/my-nzb.html?return=/home.html"},
        {"ABF", "https://pages.test/managementlogin.asp?retpage=uploadmp"},
    };
    for (const auto& [body, url] : cases) {
        setUnion(body, true);
        setClubNumber(QStringLiteral(" 123"));
        ui.answerMessage(MsgResult::Yes, QStringLiteral("Upload?"));
        EXPECT_TRUE(OpenUnionUploadPage(QStringLiteral("Upload?")));
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral(" 123")) << "as stored";
        ASSERT_FALSE(pages.opened.isEmpty());
        // Taking the page out empties the list again, so the check above proves that the next body
        // opened a page of its own.
        EXPECT_EQ(pages.opened.takeLast(), QUrl(url)) << body.toStdString();
    }
}

TEST_F(UnionPagesTest, NoLeavesTheNumberOnTheClipboardAndABodyWithoutAPageSaysSo) {
    setClubNumber(QStringLiteral("456"));
    ui.answerMessage(MsgResult::No);
    // No returns false, yet the number has already been copied by the time the question is
    // answered.
    EXPECT_FALSE(OpenUnionUploadPage(QStringLiteral("Open?")));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("456"));

    setUnion(QStringLiteral("CBAI"), true);
    ui.answerMessage(MsgResult::Yes).answerMessage(MsgResult::Ok, QStringLiteral("Not available"));
    // True means that the question was answered Yes, not that a page was opened: this body has
    // none and only the message appears.
    EXPECT_TRUE(OpenUnionUploadPage(QStringLiteral("Open?")));
    EXPECT_TRUE(pages.opened.isEmpty());
}

TEST_F(UnionPagesTest, MemberLoginAsksWithTheClubsBodyCode) {
    setUnion(QStringLiteral("WBU"), true);
    ui.answerMessage(MsgResult::Yes,
                     QStringLiteral("Do you wish to login to the WBU Members Area?"));
    EXPECT_TRUE(OpenMemberLogin());
    EXPECT_EQ(pages.opened.size(), 1);
}

TEST_F(UnionPagesTest, ClubNamesComeFromTheEnglishClubList) {
    // Without a file even this number is simply unknown; compare the last check of this test.
    EXPECT_EQ(GetEbuClubName(453265), QStringLiteral("Unknown Club")) << "no list at all";
    QDir().mkpath(gReferenceFolder);
    QFile list(gReferenceFolder + QStringLiteral("/ebuclubs.csv"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    // Fields are read one after another across line ends: "Bridge Hall,Leeds" takes its number 777
    // from the next line. A comma inside quotes belongs to the name, and " 0123" is read as 123.
    list.write(
        "\"Acol, The\",London, 0123\r\nBridge Hall,Leeds\r\n777\r\n\r\n\"Caf\xe9 "
        "Club\",Bath,453265\r\n");
    list.close();
    const std::vector<std::pair<qint64, QString>> cases = {
        {123, "Acol, The"},
        {777, "Bridge Hall"},
        {453265, QStringLiteral("Caf\u00e9 Club")},
        {999, "Unknown Club"}};
    for (const auto& [number, name] : cases) {
        EXPECT_EQ(GetEbuClubName(number), name) << number;
    }
    // Opening for writing only empties the file first, so the longer list above is gone.
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("Acol,London,123\r\n");
    list.close();
    // When there is a list but this number is not in it, a fixed name is given, while 999 above
    // gave "Unknown Club".
    EXPECT_EQ(GetEbuClubName(453265), QStringLiteral("Ecats"));
}
}  // namespace

#include "UnionPagesTest.moc"
