// The club's register as the names list's rows, by surname and then first name as SQLite orders
// them (the columns' own collation, ties by key), read a slice at a time from where the last
// slice ended: a national register runs to tens of thousands of names, and the list shows its
// first screen long before the last name could be read.
#pragma once

#include "platform/ListModel.h"

#include <QByteArray>
#include <vector>

class RegisterRows {
public:
    explicit RegisterRows(qint64 club) : m_club(club) {}

    // Up to count rows after those already read; fewer, or none, once the register is read to
    // its end or cannot be read.
    std::vector<ListModel::Row> next(int count);
    bool atEnd() const { return m_atEnd; }

private:
    qint64 m_club;
    bool m_started = false;
    bool m_atEnd = false;
    // Where the last slice ended: the names as stored, bytes and kind (text, or bytes in a
    // damaged or foreign file), so that the next one starts exactly after them whatever they
    // hold. A bound of another kind would sort elsewhere, and slices could repeat for ever.
    QByteArray m_surname;
    QByteArray m_firstname;
    bool m_surnameIsBytes = false;
    bool m_firstnameIsBytes = false;
    qint64 m_key = 0;
};
