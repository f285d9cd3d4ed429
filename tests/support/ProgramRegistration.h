// The program's own start-up registration for tests that go through it: every hook filled as
// main fills it before the first window, and every hook emptied again when the test ends, so
// that the next test of the same process starts from nothing.
#pragma once

class ProgramRegistration {
public:
    ProgramRegistration();
    ~ProgramRegistration();
    ProgramRegistration(const ProgramRegistration&) = delete;
    ProgramRegistration& operator=(const ProgramRegistration&) = delete;
};

// Every hook of the program back to its state before the registration ran.
void ClearProgramHooks();
