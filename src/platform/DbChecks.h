// Checks of an open slot's file, made by the openers before the program relies on it.
#pragma once

// True when the open slot's file cannot be written (the file or its folder is read-only).
bool IsSlotReadOnly(int slot);
