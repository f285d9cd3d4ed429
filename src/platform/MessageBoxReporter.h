// The program's reporter: message and input boxes shown as Qt dialogs over the window the user
// works in, or answered by the running test's UiScript. The program installs it at start, and a
// test's main does too.
#pragma once

#include "platform/Reporter.h"

Reporter MessageBoxReporter();
void InstallMessageBoxReporter();
