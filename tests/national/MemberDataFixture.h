// The base of the national list tests: the member-data services registered, the reference
// folder at hand, and the loopback stand-in serving the bodies' lists by path.
#pragma once

#include "NationalFixture.h"

class MemberDataFixture : public NationalFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the file into the reference folder; its path.
    QString writeReference(const QString& name, const QByteArray& bytes) const;
    QByteArray readReference(const QString& name) const;
    // Points every list host at the stand-in, which answers the path with the body.
    void serveList(const QByteArray& path, const QByteArray& body, int status = 200,
                   int sentBytes = -1);
    // The paths the stand-in was asked for, in order.
    QList<QByteArray> requestedPaths() const;
};
