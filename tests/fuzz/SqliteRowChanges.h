// Changes to an SQLite file the program reads, made by the fuzzer's bytes: a value of any type
// (huge texts and blobs included) put in any cell, rows deleted or copied, and its schema changed
// (a table made an endless view, a trigger, a computed column or a virtual table added, a change
// left in a write-ahead log beside it). The file's own tables and columns are found in it, so
// one routine serves every kind of file.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>

// Applies the changes the bytes spell to the file; false when the file cannot be opened.
bool ChangeSqliteRows(const QString& path, const uint8_t* data, size_t size);

// The file a fuzz input stands for, at the path: when the first byte is even, a copy of the file
// the program wrote with the rest of the bytes changing its rows; when odd, the bytes themselves.
void WriteReceivedFile(const QString& written, const uint8_t* data, size_t size,
                       const QString& path);
