// A small read-only tree of an XML reply, parsed with Qt's stream reader: no DTD is taken and
// no external entity is ever fetched, so a reply can only be read, never make the program reach
// out or swell.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

struct XmlElement {
    QString name;
    QString text;  // the element's own character data
    std::vector<XmlElement> children;

    const XmlElement* child(const QString& childName) const;  // the first of that name
    std::vector<const XmlElement*> childrenNamed(const QString& childName) const;
    // The text of the first child of that name; empty when absent or "{{-NULL-}}".
    QString value(const QString& childName) const;
};

struct XmlParseError {
    QString reason;
    qint64 line = 0;
    qint64 column = 0;
};

// The document's root element, or nullopt with the parser's reason.
std::optional<XmlElement> ParseXml(const QByteArray& data, XmlParseError* error = nullptr);
