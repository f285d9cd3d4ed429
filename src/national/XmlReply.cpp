#include "national/XmlReply.h"

#include <QXmlStreamReader>

namespace {
const QString kNull = QStringLiteral("{{-NULL-}}");

XmlElement readElement(QXmlStreamReader& reader) {
    XmlElement element;
    element.name = reader.name().toString();
    while (reader.readNext() != QXmlStreamReader::Invalid) {
        if (reader.isStartElement()) {
            element.children.push_back(readElement(reader));
        } else if (reader.isCharacters()) {
            element.text += reader.text();
        } else if (reader.isEndElement()) {
            break;
        } else if (reader.isDTD()) {
            reader.raiseError(QStringLiteral("A document type declaration is not accepted"));
        }
    }
    return element;
}
}  // namespace

const XmlElement* XmlElement::child(const QString& childName) const {
    for (const XmlElement& element : children) {
        if (element.name == childName) {
            return &element;
        }
    }
    return nullptr;
}

std::vector<const XmlElement*> XmlElement::childrenNamed(const QString& childName) const {
    std::vector<const XmlElement*> found;
    for (const XmlElement& element : children) {
        if (element.name == childName) {
            found.push_back(&element);
        }
    }
    return found;
}

QString XmlElement::value(const QString& childName) const {
    const XmlElement* element = child(childName);
    return element && element->text != kNull ? element->text : QString();
}

std::optional<XmlElement> ParseXml(const QByteArray& data, XmlParseError* error) {
    QXmlStreamReader reader(data);
    std::optional<XmlElement> root;
    while (!reader.atEnd() && !reader.hasError()) {
        reader.readNext();
        if (reader.isDTD()) {
            reader.raiseError(QStringLiteral("A document type declaration is not accepted"));
        } else if (reader.isStartElement()) {
            if (root) {
                reader.raiseError(QStringLiteral("More than one root element"));
            } else {
                root = readElement(reader);
            }
        }
    }
    if (!reader.hasError() && !root) {
        reader.raiseError(QStringLiteral("The document is empty"));
    }
    if (reader.hasError()) {
        if (error) {
            *error = {reader.errorString(), reader.lineNumber(), reader.columnNumber()};
        }
        return std::nullopt;
    }
    return root;
}
