// Sorting records through an index array (positions into the record array) by text keys made
// of fixed-width pieces, and places and ties for a teams ranking that is already in order.
#pragma once

#include "core/TeamReaders.h"

#include <QDate>
#include <QString>
#include <algorithm>
#include <vector>

// A text cut or filled with spaces to 25 characters, so that several fields sort as one text.
QString PaddedPiece(const QString& text);
// Days from the ISO date to 1 January 1900 (negative for later dates), padded; a later date
// sorts after an earlier one for dates from 1927 to 2173.
QString DayPiece(const QString& isoDate);
// Key comparison ignores letter case.
int CompareSortKeys(const QString& a, const QString& b);

template <class Record>
QString NameSortKey(const Record& r)
{
    return PaddedPiece(r.Surname) + PaddedPiece(r.Firstname);
}

namespace IndexSortsDetail {
// Stable ascending sort of index[first..last] by the key of records[index[i]].
template <class Record, class KeyOf>
void SortIndexRange(int first, int last, const std::vector<Record>& records, std::vector<int>& index,
                    KeyOf keyOf)
{
    if (first < 0 || last >= int(index.size()) || first >= last) {
        return;
    }
    std::vector<std::pair<QString, int>> keyed;
    keyed.reserve(size_t(last - first + 1));
    for (int i = first; i <= last; ++i) {
        keyed.emplace_back(keyOf(records[size_t(index[size_t(i)])]), index[size_t(i)]);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return CompareSortKeys(a.first, b.first) < 0; });
    for (int i = first; i <= last; ++i) {
        index[size_t(i)] = keyed[size_t(i - first)].second;
    }
}
}  // namespace IndexSortsDetail

// The records need Surname and Firstname (national member lists); positions first to last of
// the index array are sorted; the index values are positions in the record vector.
template <class Record>
void SortIndexByName(int first, int last, const std::vector<Record>& records, std::vector<int>& index)
{
    IndexSortsDetail::SortIndexRange(first, last, records, index, [](const Record& r) { return NameSortKey(r); });
}

// Player awards (Surname, Firstname, EBU_no, Event_date): by name, then event date.
template <class Record>
void SortIndexByNameDate(int first, int last, const std::vector<Record>& records, std::vector<int>& index)
{
    IndexSortsDetail::SortIndexRange(first, last, records, index,
                                     [](const Record& r) { return NameSortKey(r) + DayPiece(r.Event_date); });
}

// Player awards by member number, then name, then event date.
template <class Record>
void SortIndexByNamesDate(int first, int last, const std::vector<Record>& records, std::vector<int>& index)
{
    IndexSortsDetail::SortIndexRange(first, last, records, index, [](const Record& r) {
        return PaddedPiece(r.EBU_no) + NameSortKey(r) + DayPiece(r.Event_date);
    });
}

void SwapIndexEntries(std::vector<int>& index, int a, int b);

// Moves the entry at position start down a max-heap of heapSize entries (positions from 0).
template <class Record>
void HeapSiftDown(const std::vector<Record>& records, std::vector<int>& index, int start, int heapSize)
{
    const auto key = [&](int position) { return NameSortKey(records[size_t(index[size_t(position)])]); };
    int p = start;
    while (p < heapSize / 2) {
        int c = 2 * p + 1;
        if (c + 1 < heapSize && CompareSortKeys(key(c), key(c + 1)) < 0) {
            c = c + 1;
        }
        if (CompareSortKeys(key(p), key(c)) >= 0) {
            return;
        }
        SwapIndexEntries(index, p, c);
        p = c;
    }
}

// Places and ties of a teams ranking in order (best first): scores equal to two decimals share
// the place of the first of them and are all marked tied (1, 2, 2, 4).
void MarkTiedScores(TeamList& teams);
