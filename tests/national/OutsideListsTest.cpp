// A member list reads the same whatever encoding the body saved it in: UTF-8 with or without a
// byte-order mark, or Windows-1252, in the plain layout and in the fully quoted one.
#include "MemberDataFixture.h"

#include "national/MemberLists.h"
#include "platform/BorderText.h"

namespace {
class OutsideListsTest : public MemberDataFixture {};
}  // namespace

TEST_F(OutsideListsTest, AMemberListInAnyEncodingGivesTheSameMembers) {
    const QString lists[] = {
        QString::fromUtf8("00123,Zoë,Brontë,KEN,Dover,5\r\n"
                          "456,Renée,\"Dupré, Jr\",SUR,Épsom,3\r\n"),
        QString::fromUtf8("\"00123\",\"Zoë\",\"Brontë\",\"KEN\",\"Dover\",\"5\"\r\n"
                          "\"456\",\"Renée\",\"Dupré, Jr\",\"SUR\",\"Épsom\",\"3\"\r\n"),
    };
    const QStringList expected =
        QString::fromUtf8("123|Zoë|Brontë|Dover/456|Renée|Dupré, Jr|Épsom").split(QLatin1Char('/'));
    const std::pair<const char*, QByteArray (*)(const QString&)> encodings[] = {
        {"UTF-8", [](const QString& text) { return text.toUtf8(); }},
        {"UTF-8 with a byte-order mark",
         [](const QString& text) { return QByteArray("\xEF\xBB\xBF") + text.toUtf8(); }},
        {"Windows-1252", [](const QString& text) { return EncodeWindows1252(text).bytes; }},
    };
    for (const QString& list : lists) {
        for (const auto& [name, bytes] : encodings) {
            QStringList read;
            for (const MemberRecord& m :
                 GetClubNumbers(writeReference(QStringLiteral("list.csv"), bytes(list)), false)) {
                read << QStringList{m.number, m.firstname, m.surname, m.town}.join(
                    QLatin1Char('|'));
            }
            EXPECT_EQ(read, expected) << name << " " << list.toStdString();
        }
    }
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join('|').toStdString();
}
