// A small read-only tree of an XML reply, parsed with Qt's stream reader: no DTD is taken and
// no external entity is ever fetched, so a reply can only be read, never make the program reach
// out or swell. A reply is a few levels deep: a deeper document is refused as a parse error, and
// the tree is built and destroyed without recursion, so no document can exhaust the stack.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

struct XmlElement {
    QString name;
    QString text;  // the element's own character data
    std::vector<XmlElement> children;

    XmlElement() = default;
    XmlElement(const XmlElement&) = default;
    XmlElement(XmlElement&&) noexcept = default;
    XmlElement& operator=(const XmlElement&) = default;
    XmlElement& operator=(XmlElement&&) noexcept = default;
    ~XmlElement();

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

// The deepest nesting of elements a reply may have, its root counted as 1.
inline constexpr int kMaxXmlDepth = 16;

// The document's root element, or nullopt with the parser's reason.
std::optional<XmlElement> ParseXml(const QByteArray& data, XmlParseError* error = nullptr);
