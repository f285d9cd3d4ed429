// The failure being handled: a readable description and a number, as reported and logged.
#pragma once

#include <QString>

struct AppError {
    QString description;
    qint64 number = 0;
};
