// What the movement window asks of printed output and of the movement description window;
// filled at start-up by those subsystems. A button whose hook is empty stays disabled, so the
// window never pretends to print.
#pragma once

#include "core/MovementReaders.h"

#include <QString>
#include <functional>

class QWidget;

// Everything the table cards are printed from.
struct TableCardsRequest {
    QString fullDescription;  // the library movement's instructions; empty for a generated one
    QString title;
    int boardsPerRound = 0;
    int boards = 0;
    QString winners;
    bool pairs = true;
    int skipRound = 0;        // 0 for a generated movement
    MovementArray movement;
};

struct MovementPrintHooks {
    // Whether the system has a printer at all; asks the print system unless replaced.
    std::function<bool()> hasPrinter;
    std::function<void(const TableCardsRequest& request, QWidget* owner)> printTableCards;
    // Blank travellers for boards 1 to boards.
    std::function<void(int boards, QWidget* owner)> preTravelPrint;
    // The description window, read-only, modal over owner.
    std::function<void(const QString& fullDescription, QWidget* owner)> viewDescription;
};
MovementPrintHooks& GetMovementPrintHooks();
