/*
 * Turns typed XML into QVariants by mutual recursion: a dictionary walk asks for the value of each
 * child element, and a nested "Dict" leads back to the same walk. Reading a file loads a document
 * and passes its root on to a short-lived decoder object. An invalid QVariant means "leave this
 * out" at every level, so an unreadable value costs its own entry and not the whole result.
 */
#include "JXXMLDictionaryDecoder.h"

#include "JXTextAttributesContainer.h"
#include "JXXMLDates.h"
#include "JXXMLDocumentAdditions.h"
#include "JXXMLStructuredValues.h"
#include "JXXMLValues.h"
#include "platform/foundation/StringNumbers.h"
#include "platform/foundation/xml/XMLDocument.h"

using platform::XMLElement;

namespace {

// Each child element's value under its name; a later one replaces an earlier one.
QVariantMap dictionaryOfChildren(const XMLElement& element, quint64 options)
{
    QVariantMap dictionary;
    for (const XMLElement& child : element.childElements()) {
        QVariant value = JXXMLDictionaryDecoder::objectForElement_options(child, options);
        // An invalid value is not inserted, so a later duplicate that cannot be read leaves the
        // earlier value under that name in place.
        if (value.isValid())
            dictionary.insert(child.name(), value);
    }
    return dictionary;
}

} // namespace

JXXMLDictionaryDecoder::JXXMLDictionaryDecoder(XMLElement root, quint64 options)
    : m_root(std::move(root))
    , m_options(options)
{
}

std::optional<QVariantMap> JXXMLDictionaryDecoder::dictionary() const
{
    // A root without child elements gives an empty map, which callers can tell from nothing. The
    // root's own name and `Type` are not looked at.
    if (m_root.isNull())
        return std::nullopt;
    return dictionaryOfChildren(m_root, m_options);
}

std::optional<QVariantMap> JXXMLDictionaryDecoder::dictionaryFromXMLRepresentation_options(
    const XMLElement& root, quint64 options)
{
    return JXXMLDictionaryDecoder(root, options).dictionary();
}

std::optional<QVariantMap> JXXMLDictionaryDecoder::dictionaryFromFile_options(const QString& path, quint64 options)
{
    const platform::XMLDocument document
        = JXXMLDocumentAdditions::XMLDocumentWithContentsOfURLPreservingWhitespace_error(QUrl::fromLocalFile(path));
    return dictionaryFromXMLRepresentation_options(document.rootElement(), options);
}

std::optional<QVariantMap> JXXMLDictionaryDecoder::dictionaryFromFile(const QString& path)
{
    return dictionaryFromFile_options(path, 0);
}

QVariant JXXMLDictionaryDecoder::objectForElement_options(const XMLElement& element, quint64 options)
{
    if (element.isNull())
        return {};
    const QString typeAttribute = element.attributeForName(QStringLiteral("Type")).stringValue();
    // Lower-casing makes the match ignore case, so the literals below must stay lower case. An
    // array item named "Int" and an element "Count" with `Type` "Int" both give "int".
    const QString type = (typeAttribute.isEmpty() ? element.name() : typeAttribute).toLower();
    const QString text = element.stringValue();
    // Empty text is still a valid QVariant, so an entry with an empty string is kept.
    if (type.isEmpty() || type == QLatin1String("string"))
        return text;
    if (type == QLatin1String("bool"))
        return QVariant(text.toLower() != QLatin1String("no"));
    if (type == QLatin1String("real"))
        return QVariant(platform::doubleValue(text));
    if (type == QLatin1String("int"))
        return QVariant(qlonglong(platform::longLongValue(text)));
    if (type == QLatin1String("data")) {
        // A character outside the Base64 alphabet gives no value at all rather than partial data;
        // empty text decodes to empty, valid data.
        const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        return decoded ? QVariant(*decoded) : QVariant();
    }
    if (type == QLatin1String("color")) {
        const QColor color = JXColorFromXMLStringValue(text);
        return color.isValid() ? QVariant(color) : QVariant();
    }
    if (type == QLatin1String("font")) {
        const std::optional<QFont> font = JXFontFromXMLElement(element);
        return font ? QVariant(*font) : QVariant();
    }
    if (type == QLatin1String("date"))
        return JXDateFromXMLStringValue(text);
    if (type == QLatin1String("url")) {
        const QUrl url = JXURLFromXMLStringValue(text);
        return url.isEmpty() ? QVariant() : QVariant(url);
    }
    if (type == QLatin1String("printsettings"))
        return QVariant::fromValue(JXPrintInfoFromXMLElement(element));
    if (type == QLatin1String("textattribs"))
        return QVariant::fromValue(JXTextAttributesContainer::textAttributesContainerFromXMLRepresentation(element));
    if (type == QLatin1String("array")) {
        QVariantList array;
        for (const XMLElement& child : element.childElements()) {
            QVariant value = objectForElement_options(child, options);
            // Skipped items leave no gap: if the second of three cannot be read, the third ends up
            // at index 1.
            if (value.isValid())
                array.append(value);
        }
        return array;
    }
    if (type == QLatin1String("dict"))
        return dictionaryOfChildren(element, options);
    return {};
}
