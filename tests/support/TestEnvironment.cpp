#include "support/TestEnvironment.h"

#include "support/MailProgram.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/DataPath.h"
#include "core/Database.h"
#include "core/DatabaseFiles.h"
#include "core/ErrorLog.h"
#include "platform/Settings.h"
#include "support/WaitFor.h"

#include <QDir>
#include <QFile>
#include <QTest>

void TestEnvironment::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    AppSettings::useFileForTesting(m_dir.filePath(QStringLiteral("settings.ini")));
    // The tests' executables lie apart from the program, beside which the solver is looked for.
    AppSettings::setValue(QStringLiteral("Analysis"), QStringLiteral("SolverProgram"),
                          QStringLiteral(VS_SOLVER_PROGRAM));
    // On a heavily loaded machine a deal may take far longer than its usual fraction of a
    // second; the tests of the time limit set their own.
    AppSettings::setValue(QStringLiteral("Analysis"), QStringLiteral("SecondsPerDeal"), 600);
    SetWorkFolderForTesting(m_dir.filePath(QStringLiteral("work")));
    SetClockForTesting(std::nullopt);
    const QString dataPath = m_dir.filePath(QStringLiteral("ClubData"));
    ASSERT_TRUE(QDir().mkpath(dataPath));
    SetFolderGlobals(dataPath);
    gCurrentClubKey = 0;
    gCurrentEventKey = 0;
    gCurrentSectionKey = 0;
    AppError error;
    ASSERT_TRUE(EnsureDatabaseFiles(&error)) << error.description.toStdString();
    ASSERT_TRUE(OpenScoreDatabase());
    ASSERT_TRUE(OpenMoveDatabase());
    if (!keepSuppliedMovements()) {
        ASSERT_TRUE(ExecuteCommand(QStringLiteral("delete from tblMoveMatrix"), MoveDb));
        ASSERT_TRUE(ExecuteCommand(QStringLiteral("delete from tblMovement"), MoveDb));
    }
}

void TestEnvironment::TearDown()
{
    for (int slot = 0; slot < kDbSlotCount; ++slot) {
        Db::close(slot);
    }
    EXPECT_TRUE(ui.unexpected().isEmpty()) << ui.unexpected().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(ui.allAnswersUsed()) << "a scripted answer was never asked for";
    AppSettings::useFileForTesting(QString());
    SetWorkFolderForTesting(QString());
    SetClockForTesting(std::nullopt);
}

QStringList TestEnvironment::logLines() const
{
    QFile file(LogFilePath());
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

void UseMailProgram(const QString& path, const QByteArray& script) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(script);
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    AppSettings::setValue(QStringLiteral("Components"), QStringLiteral("MailProgram"), path);
}

void TestEnvironment::useStandInMailer(QString& argumentsFile) {
    // Written whole and then renamed, so that a reader never sees half the list.
    const QString mailer = tempPath(QStringLiteral("mailer.sh"));
    UseMailProgram(mailer,
                   "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.part\"\n"
                   "mv \"$0.part\" \"$0.txt\"\n");
    argumentsFile = mailer + QStringLiteral(".txt");
}

QString TestEnvironment::mailedArguments(const QString& argumentsFile) {
    // The mail program runs on its own: its arguments arrive when it has run.
    if (!WaitFor([&] { return QFile::exists(argumentsFile); })) {
        return QString();
    }
    QFile file(argumentsFile);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
