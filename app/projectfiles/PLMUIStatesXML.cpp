/*
 * Builds and reads small XML trees whose values sit in child elements or attributes. The writing
 * helpers turn a Boolean or integer into text and end in addChild or addAttribute, where the text
 * passes through validXMLString. The reading helpers treat absence as normal: a null element or
 * missing name leaves the caller's variable untouched, so callers set their default before
 * calling. documentData turns a finished root into bytes, and rootOfFile gets a root back from
 * disk.
 */
#include "PLMUIStatesXML.h"

#include "app/projectfiles/PLMXMLElementReading.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/JXXMLDocumentAdditions.h"
#include "framework/foundation/JXXMLValues.h"
#include "platform/foundation/xml/XMLDocument.h"

#include <QFileInfo>
#include <QUrl>

namespace PLMUIStatesXML {

platform::XMLElement addChild(platform::XMLElement& parent, const QString& name, const QString& text)
{
    // Empty text gives an element with no text node, which is also how addListChild gets its
    // container.
    platform::XMLElement element = text.isEmpty()
        ? platform::XMLElement::create(name)
        : platform::XMLElement::create(name, JXStringUtilities::validXMLString(text));
    parent.addChild(element);
    return element;
}

platform::XMLElement addBoolChild(platform::XMLElement& parent, const QString& name, bool value)
{
    return addChild(parent, name, JXXMLStringValueFromBool(value));
}

platform::XMLElement addIntegerChild(platform::XMLElement& parent, const QString& name, qint64 value)
{
    return addChild(parent, name, JXXMLStringValueFromInteger(value));
}

void addAttribute(platform::XMLElement& element, const QString& name, const QString& value)
{
    element.addAttribute(platform::XMLNode::attribute(name, JXStringUtilities::validXMLString(value)));
}

void addBoolAttribute(platform::XMLElement& element, const QString& name, bool value)
{
    addAttribute(element, name, JXXMLStringValueFromBool(value));
}

void addListChild(
    platform::XMLElement& parent, const QString& listName, const QString& childName, const QStringList& entries)
{
    // The list is attached to its parent before it is filled, so this relies on addChild answering
    // the attached element itself. With no entries an empty list element still remains.
    platform::XMLElement list = addChild(parent, listName);
    for (const QString& entry : entries)
        addChild(list, childName, entry);
}

platform::XMLElement child(const platform::XMLElement& element, const QString& name)
{
    if (element.isNull())
        return {};
    platform::XMLElement found;
    const qsizetype count = element.childCount();
    // The null test in the condition ends the loop at the first match, so later children of the
    // same name are ignored.
    for (qsizetype i = 0; i < count && found.isNull(); ++i) {
        const platform::XMLNode node = element.childAtIndex(i);
        // Text and comment nodes are passed over by kind before the conversion to an element.
        if (node.kind() == platform::XMLNodeKind::Element && node.name() == name)
            found = node.toElement();
    }
    return found;
}

std::optional<QString> childText(const platform::XMLElement& element, const QString& name)
{
    const platform::XMLElement found = child(element, name);
    if (found.isNull())
        return std::nullopt;
    // An element that is present but empty answers an empty string, not nothing, so readBool and
    // readInteger do assign in that case, from whatever the empty text converts to.
    return PLMXMLElementReading::text(found);
}

void readBool(const platform::XMLElement& element, const QString& name, bool& value)
{
    if (const std::optional<QString> text = childText(element, name))
        value = JXBoolFromXMLStringValue(*text);
}

void readInteger(const platform::XMLElement& element, const QString& name, qint64& value)
{
    if (const std::optional<QString> text = childText(element, name))
        value = JXIntegerFromXMLStringValue(*text);
}

void readBoolAttribute(const platform::XMLElement& element, const QString& name, bool& value)
{
    // The null check is needed here because the attribute lookup uses the element directly, while
    // the child readers get theirs from child().
    if (element.isNull())
        return;
    if (const std::optional<QString> text = PLMXMLElementReading::attribute(element, name))
        value = JXBoolFromXMLStringValue(*text);
}

QStringList childTexts(const platform::XMLElement& element)
{
    QStringList texts;
    PLMXMLElementReading::forEachChildElement(element, [&texts](const platform::XMLElement& entry) {
        const QString text = PLMXMLElementReading::text(entry);
        // Empty entries are dropped whatever the child's name: a list written as "a", "", "b"
        // reads back as "a", "b".
        if (!text.isEmpty())
            texts.append(text);
    });
    return texts;
}

QByteArray documentData(const platform::XMLElement& root)
{
    platform::XMLDocument document = platform::XMLDocument::create(root);
    document.setVersion(QStringLiteral("1.0"));
    document.setCharacterEncoding(QStringLiteral("UTF-8"));
    return JXXMLDocumentAdditions::XMLDataWithPrettyPrintAndInvalidSequencesEscaped(document);
}

platform::XMLElement rootOfFile(const QString& path)
{
    // A directory at the path also ends here, before the parser is asked to open it.
    if (!QFileInfo(path).isFile())
        return {};
    return JXXMLDocumentAdditions::XMLDocumentWithContentsOfURLPreservingWhitespace_error(QUrl::fromLocalFile(path))
        .rootElement();
}

} // namespace PLMUIStatesXML
