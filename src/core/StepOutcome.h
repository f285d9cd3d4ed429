// What one step of the work that publishes a session's results came to: done, not set up (the
// words name the setting and where it is set), failed (the words say why in plain terms), or
// skipped because it does not concern this event or club (the words say why).
// The menu command of a step shows the words; the session's checklist shows them on its line.
#pragma once

#include <QString>

struct StepOutcome {
    enum class Status { Done, NotSetUp, Failed, Skipped };
    Status status = Status::Done;
    QString words;
    QString file;  // the file the step made, when it made one

    static StepOutcome Done(const QString& words, const QString& file = {}) {
        return {Status::Done, words, file};
    }
    static StepOutcome NotSetUp(const QString& words) { return {Status::NotSetUp, words, {}}; }
    static StepOutcome Failed(const QString& words) { return {Status::Failed, words, {}}; }
    static StepOutcome Skipped(const QString& words) { return {Status::Skipped, words, {}}; }
    bool IsDone() const { return status == Status::Done; }
};
