// A text from a file the program hands the table server, made safe to show on a page: cut
// short, and every character that is not printable made a blank, so that it stays on one line.
#pragma once

#include <QJsonValue>
#include <QString>

QString OneLineText(const QJsonValue& value, int longest);
