// JSON text written straight from values, byte for byte as QJsonDocument writes the same objects
// compactly: strings escaped as Qt escapes them, and the caller gives each object's members in
// the sorted order Qt keeps them in. The live results file is written after every poll that
// scored, thousands of lines on a large club's night, and building Qt's objects first cost more
// than all the rest of handing it over.
#pragma once

#include <QByteArray>
#include <QString>

class JsonText {
public:
    const QByteArray& bytes() const { return m_bytes; }

    // An object ('{' ... '}') or an array ('[' ... ']'), as a value of its own.
    void open(char bracket);
    void close(char bracket);
    JsonText& key(const char* name);
    void value(int number);
    void value(bool flag);
    void value(const QString& text);

private:
    void beginValue();
    void appendControl(char16_t u);
    void appendHex(char16_t u, const char* prefix, int digits);
    const char16_t* appendUtf8(char16_t u, const char16_t* next, const char16_t* end);

    QByteArray m_bytes;
    bool m_first = true;
    bool m_afterKey = false;
};
