// The checks of the numbers typed for a movement (tables or teams, rounds, boards per round,
// initial EW move, arrow-switched rounds) with their messages, and the rules that follow from
// them: the largest number of rounds, the kind chosen in the list, the Mitchell-type test.
// The validators are shared with the library editor and the entry windows.
#pragma once

#include <QString>
#include <cstddef>
#include <functional>

// The box a validator gives the focus back to after its message. It is made at the call, where
// the box's type is known, so that the checks themselves never reach into a window.
class FocusAfterMessage {
public:
    FocusAfterMessage(std::nullptr_t = nullptr) {}
    template <class Box>
    FocusAfterMessage(Box* box)
        : give_([box] {
              if (box)
                  box->setFocus();
          })
    {
    }
    void operator()() const
    {
        if (give_)
            give_();
    }

private:
    std::function<void()> give_;
};

// Each validator trims the text in place; empty text or text that is not a non-negative whole
// number gives false without a message. A shown message is followed by the focus on `focus`.
bool IsNoOfTablesValid(const FocusAfterMessage& focus, QString& text, int& count, const QString& noun, bool silent,
                       bool rangeOnly, int parityMode);
bool IsNoOfRoundsValid(const FocusAfterMessage& focus, QString& text, int maxRounds, int& rounds, bool silent,
                       bool rangeOnly, int parityMode);
bool IsBoardsPerRoundValid(const FocusAfterMessage& focus, QString& text, int& count, const QString& noun,
                           bool silent);
bool IsInitEWMoveValid(const FocusAfterMessage& focus, QString& text, int& move, int rounds, bool silent);

// The arrow-switch box without any space.
QString NormaliseArrowSwitch(const QString& text);
// Every listed round is a whole number from 1 to the number of rounds.
bool IsArrowSwitchListValid(const QString& list, int rounds);
QString ArrowSwitchMessage(int rounds);

// The largest number of rounds of a generated movement of T tables or teams. A skip Mitchell
// of an even number of tables has one round less: its last round would seat round 1 again.
int MaxRoundsForKind(const QString& kind, int tables, bool skip = false);
// A score-break American Whist of an even number of teams seats a match twice when the initial
// EW move is too small for the rounds; such a move is refused with a message.
bool IsScoreBreakMoveValid(const FocusAfterMessage& focus, int teams, int rounds, int move, bool boardsInRoundZero,
                           bool down, bool silent);
// The kind of the list entry at the index (-1: nothing selected).
QString GetSelectedMovementType(int listIndex, bool pairs, bool leagueEvent);

bool IsDoubleHowell(const QString& movementName);
// Whether a library movement counts as a Mitchell (a generated one, key 0, always does).
bool IsMovementMitType(qint64 movementKey);
// The naming rule behind it: m is the largest pair number, c the rounds pair 1 plays.
bool IsMitchellByName(const QString& description, int maxPair, int pairOneRows);
