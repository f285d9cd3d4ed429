// The ranking saved as a PDF replaces the earlier file only whole: stopped at its rename, as a
// kill there would stop it, the earlier file is there as it was, and the program's start removes
// what the stopped save had written.
#include "ResultsFixture.h"
#include "support/ChildLines.h"

#include "core/AppContext.h"
#include "core/DataPath.h"
#include "core/FileMoves.h"
#include "printing/RankingPdf.h"
#include "results/ResultsContext.h"
#include "shell/StartUp.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

namespace {

// Each test starts with four N/S pairs put straight into gPairResults, so the ranking needs no
// stored event.
class RankingPdfTest : public ResultsFixture {
protected:
    void SetUp() override {
        ResultsFixture::SetUp();
        gEventDescription = QStringLiteral("Club Pairs");
        gEventDate = QStringLiteral("2025-03-07");
        gCurEventIsPairs = true;
        gEventWinners = QStringLiteral("One");
        gPairResults.clear();
        for (int number = 1; number <= 4; ++number) {
            PairRecord pair;
            pair.Pair_Number = number;
            pair.Pair_direction = QStringLiteral("N/S");
            pair.Names = {QStringLiteral("Ann%1").arg(number), QStringLiteral("Lee"), QString(),
                          QStringLiteral("Bob%1").arg(number), QStringLiteral("Ray"), QString()};
            pair.Position = number;
            gPairResults.push_back(pair);
        }
    }

    // A file that cannot be opened gives "<missing>", so a lost file shows up in a failed
    // comparison and cannot pass for an empty one.
    static QByteArray bytesOf(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
};

// Does its work only in the process the next test starts with VS_RANKING_CHILD_DATA set; an
// ordinary run skips it.
TEST_F(RankingPdfTest, ChildSavesTheRanking) {
    const QString data = qEnvironmentVariable("VS_RANKING_CHILD_DATA");
    if (data.isEmpty()) {
        GTEST_SKIP() << "run only as the child of the stopped-ranking test";
    }
    // Only the folder's last name is kept and joined to the parent's data folder, so that parent
    // and child work out the same ranking path.
    const QString club = gClubFolder.section(QLatin1Char('/'), -1);
    SetFolderGlobals(data);
    gClubFolder = QDir(data).filePath(club);
    // Armed before the save, which is expected to end this process; a save that returned would
    // give another exit code and fail the parent.
    StopBeforeRenameForTesting(1);
    SaveRankingPdf();
}

TEST_F(RankingPdfTest, ARankingStoppedAtItsRenameLeavesTheEarlierFileAndNoPartAfterTheStart) {
    const QString path = RankingPdfPath();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    {
        // The inner block closes the file, so its bytes are on disk before the child starts.
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("%PDF earlier");
    }
    QByteArray output;
    ASSERT_EQ(RunChildToItsEnd(QStringLiteral("RankingPdfTest.ChildSavesTheRanking"),
                               {{QStringLiteral("VS_RANKING_CHILD_DATA"), gDataPath}}, &output),
              kStoppedForTestingExitCode)
        << output.toStdString();
    EXPECT_EQ(bytesOf(path), QByteArray("%PDF earlier"));
    EXPECT_TRUE(QFile::exists(PartFilePath(path))) << "the new file was written whole";

    RemoveStaleWorkFiles();  // as the next start does
    EXPECT_EQ(bytesOf(path), QByteArray("%PDF earlier"));
    // Hidden files are listed too, so a leftover of any name breaks the equality.
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QFileInfo(path).fileName()});

    // The stop was armed in the child process only, so this save runs through. The new file begins
    // "%PDF-", which the earlier text, with a space after "%PDF", does not.
    EXPECT_TRUE(SaveRankingPdf().IsDone());
    EXPECT_TRUE(bytesOf(path).startsWith("%PDF-"));
    EXPECT_FALSE(QFile::exists(PartFilePath(path)));
}

}  // namespace
