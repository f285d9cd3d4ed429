// The base of the table server's tests: a smartphone scorer file made from the program's own
// DDL, holding a three-table two-winner Mitchell of three rounds of two boards as the program
// writes it, and the server's store opened on it.
#pragma once

#include "PhoneScorerFile.h"
#include "tables/TableStore.h"

#include <QJsonObject>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

class TableServerFixture : public ::testing::Test {
protected:
    static constexpr int kTables = 3;
    static constexpr PhoneSession kSession{1, kTables, 2};

    void SetUp() override;
    void TearDown() override;

    QString scorerFile() const { return m_dir.filePath(QStringLiteral("nimbalinkdb1.bws")); }
    QString dataFolder() const { return m_dir.filePath(QStringLiteral("xdb/")); }
    QString lockFile() const { return dataFolder() + QStringLiteral("phpsem123456.txt"); }
    QString codeOf(int table) const;
    // Where table t plays round r: N/S pair t stays, E/W pair moves up a table and the boards
    // down one set each round.
    static RoundSeat seatOf(int table, int round);
    // A result's request body at the table with its code: level 0 passes the board out.
    QJsonObject resultBody(int table, const QString& id, int round, int board, int level,
                           const QString& strain = {}, const QString& doubling = {},
                           const QString& declarer = {}, int tricks = 0,
                           const QString& lead = QStringLiteral("SK")) const;
    // The first column of the first row of a query on the scorer file.
    QVariant scalar(const QString& sql, const QVariantList& values = {}) const;
    // Row counts of what a table can change, to show that a refusal changed nothing.
    QString fingerprint() const;
    // The event's hand-record file as the program names it in the scorer file, and whether the
    // tables may see it.
    void showHandRecords(const QString& file, bool view);

    const int sectionId = 1;
    QTemporaryDir m_dir;
    QSqlDatabase m_db;
    TableStore store;
};

// Whether the declarer's side is vulnerable on the board, by the Laws' cycle of sixteen boards.
bool LawsVulnerable(int board, const QString& declarer);
