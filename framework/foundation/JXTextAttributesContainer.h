#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/xml/XMLElement.h"
#include "platform/text/Attributes.h"

#include <QMetaType>
#include <QStringList>
#include <optional>

// A dictionary of text attributes that the typed dictionary files can carry: the attributes travel as
// standard RTF of one character, the paragraph style's header level as an attribute, and the attributes
// named by the custom keys as typed entries of their own.
class JX_EXPORT JXTextAttributesContainer {
public:
    JXTextAttributesContainer() = default;
    explicit JXTextAttributesContainer(
        std::optional<platform::Attributes> textAttributes, QStringList customAttributeKeys = {});
    static JXTextAttributesContainer textAttributesContainerWithTextAttributes_customAttributeKeys(
        const platform::Attributes& textAttributes, const QStringList& customAttributeKeys);
    static JXTextAttributesContainer textAttributesContainerWithTextAttributes(
        const platform::Attributes& textAttributes);

    // Reads the element's "RTF" child, its typed entries and `HeaderLevel`. The typed entries' names become
    // the custom keys, so that writing the container again keeps them.
    static JXTextAttributesContainer textAttributesContainerFromXMLRepresentation(const platform::XMLElement& element);

    // A new "TextAttribs" element (empty when there are no attributes). Raises as the typed dictionary
    // encoder does when a custom key's value cannot be encoded.
    platform::XMLElement XMLRepresentation() const;

    const std::optional<platform::Attributes>& textAttributes() const { return m_textAttributes; }
    void setTextAttributes(std::optional<platform::Attributes> attributes) { m_textAttributes = std::move(attributes); }
    const QStringList& customAttributeKeys() const { return m_customAttributeKeys; }
    void setCustomAttributeKeys(const QStringList& keys) { m_customAttributeKeys = keys; }

    bool operator==(const JXTextAttributesContainer& other) const = default;

private:
    std::optional<platform::Attributes> m_textAttributes;
    QStringList m_customAttributeKeys;
};

Q_DECLARE_METATYPE(JXTextAttributesContainer)
