#pragma once

#include "framework/AppKitExport.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/foundation/xml/XMLElement.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QUrl>
#include <QVariantMap>

class JXTextAttributesContainer;

// Writes a dictionary as XML in which every value carries its type: the root element (the root name, or
// "Dict") with `Version` "1.0", one child per entry named by its key with a `Type` attribute ("String",
// "Bool", "Real", "Int", "Data", "Color", "Font", "Date", "URL", "PrintSettings", "TextAttribs", "Array",
// "Dict"); array items are named by their type and carry no `Type`. Keys must be valid XML names; they are
// not checked.
//
// Values are QVariants: QString; bool, integer and floating-point numbers; QByteArray; QColor; QFont;
// QDateTime; QUrl; platform::PrintInfo; JXTextAttributesContainer; QVariantList or QStringList;
// QVariantMap or QVariantHash. Any other value raises platform::Exception "JXXMLDictionaryEncoder: could
// not encode object." with the reason "<type> is not a valid class for encoding.".
class JX_EXPORT JXXMLDictionaryEncoder {
public:
    JXXMLDictionaryEncoder(QVariantMap dictionary, QString rootElementName);

    const QVariantMap& dictionary() const { return m_dictionary; }
    const QString& rootElementName() const { return m_rootElementName; }

    // The root element, a new element.
    platform::XMLElement XMLRepresentation() const;
    static platform::XMLElement XMLRepresentationFromDictionary_rootElementName(
        const QVariantMap& dictionary, const QString& rootElementName);
    // Writes the pretty-printed document atomically; false when the file could not be written.
    static bool writeDictionary_toFile_rootElementName(
        const QVariantMap& dictionary, const QString& path, const QString& rootElementName);

    // One value: with a key, an element named by the key with `Type`; without one (empty key), an element
    // named by the type. elementForObject_key dispatches on the value's type; it answers a null element for
    // nothing it leaves out.
    static platform::XMLElement elementForString_key(const QString& value, const QString& key);
    static platform::XMLElement elementForNumber_key(const QVariant& number, const QString& key);
    static platform::XMLElement elementForData_key(const QByteArray& data, const QString& key);
    static platform::XMLElement elementForColor_key(const QColor& color, const QString& key);
    static platform::XMLElement elementForFont_key(const QFont& font, const QString& key);
    static platform::XMLElement elementForDate_key(const QDateTime& date, const QString& key);
    static platform::XMLElement elementForURL_key(const QUrl& url, const QString& key);
    static platform::XMLElement elementForPrintInfo_key(const platform::PrintInfo& printInfo, const QString& key);
    static platform::XMLElement elementForTextAttributesContainer_key(
        const JXTextAttributesContainer& container, const QString& key);
    static platform::XMLElement elementForArray_key(const QVariantList& array, const QString& key);
    static platform::XMLElement elementForDictionary_key(const QVariantMap& dictionary, const QString& key);
    static platform::XMLElement elementForObject_key(const QVariant& value, const QString& key);

private:
    QVariantMap m_dictionary;
    QString m_rootElementName;
};
