#pragma once

#include "app/PlumenerExport.h"
#include "platform/text/Attributes.h"

#include <QFont>
#include <QList>
#include <QMap>
#include <QVariantMap>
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
