#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/xml/XMLElement.h"

#include <QVariantMap>
#include <optional>

// Reads the typed dictionary XML that JXXMLDictionaryEncoder writes. An element's type is its `Type`
// attribute, else its name; types outside the table, unreadable data and non-element children are left
// out. "Bool" reads true for everything but "no" (any case); "Date" text that does not read gives the
// current date and time.
//
// The options of the platform (2: mutable strings and data) have no effect here: values are QVariants.
class JX_EXPORT JXXMLDictionaryDecoder {
public:
    explicit JXXMLDictionaryDecoder(platform::XMLElement root, quint64 options = 0);

    const platform::XMLElement& XMLRepresentation() const { return m_root; }
    quint64 options() const { return m_options; }
    void setOptions(quint64 options) { m_options = options; }

    // The dictionary of the root's children; nothing when there is no root.
    std::optional<QVariantMap> dictionary() const;

    static std::optional<QVariantMap> dictionaryFromXMLRepresentation_options(
        const platform::XMLElement& root, quint64 options);
    // Loads the file (whitespace kept, tidy retry) and reads its root; nothing when it does not load.
    static std::optional<QVariantMap> dictionaryFromFile_options(const QString& path, quint64 options);
    static std::optional<QVariantMap> dictionaryFromFile(const QString& path);
    // The value of one element; an invalid QVariant for nothing.
    static QVariant objectForElement_options(const platform::XMLElement& element, quint64 options);

private:
    platform::XMLElement m_root;
    quint64 m_options = 0;
};
