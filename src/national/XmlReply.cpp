/*
 * Turns an XML reply into a tree of elements holding names, text and children, and gives look-ups
 * on that tree. ParseXml pulls tokens from the stream reader and keeps the open elements on a
 * stack: a start tag pushes, text goes to the top element, and an end tag moves the top into its
 * parent or makes it the root. Every refusal is raised as an error on the reader itself, so one
 * check ends the loop and one place reports it.
 */
#include "national/XmlReply.h"

#include <QXmlStreamReader>

namespace {
const QString kNull = QStringLiteral("{{-NULL-}}");

// The elements from the root down to the one being read; each is moved into its parent when
// its end tag comes.
using OpenElements = std::vector<XmlElement>;

void openElement(QXmlStreamReader& reader, OpenElements& open) {
    // Checked before the push, so exactly kMaxXmlDepth elements may be open at once and the next
    // start tag fails. The raised error ends the loop in ParseXml.
    if (open.size() >= size_t(kMaxXmlDepth)) {
        reader.raiseError(
            QStringLiteral("The document is nested deeper than %1 elements").arg(kMaxXmlDepth));
        return;
    }
    XmlElement element;
    element.name = reader.name().toString();
    open.push_back(std::move(element));
}

// The element ended goes to its parent, or becomes the root.
void closeElement(OpenElements& open, std::optional<XmlElement>& root) {
    // Taken off the stack before its parent is looked at, because only then is open.back() the
    // parent.
    XmlElement element = std::move(open.back());
    open.pop_back();
    if (open.empty()) {
        root = std::move(element);
    } else {
        open.back().children.push_back(std::move(element));
    }
}
}  // namespace

// Keeps the call depth flat however deep the tree is. For a root holding A, which holds B, pending
// contains A, then B, then nothing; each pop_back runs this destructor on an element already
// without children, which ends at once.
XmlElement::~XmlElement() {
    // The descendants are taken apart one level at a time, so that none is destroyed while it
    // still holds children of its own.
    std::vector<XmlElement> pending = std::move(children);
    while (!pending.empty()) {
        std::vector<XmlElement> grandchildren = std::move(pending.back().children);
        pending.back().children.clear();
        pending.pop_back();
        for (XmlElement& element : grandchildren) {
            pending.push_back(std::move(element));
        }
    }
}

// Looks at direct children only, and the first of that name counts. The pointer leads into this
// element's own vector, so it must not outlive the element or a change to its children.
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

// An absent child, an empty one and one marked as null all give empty text; use child() where the
// difference matters. The marker must be the whole text, without spaces around it.
QString XmlElement::value(const QString& childName) const {
    const XmlElement* element = child(childName);
    return element && element->text != kNull ? element->text : QString();
}

std::optional<XmlElement> ParseXml(const QByteArray& data, XmlParseError* error) {
    QXmlStreamReader reader(data);
    std::optional<XmlElement> root;
    OpenElements open;
    while (!reader.atEnd() && !reader.hasError()) {
        reader.readNext();
        // A document's own entities are declared in its DTD, so refusing that leaves only the
        // predefined ones and character references.
        if (reader.isDTD()) {
            reader.raiseError(QStringLiteral("A document type declaration is not accepted"));
        } else if (reader.isStartElement()) {
            if (root) {
                reader.raiseError(QStringLiteral("More than one root element"));
            } else {
                openElement(reader, open);
            }
        } else if (reader.isCharacters() && !open.empty()) {
            // Text is appended because it can come in several pieces: "x" before a child element
            // and "y" after it give "xy". White space is kept, and characters outside the root are
            // ignored.
            open.back().text += reader.text();
        } else if (reader.isEndElement() && !open.empty()) {
            closeElement(open, root);
        }
    }
    if (!reader.hasError() && !root) {
        reader.raiseError(QStringLiteral("The document is empty"));
    }
    // After an error no partial tree is returned, even if the root was already complete. The
    // position reported is where the reader stopped, and error may be null.
    if (reader.hasError()) {
        if (error) {
            *error = {reader.errorString(), reader.lineNumber(), reader.columnNumber()};
        }
        return std::nullopt;
    }
    return root;
}
