// Tests that kill a job at random moments run the job in a child: this test program run again
// with one of its tests, which prints a line once it has reached the point from which the kill
// may land (the child's test runner prints lines of its own first). Tests that stop a job at a
// chosen rename or step run it in a child the same way, which arms the file-moving layer's stop.
#pragma once

#include <gtest/gtest.h>
#include <QByteArray>
#include <QCoreApplication>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <chrono>
#include <thread>

// True once the child has printed the line; false when it ended or stayed silent first. The
// lines read on the way are added to seen, for telling why a child never printed it.
[[nodiscard]] inline bool WaitForLine(QProcess& child, const QByteArray& line, QByteArray& seen) {
    for (;;) {
        while (child.canReadLine()) {
            const QByteArray read = child.readLine();
            if (read.trimmed() == line) {
                return true;
            }
            seen += read;
        }
        if (child.state() != QProcess::Running || !child.waitForReadyRead(60000)) {
            return false;
        }
    }
}

inline QProcessEnvironment ChildEnvironment(const QMap<QString, QString>& environment) {
    QProcessEnvironment childEnvironment = QProcessEnvironment::systemEnvironment();
    for (auto value = environment.cbegin(); value != environment.cend(); ++value) {
        childEnvironment.insert(value.key(), value.value());
    }
    return childEnvironment;
}

// Runs the test (its full name) of this program in a child, with the values added to its
// environment, to its end: its exit code (the file-moving layer's when it stopped the child), or
// -1 when it crashed. What it printed goes to output.
[[nodiscard]] inline int RunChildToItsEnd(const QString& test,
                                          const QMap<QString, QString>& environment,
                                          QByteArray* output = nullptr) {
    QProcess child;
    child.setProcessEnvironment(ChildEnvironment(environment));
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + test});
    // A child ends by itself, however loaded the machine: no limit to guess.
    child.waitForFinished(-1);
    if (output) {
        *output = child.readAll();
    }
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}

// Runs the test (its full name) of this program in a child, with the values added to its
// environment; once the child has printed the line, lets it run for a random time up to
// `longest` and kills it (SIGKILL: nothing of it runs after). The child has ended when this
// returns.
[[nodiscard]] inline testing::AssertionResult KillChildAtRandomMoment(
    const QString& test, const QMap<QString, QString>& environment, const QByteArray& line,
    std::chrono::microseconds longest) {
    QProcess child;
    child.setProcessEnvironment(ChildEnvironment(environment));
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + test});
    if (!child.waitForStarted(60000)) {
        return testing::AssertionFailure() << "the child did not start";
    }
    QByteArray seen;
    if (!WaitForLine(child, line, seen)) {
        child.kill();
        child.waitForFinished(-1);
        return testing::AssertionFailure()
               << "the child never said \"" << line.constData() << "\"\n"
               << seen.toStdString() << child.readAllStandardOutput().toStdString()
               << child.readAllStandardError().toStdString();
    }
    std::this_thread::sleep_for(std::chrono::microseconds(
        QRandomGenerator::global()->bounded(qint64(longest.count()) + 1)));
    child.kill();
    // A killed child ends, however loaded the machine: no limit to guess.
    child.waitForFinished(-1);
    return testing::AssertionSuccess();
}
