// The schema versions this program writes and reads, and the version a score database is at.
#pragma once

constexpr int kCurrentSchemaVersion = 58;
constexpr int kOldestUpgradableVersion = 20;
// 17: the library comes with the supplied Howell movements.
// 18: the supplied Howells seat the pairs so that they are compared as evenly as they can be.
constexpr int kCurrentMoveLibraryVersion = 18;

// The schema version of the score database open on the slot (0 when unreadable).
int ReadSchemaVersion(int slot);

// The refusal shown for a database written by a newer program.
inline constexpr const char* kNewerDatabaseMessage =
    "Your Velloscribe version is older than the database file you are trying to read. Please upgrade.";
