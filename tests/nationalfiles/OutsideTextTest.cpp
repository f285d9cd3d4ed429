// The New Zealand and Australian files as the bodies' readers meet them: no control byte, every
// field where it belongs, and the scorer told of a title the code page could not hold.
#include "GoldenFile.h"
#include "ResultFileInputs.h"

#include "core/Files.h"
#include "nationalfiles/AbfAwardFile.h"
#include "nationalfiles/NzbResultFile.h"
#include "platform/UiScript.h"
#include "support/CsvReader.h"
#include "support/ForeignNames.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

TEST(OutsideText, TheNewZealandFileKeepsItsFieldsWithAForeignTitle) {
    UiScript ui;
    ResultFileInput in = TwoWinnerMatchpointPairs();
    in.club.body = QStringLiteral("NZB");
    in.event.description = QString::fromUtf8("Łódź \"Heat\", Иван's Pairs");
    PlayerLists lists;
    // The answer is queued before the encoding, which is when the message appears.
    ui.answerMessage(MsgResult::Ok, QStringLiteral("The file nz.txt cannot hold every letter"));
    const QByteArray bytes =
        EncodeOutsideFile(QStringLiteral("nz.txt"), BuildNzbResultFile(in, lists));
    ASSERT_TRUE(ui.allAnswersUsed());
    // Only the words that change are listed. The code page holds ó but not Ł or ź, which fall back
    // to L and z; the four Cyrillic letters have no near letter and become four question marks.
    EXPECT_TRUE(
        ui.messages()[0].endsWith(QString::fromUtf8("\r\nŁódź → Lódz\r\nИван's → ????"
                                                    "'s")));
    EXPECT_EQ(FirstControlByte(bytes), QString());
    QTemporaryDir dir;
    const QList<QStringList> records =
        CsvFileRecords(WriteTempFile(dir, QStringLiteral("nz.txt"), bytes));
    ASSERT_EQ(records.size(), 4);
    ASSERT_EQ(records[0].size(), 14);
    // Quotes become &quot; and the comma a space, so neither can end the field early; the header
    // keeps its 14 fields.
    EXPECT_EQ(records[0][3], QString::fromUtf8("Lódz &quot;Heat&quot;  ????"
                                               "'s Pairs"));
    for (const QStringList& line : records.mid(1)) {
        EXPECT_EQ(line.size(), 4);
    }
}

TEST(OutsideText, TheAustralianFileHoldsDigitsAloneWhateverThePlayersAreCalled) {
    UiScript ui;
    ResultFileInput in = TypedTeams();
    in.club.body = QStringLiteral("ABF");
    in.teams[0].Master_points = 150;
    // The register and the team's first player carry a name of another script.
    const ForeignName& foreign = ForeignNames()[1];
    // This loop must run before the team's pair is renamed below, since it finds the register row
    // by the old name. Both sides need the new name, or the player would be reported as missing.
    for (NameRecord& row : in.names) {
        if (row.Firstname == in.teams[0].NS_pair.First1 &&
            row.Surname == in.teams[0].NS_pair.Sur1) {
            row.Firstname = foreign.first;
            row.Surname = foreign.surname;
        }
    }
    in.teams[0].NS_pair.First1 = foreign.first;
    in.teams[0].NS_pair.Sur1 = foreign.surname;
    PlayerLists lists;
    const QByteArray bytes =
        EncodeOutsideFile(QStringLiteral("a.grn"), BuildAbfAwardFile(in, lists));
    // Names are used to look players up but are not written to this file, so there is nothing to
    // replace and no message.
    EXPECT_TRUE(ui.messages().isEmpty());
    ASSERT_FALSE(bytes.isEmpty());
    for (const QByteArray& line : bytes.split('\n')) {
        if (!line.isEmpty()) {
            // Splitting at the line feed leaves 13 digits and the carriage return, 14 bytes; the
            // empty piece after the last line is skipped.
            EXPECT_EQ(line.size(), 14) << line.toStdString();
            // Without the carriage return the line must convert as a whole, as toLongLong gives 0
            // for text that is not a number.
            EXPECT_TRUE(QByteArray(line).chopped(1).toLongLong() > 0) << line.toStdString();
            EXPECT_TRUE(line.endsWith('\r'));
        }
    }
    EXPECT_TRUE(lists.missing.isEmpty()) << lists.missing.toStdString();
}
