// The base of the wireless tests: a club with its scorer folder, the scorer programs' folders
// in the test's own folder, and small helpers to make events and read the scorer files.
#pragma once

#include "EventFixture.h"

#include <QVariant>
#include <initializer_list>

// Whether the declarer's side is vulnerable on the board, by the Laws' cycle of sixteen boards:
// None, N/S, E/W, All, N/S, E/W, All, None, E/W, All, None, N/S, All, None, N/S, E/W.
inline bool LawsVulnerable(int board, const QString& declarer) {
    static const char* cycle[16] = {"None", "NS",  "EW",   "All", "NS",  "EW",   "All", "None",
                                    "EW",   "All", "None", "NS",  "All", "None", "NS",  "EW"};
    const QString vul = QLatin1String(cycle[(board - 1) % 16]);
    const bool ns = declarer == QLatin1String("N") || declarer == QLatin1String("S");
    return vul == QLatin1String("All") || vul == (ns ? QLatin1String("NS") : QLatin1String("EW"));
}

class WirelessFixture : public EventFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Switches the families on (3, 4, 5) and the others off.
    void enableFamilies(std::initializer_list<int> families);
    void allowParallel(bool allowed);
    // A wireless pairs event on a Mitchell of that size, its movement defined.
    qint64 seedMitchell(int tables, int rounds, int boardsPerRound, const ColumnValues& extra = {});
    // Makes the suffix's files of the enabled families and opens them.
    void openNewFiles(const QString& suffix = QStringLiteral("1.bws"));
    // The first column of the first row of a query on a family's open file.
    QVariant scalar(int family, const QString& sql, const QVariantList& params = {}) const;
    int count(int family, const QString& table, const QString& condition = QString(),
              const QVariantList& params = {}) const;
    static void writeText(const QString& path, const QString& text);
    // The answer of "sqlite3 <file> 'PRAGMA integrity_check'".
    static QString integrity(const QString& path);
    // Copies the stand-in scorer server under the family's program name into its folder.
    QString installStandIn(int family);
};
