/*
 * Builds an XML tree from a QVariant dictionary by recursion: a dispatcher picks the builder for a
 * value's type, and the array and dictionary builders call the dispatcher again for their
 * contents. The key decides the shape throughout: an empty one marks a value that stands alone or
 * in an array, any other names the element. Writing a file first builds the whole tree, then
 * serializes it, then stores the bytes, so a value that cannot be encoded raises its exception
 * before the target file is touched.
 */
#include "JXXMLDictionaryEncoder.h"

#include "JXTextAttributesContainer.h"
#include "JXXMLDates.h"
#include "JXXMLDocumentAdditions.h"
#include "JXXMLStructuredValues.h"
#include "JXXMLValues.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/VariantNumbers.h"
#include "platform/foundation/xml/XMLDocument.h"

using platform::XMLElement;
using platform::XMLNode;

namespace {

// An element named by the key with `Type`, or by the type without one.
XMLElement typedElement(const char* type, const QString& key, const QString& text = {})
{
    const QString typeName = QString::fromLatin1(type);
    XMLElement element = XMLElement::create(key.isEmpty() ? typeName : key, text);
    // The name cannot show the type once the key has taken its place, so `Type` carries it. The
    // number 3 under "Count" gives an element "Count" with `Type` "Int" and text "3"; without a
    // key it gives an element "Int" with the same text.
    if (!key.isEmpty())
        element.addAttribute(XMLNode::attribute(QStringLiteral("Type"), typeName));
    return element;
}

// Adds `Type` after the attributes a structured element has of its own.
XMLElement typedStructuredElement(XMLElement element, const char* type, const QString& key)
{
    // The element arrives already named, so only the attribute is left to add; without a key the
    // name itself must be the type for the decoder to recognize it.
    if (!key.isEmpty())
        element.addAttribute(XMLNode::attribute(QStringLiteral("Type"), QString::fromLatin1(type)));
    return element;
}

} // namespace

JXXMLDictionaryEncoder::JXXMLDictionaryEncoder(QVariantMap dictionary, QString rootElementName)
    : m_dictionary(std::move(dictionary))
    , m_rootElementName(std::move(rootElementName))
{
}

XMLElement JXXMLDictionaryEncoder::XMLRepresentation() const
{
    // Built with an empty key and renamed afterwards: passing the root name as the key would put a
    // `Type` attribute on the root. An empty root name leaves "Dict".
    XMLElement root = elementForDictionary_key(m_dictionary, {});
    if (!m_rootElementName.isEmpty())
        root.setName(m_rootElementName);
    root.addAttribute(XMLNode::attribute(QStringLiteral("Version"), QStringLiteral("1.0")));
    return root;
}

XMLElement JXXMLDictionaryEncoder::XMLRepresentationFromDictionary_rootElementName(
    const QVariantMap& dictionary, const QString& rootElementName)
{
    return JXXMLDictionaryEncoder(dictionary, rootElementName).XMLRepresentation();
}

bool JXXMLDictionaryEncoder::writeDictionary_toFile_rootElementName(
    const QVariantMap& dictionary, const QString& path, const QString& rootElementName)
{
    platform::XMLDocument document
        = platform::XMLDocument::create(XMLRepresentationFromDictionary_rootElementName(dictionary, rootElementName));
    // The encoding and standalone settings belong to the document, so they must be set before it
    // is turned into bytes below.
    document.setCharacterEncoding(QStringLiteral("UTF-8"));
    document.setStandalone(false);
    const QByteArray data = JXXMLDocumentAdditions::XMLDataWithPrettyPrintAndInvalidSequencesEscaped(document);
    return platform::writeDataToFileAtomically(data, path);
}

XMLElement JXXMLDictionaryEncoder::elementForString_key(const QString& value, const QString& key)
{
    return typedElement("String", key, value);
}

XMLElement JXXMLDictionaryEncoder::elementForNumber_key(const QVariant& number, const QString& key)
{
    // Must come before the integer case, where true would be written as an "Int" of 1 and read
    // back as a number.
    if (number.metaType().id() == QMetaType::Bool)
        return typedElement("Bool", key, JXXMLStringValueFromBool(number.toBool()));
    if (platform::isFloatingPointVariant(number))
        return typedElement("Real", key, JXStringFromDouble(number.toDouble()));
    // Only the 64-bit-capable unsigned types need their own conversion: 18446744073709551615 taken
    // as a signed value would be written as -1. Narrower unsigned types fit in a signed 64-bit
    // number.
    const bool isUnsigned
        = number.metaType().id() == QMetaType::ULongLong || number.metaType().id() == QMetaType::ULong;
    return typedElement(
        "Int", key, isUnsigned ? QString::number(number.toULongLong()) : QString::number(number.toLongLong()));
}

XMLElement JXXMLDictionaryEncoder::elementForData_key(const QByteArray& data, const QString& key)
{
    // Base64 output is plain ASCII, so the conversion from Latin-1 loses nothing.
    return typedElement("Data", key, QString::fromLatin1(data.toBase64()));
}

XMLElement JXXMLDictionaryEncoder::elementForColor_key(const QColor& color, const QString& key)
{
    return typedElement("Color", key, JXXMLStringValueFromColor(color));
}

XMLElement JXXMLDictionaryEncoder::elementForFont_key(const QFont& font, const QString& key)
{
    // The font function names the element itself, so the type name is handed in when there is no
    // key; the helper then adds `Type` only for a real key.
    return typedStructuredElement(
        JXXMLElementFromFont(font, key.isEmpty() ? QStringLiteral("Font") : key), "Font", key);
}

XMLElement JXXMLDictionaryEncoder::elementForDate_key(const QDateTime& date, const QString& key)
{
    return typedElement("Date", key, JXXMLStringValueFromDate(date));
}

XMLElement JXXMLDictionaryEncoder::elementForURL_key(const QUrl& url, const QString& key)
{
    return typedElement("URL", key, JXXMLStringValueFromURL(url));
}

XMLElement JXXMLDictionaryEncoder::elementForPrintInfo_key(const platform::PrintInfo& printInfo, const QString& key)
{
    return typedStructuredElement(
        JXXMLElementFromPrintInfo(printInfo, key.isEmpty() ? QStringLiteral("PrintSettings") : key), "PrintSettings",
        key);
}

XMLElement JXXMLDictionaryEncoder::elementForTextAttributesContainer_key(
    const JXTextAttributesContainer& container, const QString& key)
{
    // The container names its own element. A key replaces that name; without one the name stays
    // and is what the decoder takes as the type.
    XMLElement element = container.XMLRepresentation();
    if (!key.isEmpty())
        element.setName(key);
    return typedStructuredElement(element, "TextAttribs", key);
}

XMLElement JXXMLDictionaryEncoder::elementForArray_key(const QVariantList& array, const QString& key)
{
    XMLElement element = typedElement("Array", key);
    for (const QVariant& item : array) {
        // Items get an empty key, which is what makes them named by their type.
        XMLElement itemElement = elementForObject_key(item, {});
        if (!itemElement.isNull())
            element.addChild(itemElement);
    }
    return element;
}

XMLElement JXXMLDictionaryEncoder::elementForDictionary_key(const QVariantMap& dictionary, const QString& key)
{
    XMLElement element = typedElement("Dict", key);
    // A QVariantMap iterates in ascending key order, so equal dictionaries give their entries in
    // the same order. An empty key counts as no key, and its entry is named by its type.
    for (auto it = dictionary.begin(); it != dictionary.end(); ++it) {
        XMLElement entry = elementForObject_key(it.value(), it.key());
        if (!entry.isNull())
            element.addChild(entry);
    }
    return element;
}

XMLElement JXXMLDictionaryEncoder::elementForObject_key(const QVariant& value, const QString& key)
{
    // The checks compare exact type ids and do not try conversions, so a type that could merely be
    // converted to a string or list does not match. A new type needs a case here and one in the
    // decoder.
    const int type = value.metaType().id();
    if (type == QMetaType::QString)
        return elementForString_key(value.toString(), key);
    if (platform::isNumberVariant(value))
        return elementForNumber_key(value, key);
    if (type == QMetaType::QByteArray)
        return elementForData_key(value.toByteArray(), key);
    if (type == QMetaType::QColor)
        return elementForColor_key(value.value<QColor>(), key);
    if (type == QMetaType::QFont)
        return elementForFont_key(value.value<QFont>(), key);
    if (type == QMetaType::QDateTime)
        return elementForDate_key(value.toDateTime(), key);
    if (type == QMetaType::QUrl)
        return elementForURL_key(value.toUrl(), key);
    if (type == qMetaTypeId<platform::PrintInfo>())
        return elementForPrintInfo_key(value.value<platform::PrintInfo>(), key);
    if (type == qMetaTypeId<JXTextAttributesContainer>())
        return elementForTextAttributesContainer_key(value.value<JXTextAttributesContainer>(), key);
    // A QStringList becomes a list of QString variants, so its items are written as "String"
    // elements and read back as a QVariantList.
    if (type == QMetaType::QVariantList || type == QMetaType::QStringList)
        return elementForArray_key(value.toList(), key);
    // Converting a hash to a map also sorts its keys, which makes the output independent of hash
    // order.
    if (type == QMetaType::QVariantMap || type == QMetaType::QVariantHash)
        return elementForDictionary_key(value.toMap(), key);
    // Raised from any depth, this ends the whole encoding. A QDate, for example, has no case above
    // and gives "QDate is not a valid class for encoding."; an invalid QVariant has no type name
    // and is reported as "(null)".
    throw platform::Exception(QStringLiteral("JXXMLDictionaryEncoder: could not encode object."),
        QStringLiteral("%1 is not a valid class for encoding.")
            .arg(value.isValid() ? QString::fromLatin1(value.typeName()) : QStringLiteral("(null)")));
}
