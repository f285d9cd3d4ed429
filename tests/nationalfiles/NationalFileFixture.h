// A club evening's pairs event scored by the results engine, its players in the register, ready
// for its national result file.
#pragma once

#include "../results/MainWindowFixture.h"

class NationalFileFixture : public MainWindowFixture {
protected:
    // A scored three-table Mitchell of the club's body, its players registered with numbers.
    qint64 scoredEvening(const QString& body, bool withClubNumber = true);
    // The event's results calculated and the event closed, as the results window leaves it.
    void calculate(qint64 event);
    void registerPlayer(const QString& first, const QString& surname, const QVariant& number,
                        int guest = 0);
    QString p2pFolder() const;
    QStringList p2pFiles() const;
};
