/*
 * Turns a dictionary of text attributes into an XML element and back. Writing puts the attributes
 * on a one-character string and stores its RTF, then adds the header level and the custom entries
 * beside it. Reading collects the children first and applies the header level last, because it
 * changes the paragraph style that the RTF may have brought.
 */
#include "JXTextAttributesContainer.h"

#include "JXStringUtilities.h"
#include "JXXMLDictionaryDecoder.h"
#include "JXXMLDictionaryEncoder.h"
#include "JXXMLElementAdditions.h"
#include "JXXMLRTFCodec.h"
#include "platform/foundation/StringNumbers.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"

using platform::Attributes;
using platform::XMLElement;

JXTextAttributesContainer::JXTextAttributesContainer(
    std::optional<Attributes> textAttributes, QStringList customAttributeKeys)
    : m_textAttributes(std::move(textAttributes))
    , m_customAttributeKeys(std::move(customAttributeKeys))
{
}

JXTextAttributesContainer JXTextAttributesContainer::textAttributesContainerWithTextAttributes_customAttributeKeys(
    const Attributes& textAttributes, const QStringList& customAttributeKeys)
{
    return JXTextAttributesContainer(textAttributes, customAttributeKeys);
}

JXTextAttributesContainer JXTextAttributesContainer::textAttributesContainerWithTextAttributes(
    const Attributes& textAttributes)
{
    return JXTextAttributesContainer(textAttributes);
}

XMLElement JXTextAttributesContainer::XMLRepresentation() const
{
    XMLElement element = XMLElement::create(QStringLiteral("TextAttribs"));
    if (!m_textAttributes)
        return element;
    const Attributes& attributes = *m_textAttributes;
    // RTF describes text, not bare attributes, so a single "a" carries them; the reader takes the
    // attributes at index 0 and drops the letter.
    const QByteArray rtf = JXXMLRTFCodec::current().RTF(platform::AttributedString(QStringLiteral("a"), attributes));
    // Latin-1 maps each byte to the code unit of the same value, which lets the reader get the
    // bytes back with toLatin1. The result is cleaned because CDATA does not lift XML's limits on
    // characters.
    JXXMLElementAdditions::addChildElementWithName_CDATAStringValue(
        element, QStringLiteral("RTF"), JXStringUtilities::validXMLString(QString::fromLatin1(rtf)));
    if (attributes.contains(platform::ParagraphStyleAttributeName)) {
        const qsizetype level
            = attributes.value<platform::ParagraphStyle>(platform::ParagraphStyleAttributeName).headerLevel();
        // Level 0 is not written; the reader then finds no HeaderLevel and leaves the paragraph
        // style alone.
        if (level > 0)
            JXXMLElementAdditions::addAttributeWithName_stringValue(
                element, QStringLiteral("HeaderLevel"), QString::number(level));
    }
    for (const QString& key : m_customAttributeKeys) {
        // A custom key without a value among the attributes writes no entry, so it is not among
        // the keys after reading.
        if (attributes.contains(key))
            element.addChild(JXXMLDictionaryEncoder::elementForObject_key(attributes.value(key), key));
    }
    return element;
}

JXTextAttributesContainer JXTextAttributesContainer::textAttributesContainerFromXMLRepresentation(
    const XMLElement& element)
{
    Attributes attributes;
    QStringList customKeys;
    for (const XMLElement& child : element.childElements()) {
        // The name is compared in lower case, so "RTF" and "rtf" are both read; a child with
        // another name is treated as a typed entry.
        if (child.name().toLower() == QLatin1String("rtf")) {
            const QString text = child.stringValue();
            if (text.isEmpty())
                continue;
            const std::optional<platform::AttributedString> read
                = JXXMLRTFCodec::current().attributedStringFromRTF(text.toLatin1());
            if (read && !read->isEmpty())
                attributes.insert(read->attributesAtIndex(0));
            continue;
        }
        const QVariant value = JXXMLDictionaryDecoder::objectForElement_options(child, 0);
        if (value.isValid()) {
            attributes.insert(child.name(), value);
            // Two children of the same name still give one custom key, so writing the container
            // again yields one entry for it.
            if (!customKeys.contains(child.name()))
                customKeys << child.name();
        }
    }
    const QString headerLevel = element.attributeForName(QStringLiteral("HeaderLevel")).stringValue();
    if (!headerLevel.isEmpty()) {
        // Starts from the style read so far, so that its other settings survive and only the
        // header level changes; without one, the default style is the base.
        platform::ParagraphStyle style = attributes.contains(platform::ParagraphStyleAttributeName)
            ? attributes.value<platform::ParagraphStyle>(platform::ParagraphStyleAttributeName)
            : platform::ParagraphStyle::defaultParagraphStyle();
        style.setHeaderLevel(platform::longLongValue(headerLevel));
        attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(style));
    }
    // The container holds a dictionary even when the element was empty; it is then an empty one,
    // not a missing one.
    return JXTextAttributesContainer(attributes, customKeys);
}
