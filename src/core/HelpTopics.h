// Where the user guide describes each window and each help topic: the one table that the Help
// buttons, the F1 key and the message boxes with a Help button go through, and that the tests
// check the guide against.
#pragma once

#include <span>

struct HelpTopic {
    // The window's object name ("frmTraveller"); empty for a topic a message box opens.
    const char* window;
    // The help context; the page holds an element with the id "context-<n>". 0 for a window
    // that has no number of its own: its page opens at the top.
    int context;
    // The guide's page, a file in the help folder.
    const char* page;
};

// Every topic the program can ask for. A window with several contexts (by mode) has a row for
// each, its first row being the one it opens when it names none.
std::span<const HelpTopic> HelpTopics();
