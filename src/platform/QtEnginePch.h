// Precompiled header of the libraries below the window floor: the Qt headers nearly every file
// includes, without QtWidgets, so that a widget used there fails to compile.
#pragma once
#include <QtCore>
#include <QtGui>
#include <QtSql>
#include <functional>
#include <optional>
#include <vector>
