// One card of a sheet of QR codes: the text the code carries, written beside it big with a few
// small lines. The wireless session fills the cards and the printed output draws them.
#pragma once

#include <QString>
#include <QStringList>

struct QrCard {
    QString caption;  // written big: "Table 3"
    QStringList notes;
    QString text;  // what the code carries
};
