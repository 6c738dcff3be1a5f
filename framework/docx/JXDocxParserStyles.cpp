/*
 * Turns the styles part of a docx into the paragraph and character style tables and default
 * attributes held by the parser. buildStyles clears the old results, walks the children of the
 * root element and has styleRecordForStyleElement convert each paragraph or character style, while
 * list and table styles are kept as raw elements by ID. Only when the whole part has been read
 * does resolveBasedOn merge inherited attributes, because a style may be based on one that appears
 * later. The defaults are settled last.
 */
#include "framework/docx/JXDocxParser.h"

#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"

using platform::Attributes;
using platform::XMLDocument;
using platform::XMLElement;

namespace docxparserstyles {

enum StyleKind { ParagraphKind = 0, CharacterKind = 1, TableKind = 2, NumberingKind = 3, OtherKind = 4 };

// The type is lower-cased before comparison, so "Paragraph" and "paragraph" match alike. A missing
// or unknown type gives OtherKind, which buildStyles skips.
int styleKind(const XMLElement& style)
{
    const QString type = JXDocxParser::attributeValue(style, QStringLiteral("w:type")).toLower();
    if (type == u"paragraph")
        return ParagraphKind;
    if (type == u"character")
        return CharacterKind;
    if (type == u"table")
        return TableKind;
    if (type == u"numbering")
        return NumberingKind;
    return OtherKind;
}

// Longest chain of basedOn look-ups followed; a cycle stops here.
constexpr int maximumBasedOnLookUps = 11;

} // namespace docxparserstyles

// Collects the style's own settings in one pass over its children, without looking at the style it
// is based on. Returns nullopt when no usable formatting was found, and the caller then leaves the
// style out of its table.
std::optional<JXDocxStyleRecord> JXDocxParser::styleRecordForStyleElement(const XMLElement& style, int kind)
{
    using namespace docxparserstyles;
    JXDocxStyleRecord record;
    // Optionals keep "element absent" apart from "element present but empty": an empty w:rPr still
    // yields a record.
    std::optional<Attributes> paragraphAttributes;
    std::optional<Attributes> runAttributes;
    for (const XMLElement& child : childElements(style)) {
        const QString name = child.name();
        const QString value = attributeValue(child, QStringLiteral("w:val"));
        if (name == u"w:name" && !value.isNull()) {
            record.name = value;
        } else if (name == u"w:basedOn" && !value.isNull()) {
            record.basedOnID = value;
        } else if (name == u"w:next" && !value.isNull()) {
            record.nextStyleIdentifier = value;
        } else if (name == u"w:pPr" && kind == ParagraphKind) {
            paragraphAttributes = paragraphAttributesForParagraphPropertiesElement(
                child, true, &record.newlineAttributes, &record.activeParagraphProperties);
            // The lists are read after the styles: the numbering is kept and looked up per paragraph.
            const XMLElement numbering = firstChildElement(child, QStringLiteral("w:numPr"));
            const QString numberingID
                = attributeValue(firstChildElement(numbering, QStringLiteral("w:numId")), QStringLiteral("w:val"));
            // toInt gives 0 for text that is not a number, so a w:numId of " 3 " with no usable
            // w:ilvl is stored as {3, 0}, the first level of list 3.
            if (!numberingID.isNull())
                record.numbering = std::pair<int, int> {numberingID.trimmed().toInt(),
                    attributeValue(firstChildElement(numbering, QStringLiteral("w:ilvl")), QStringLiteral("w:val"))
                        .trimmed()
                        .toInt()};
        } else if (name == u"w:rPr") {
            runAttributes = textRunAttributesForRunPropertiesElement(
                child, std::nullopt, &record.affectsFont, &record.affectsFontSize, &record.affectsCharacterAttributes);
        }
    }
    // A character style is defined by its run properties alone; w:pPr was already ignored above
    // for this kind.
    if (kind == CharacterKind) {
        if (!runAttributes)
            return std::nullopt;
        record.attributes = *runAttributes;
        record.affectsCharacterAttributes = false;
        return record;
    }
    if (!paragraphAttributes && !runAttributes)
        return std::nullopt;
    // Paragraph and run attributes share one set, so a paragraph style also carries its text
    // formatting.
    record.attributes = paragraphAttributes.value_or(Attributes());
    if (runAttributes)
        record.attributes.insert(*runAttributes);
    return record;
}

// Replaces the attributes of each style that has a known base with the merge of its chain.
// characterStyles is passed on to the routine that applies each link.
void JXDocxParser::resolveBasedOn(QMap<QString, JXDocxStyleRecord>& table, bool characterStyles)
{
    using namespace docxparserstyles;
    // The keys are copied first because the loop writes back into the table. Later styles can
    // therefore meet ancestors that are already merged.
    const QStringList identifiers = table.keys();
    for (const QString& identifier : identifiers) {
        const JXDocxStyleRecord style = table.value(identifier);
        if (style.basedOnID.isEmpty())
            continue;
        QList<JXDocxStyleRecord> chain {style};
        QString next = style.basedOnID;
        // Prepending puts the most distant ancestor first: C based on B based on A gives A, B, C.
        // With the limit of 11 look-ups, a cycle yields at most 12 records, counting the style
        // itself.
        for (int lookUp = 0; lookUp < maximumBasedOnLookUps && !next.isEmpty(); ++lookUp) {
            const auto found = table.constFind(next);
            // A base that is not in the table, such as one that gave no record, ends the chain;
            // the links found so far still count.
            if (found == table.cend())
                break;
            chain.prepend(*found);
            next = found->basedOnID;
        }
        if (chain.size() < 2)
            continue;
        Attributes attributes;
        QSet<QString> active;
        // Ancestors are applied before descendants so that the nearer style has the last word.
        for (const JXDocxStyleRecord& link : std::as_const(chain)) {
            applyStyle_toAttributes_isCharacterStyle(link, attributes, characterStyles);
            active.unite(link.activeParagraphProperties);
        }
        // Starting from the style's own record keeps its name, next style, affects flags and
        // basedOnID. The ID must stay, since other styles walk through this record to reach their
        // ancestors.
        JXDocxStyleRecord resolved = style;
        resolved.attributes = attributes;
        // A style based on a list style is a list style too.
        for (const JXDocxStyleRecord& link : std::as_const(chain)) {
            // No break here: the last link with numbering wins, which is the one closest to the
            // style.
            if (link.numbering)
                resolved.numbering = link.numbering;
        }
        if (!active.isEmpty())
            resolved.activeParagraphProperties = active;
        table.insert(identifier, resolved);
    }
}

void JXDocxParser::buildStyles()
{
    using namespace docxparserstyles;
    // Cleared before the early returns, so a document without a readable styles part does not keep
    // earlier styles or defaults.
    paragraphStyles.clear();
    characterStyles.clear();
    defaultParagraphAttributes.reset();
    defaultCharacterAttributes.reset();
    if (m_stylesPart.isEmpty())
        return;
    const std::optional<XMLDocument> styles = loadPart(m_stylesPart, nullptr);
    if (!styles)
        return;
    std::optional<Attributes> defaultParagraphStyleAttributes;
    std::optional<Attributes> defaultCharacterStyleAttributes;
    for (const XMLElement& child : childElements(styles->rootElement())) {
        if (child.name() == u"w:docDefaults") {
            const XMLElement paragraphDefaults
                = firstChildElement(firstChildElement(child, QStringLiteral("w:pPrDefault")), QStringLiteral("w:pPr"));
            if (!paragraphDefaults.isNull())
                defaultParagraphAttributes = paragraphAttributesForParagraphPropertiesElement(paragraphDefaults, false);
            const XMLElement runDefaults
                = firstChildElement(firstChildElement(child, QStringLiteral("w:rPrDefault")), QStringLiteral("w:rPr"));
            if (!runDefaults.isNull()) {
                Attributes attributes = textRunAttributesForRunPropertiesElement(runDefaults, std::nullopt);
                // Character defaults must not carry paragraph-level settings, so both keys are
                // dropped from the converted run properties.
                attributes.remove(platform::ParagraphStyleAttributeName);
                attributes.remove(JXKeepWithNextAttributeName);
                defaultCharacterAttributes = attributes;
            }
        } else if (child.name() == u"w:style") {
            const int kind = styleKind(child);
            const QString identifier = attributeValue(child, QStringLiteral("w:styleId"));
            if (!identifier.isNull() && kind == NumberingKind)
                m_listStyleElementsByID.insert(identifier, child);
            if (!identifier.isNull() && kind == TableKind)
                m_tableStyleElementsByID.insert(identifier, child);
            if (identifier.isNull() || (kind != ParagraphKind && kind != CharacterKind))
                continue;
            const bool isDefault = attributeValue(child, QStringLiteral("w:default")) == u"1";
            const std::optional<JXDocxStyleRecord> record = styleRecordForStyleElement(child, kind);
            if (!record)
                continue;
            if (kind == CharacterKind) {
                // A repeated identifier overwrites the earlier record.
                characterStyles.insert(identifier, *record);
                if (isDefault)
                    defaultCharacterStyleAttributes = record->attributes;
            } else {
                paragraphStyles.insert(identifier, *record);
                if (isDefault)
                    defaultParagraphStyleAttributes = record->attributes;
            }
        }
    }
    resolveBasedOn(paragraphStyles, false);
    resolveBasedOn(characterStyles, true);
    // The attributes of a default style replace those from w:docDefaults as a whole. Holding them
    // in locals until now makes this independent of the order of elements in the part.
    if (defaultParagraphStyleAttributes)
        defaultParagraphAttributes = defaultParagraphStyleAttributes;
    if (defaultCharacterStyleAttributes)
        defaultCharacterAttributes = defaultCharacterStyleAttributes;
}
