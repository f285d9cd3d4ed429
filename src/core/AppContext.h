// The current context: the club, event and section being worked on, and the folders derived
// from the data path. Set at start-up and when the club or event changes; read everywhere.
#pragma once

#include <QString>

inline QString gDataPath;          // the user's data path
inline QString gAppFolder;         // the program's own folder
inline QString gAppDbFolder;       // gAppFolder + "/xdb"
inline QString gDataFolder;        // gDataPath + "/xdb": the score and movement databases
inline QString gReferenceFolder;   // gDataPath + "/xdb/data": national bodies' lists
inline QString gClubFolder;        // gDataPath + "/" + the current club's folder
inline QString gWlDatabaseFolder;  // gClubFolder + "/BridgePad/" (with the trailing separator)

inline qint64 gCurrentClubKey = 0;
inline qint64 gCurrentEventKey = 0;
inline qint64 gCurrentSectionKey = 0;

inline QString gWorkDatabasePath;  // the file the work slot opens next
inline bool gWlDatabaseOpen = false;
inline QString gWlDatabaseSuffix;

inline bool gLoggingEnabled = true;
inline bool gUnionFilesLoaded = false;
