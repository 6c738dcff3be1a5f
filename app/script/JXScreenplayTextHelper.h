#pragma once

#include "app/PlumenerExport.h"
#include "platform/text/Attributes.h"
#include "platform/text/ParagraphStyle.h"

#include <QFont>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QVariantMap>
#include <limits>
#include <optional>

// One script format's element list and the text attributes of each element: the element tags are the
// positions in the list, then general text (n) and centred general text (n + 1). Writers, readers and
// the project's element tables use it to map between elements and attributes.
class PLM_EXPORT JXScreenplayTextHelper {
public:
    using ElementList = QList<QVariantMap>;
    using AttributesTable = QMap<qint64, platform::Attributes>;

    JXScreenplayTextHelper();

    // The built-in screenplay: seven elements, titles localised; capitals off for Japanese, Korean and
    // Chinese spelling languages.
    static ElementList defaultScreenplayElements();
    static ElementList defaultScreenplayElementsForLanguage(const QString& spellingLanguage);
    // Courier Prime, Courier or Courier New at 12 points (a Korean font for Korean); never missing.
    static QFont defaultFont();

    // Rebuilds the attributes table.
    void setScriptElements(const ElementList& elements);
    const ElementList& scriptElements() const { return m_elements; }
    // 0 inches, 1 centimetres, anything else points. Rebuilds the table.
    void setParagraphStyleUnits(quint64 units);
    quint64 paragraphStyleUnits() const { return m_units; }
    void reloadScriptElementAttributes();
    // Empty until the elements or the units are set.
    const AttributesTable& scriptElementAttributes() const { return m_attributes; }
    bool usesTextColors() const { return m_usesTextColors; }

    qint64 generalTextTag() const { return m_elements.size(); }
    // The first tag whose paragraph style is the attributes' (by script equality); else general text.
    qint64 elementTagForAttributes(const platform::Attributes& attributes) const;
    // "" for a negative tag, the title (or "Untitled Element") for an element, "General Text (Centered)"
    // for n + 1 and "General Text" otherwise.
    QString stringForElement(qint64 tag) const;
    // The n element titles, then "General Text" and "General Text (Centered)": indexed by tag.
    QStringList allElementTitles() const;
    // The entry of tag 0 (general text for an empty list).
    platform::Attributes defaultTypingAttributes() const { return m_attributes.value(0); }

    // Whether the attributes' paragraph style is the table entry's for the tag (a missing style counts as
    // the default paragraph style).
    static bool attributes_areEqualToElementAttributes_withTag(
        const platform::Attributes& attributes, const AttributesTable& table, qint64 tag);
    // The element (tag below n) whose paragraph style is the given one, with its tag; nothing and
    // NotFoundTag when none is.
    static constexpr qint64 NotFoundTag = std::numeric_limits<qint64>::max();
    std::optional<QVariantMap> scriptElementForParagraphStyle_elementIndex(
        const std::optional<platform::ParagraphStyle>& style, qint64* elementIndex = nullptr) const;
    // The matching element's compile prefix and whether it is for print only; nothing and false when no
    // element matches.
    std::optional<QString> compilePrefixForParagraphStyle_forPrintOnly(
        const std::optional<platform::ParagraphStyle>& style, bool* forPrintOnly = nullptr) const;
    // The matching element's compile numbering type (0 when none matches), with its tag.
    quint64 compileNumberingTypeForParagraphStyle_elementIndex(
        const std::optional<platform::ParagraphStyle>& style, qint64* elementIndex = nullptr) const;
    // The entry of the first element titled exactly name; of an element tag (0 to n - 1); nothing else.
    std::optional<platform::Attributes> attributesForElementWithName(const QString& name) const;
    std::optional<platform::Attributes> attributesForElementAtIndex(qint64 tag) const;
    // The current typing attributes (less their text colour when elements have colours) overlaid with the
    // element's attributes.
    platform::Attributes typingAttributesForScriptAttributes(
        const platform::Attributes& attributes, const platform::Attributes& currentTypingAttributes) const;

    // The element that Return, Tab on an empty paragraph and Tab after typing move to; -1 for none or a
    // tag outside the elements (Tab: also when the element allows tabs).
    qint64 nextElementForElementOnReturn(qint64 tag) const;
    qint64 nextElementForElementOnTab(qint64 tag) const;
    qint64 nextElementForElementOnTabAfterTyping(qint64 tag) const;

    // The Fountain element name of an element title, by the explicit map when one is set.
    std::optional<QString> fountainElementStyleNameForElementName(const QString& title) const;
    void setFountainElementsMap(const std::optional<QMap<QString, QString>>& map) { m_fountainMap = map; }
    // "ParagraphStyles", "Fonts", "TextColors" and "KWNElements", each a map from Fountain names.
    QVariantMap fountainScriptElementInfo() const;
    static QVariantMap defaultFountainScriptElementInfo();

    // A length in the units, in points.
    static double pointsFromUnits(double value, quint64 units);

private:
    ElementList m_elements;
    AttributesTable m_attributes;
    quint64 m_units = 0;
    bool m_usesTextColors = false;
    std::optional<QMap<QString, QString>> m_fountainMap;
};
