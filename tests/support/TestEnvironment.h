// The base of tests that need the program's world: a private data path in a temporary folder,
// private settings and work folder, both databases made and open, and a scripted user.
#pragma once

#include "platform/UiScript.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

class TestEnvironment : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Most tests build the library rows they need on an empty library; a test of the movements
    // supplied with the program keeps them.
    virtual bool keepSuppliedMovements() const { return false; }

    QString tempPath(const QString& name) const { return m_dir.filePath(name); }
    // Every line of the log so far.
    QStringList logLines() const;
    // Sets up a stand-in mail program that writes each argument it is given on a line of
    // argumentsFile, in place of the desktop's own.
    void useStandInMailer(QString& argumentsFile);
    // The stand-in mail program's arguments, one a line, once it has run; "" when it never did.
    static QString mailedArguments(const QString& argumentsFile);

    QTemporaryDir m_dir;
    UiScript ui;
};
