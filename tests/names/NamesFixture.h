// The base of the names register tests: the program's world with one current club and its
// folder, the constant tables built, and helpers to seed and read names and events.
#pragma once

#include "core/NameReaders.h"
#include "platform/Db.h"
#include "support/TestEnvironment.h"

#include <QStringList>

class NamesFixture : public TestEnvironment {
protected:
    void SetUp() override;
    void TearDown() override;

    // A name of the current club; its key.
    qint64 addName(const QString& first, const QString& sur, const QString& nick = QString(),
                   int playerNo = 0, float handicap = -100, int guest = 0);
    // "First Sur Nick" of the club's names, by key.
    QStringList storedNames() const;
    // Every stored name with its other columns, one text per row by key, for exact comparisons.
    QStringList registerSnapshot() const;
    float handicapOf(const QString& first, const QString& sur) const;
    void setUnion(const QString& code, bool withClubNumber);
    qint64 addEvent(const QString& date, const QString& kind = QStringLiteral("Pairs"),
                    qint64 clubKey = 0);
    void addPair(qint64 eventKey, int pairNo, const QString& first1, const QString& sur1,
                 const QString& first2, const QString& sur2, double percent = 50,
                 int masterPoints = 0);
    QString writeFile(const QString& name, const QByteArray& bytes) const;
    QByteArray readFile(const QString& path) const;
};
