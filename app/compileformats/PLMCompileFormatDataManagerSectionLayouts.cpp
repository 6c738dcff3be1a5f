/*
 * Converts the section layouts of a format, one QVariantMap per layout, to `Layout` elements
 * inside `SectionLayouts` and back. Writing omits many values that are off, zero or empty, so the
 * reading side has to restore the same meaning from their absence. Reading first runs the table of
 * layout options through a Reader and then replaces the name, heading level, section texts and
 * separators, which need their own rules. Reading a whole list also sets
 * m_sectionLayoutsNeedEbookUpdate, so that method changes the manager and is not const.
 */
#include "PLMCompileFormatDataManager.h"

#include "app/compileformats/PLMCompileFormatElementCoding.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "framework/foundation/JXXMLElementAdditions.h"
#include "framework/foundation/JXXMLStructuredValues.h"
#include "framework/foundation/JXXMLValues.h"
#include "platform/foundation/Localized.h"
#include "platform/text/AttributedString.h"

using platform::AttributedString;
using platform::XMLElement;
using Writer = PLMCompileFormatElementWriter;
using Reader = PLMCompileFormatElementReader;

namespace compileformatsectionlayouts {

// The eight text-attribute keys of a layout, in the order of their `Formatting` children.
const QStringList& formattingKeys()
{
    static const QStringList keys {PLMTitleAttributes, PLMTitlePrefixAttributes, PLMTitleSuffixAttributes,
        PLMMetaDataAttributes, PLMSynopsisAttributes, PLMNotesAttributes, PLMTextAttributes, PLMSubtitlesAttributes};
    return keys;
}

// The title's prefix or suffix inside `Titles`: written when it has text, a letter case or stands outside
// the MultiMarkdown heading marks.
void writeTitleAffix(Writer& writer, const QString& textKey, const QString& caseKey, const QString& insideKey)
{
    // A missing key reads as false here, so it counts as outside and the affix is written even
    // without text or case.
    const bool inside = writer.boolValue(insideKey);
    if (writer.stringValue(textKey).isEmpty() && writer.integerValue(caseKey) == 0 && inside)
        return;
    writer.write(textKey);
    writer.writeIf(caseKey, writer.integerValue(caseKey) != 0);
    // The opposite of writeIfTrue: the flag is stated when it is false, so its absence has to read
    // back as true.
    writer.writeIf(insideKey, !inside);
}

// The rich text before or after the section, with its placement flag; an empty element when the flag is set
// and the text has no value.
void writeSectionText(Writer& writer, const QVariantMap& layout, const QString& textKey, const QString& flagKey)
{
    // Fetched from the layout itself, because the validity of the variant matters below and the
    // writer's accessors return converted values.
    const QVariant text = layout.value(textKey);
    const bool flag = writer.boolValue(flagKey);
    if (!flag && text.value<AttributedString>().isEmpty())
        return;
    // With the flag on and no text, container() makes the empty element at the text's place. With
    // the flag on and a valid but empty text, write() still runs. With the flag off, this point is
    // reached with a non-empty text.
    if (text.isValid())
        writer.write(textKey);
    else
        writer.container(PLMCompileFormatOptionTable::option(textKey).place);
    writer.writeIf(flagKey, flag);
}

// The rich text of a layout's `Prefix` or `Suffix`: plain text that is not RTF reads as itself, unformatted.
AttributedString sectionTextFromElement(const XMLElement& element)
{
    if (element.isNull())
        return {};
    const QString text = element.stringValue();
    if (text.isEmpty())
        return {};
    // Decoding is tried first, and the raw text serves as the fallback. A text such as `* * *`
    // that decodes to nothing is kept as typed.
    const AttributedString decoded = JXAttributedStringFromXMLElement(element);
    if (!decoded.isEmpty())
        return decoded;
    // RTF that decodes to nothing yields empty text, since its control codes would otherwise show
    // up as words in the compiled document. Lowering the case lets `{\RTF1` match too.
    if (text.toLower().startsWith(QLatin1String("{\\rtf")))
        return {};
    return AttributedString(text);
}

} // namespace compileformatsectionlayouts

XMLElement PLMCompileFormatDataManager::sectionLayoutXMLElement(const QVariantMap& layout) const
{
    using namespace compileformatsectionlayouts;
    // No section name is given, so the places of the layout keys start at the `Layout` element
    // itself.
    Writer writer(layout, QStringLiteral("Layout"));
    writer.writeIfNotEmpty(PLMSectionLayoutName);
    writer.write(PLMSectionLayoutIdentifier);
    for (const QString& key :
        {PLMIncludeTitles, PLMIncludeMetaData, PLMIncludeSynopses, PLMIncludeNotes, PLMIncludeText})
        writer.writeIfTrue(key);
    writer.writeIfTrue(PLMIncludeInRTFBookmarks);
    writer.writeIf(PLMPagePadding, writer.integerValue(PLMPagePadding) > 0);
    if (!writer.stringValue(PLMBlankLineSeparatorString).isEmpty()
        || writer.boolValue(PLMBlankLineSeparatorSkipsBlankLinesWithStyles)) {
        writer.write(PLMBlankLineSeparatorString);
        writer.write(PLMBlankLineSeparatorSkipsBlankLinesWithStyles);
    }
    const bool smallCaps = writer.boolValue(PLMMainTextUppercaseFirstWordsUseSmallCaps);
    const bool ignoresPageBreaks = writer.boolValue(PLMUppercaseFirstWordsIgnoresPageBreaks);
    // One of the three being set is enough to write the word count. With a count of 0 and small
    // caps on, the file states the 0 and the small caps flag, and the page break flag is left out.
    if (writer.integerValue(PLMMainTextWordsToUppercaseInNewSections) > 0 || smallCaps || ignoresPageBreaks) {
        writer.write(PLMMainTextWordsToUppercaseInNewSections);
        writer.writeIf(PLMMainTextUppercaseFirstWordsUseSmallCaps, smallCaps);
        writer.writeIf(PLMUppercaseFirstWordsIgnoresPageBreaks, ignoresPageBreaks);
    }
    writer.writeIfTrue(PLMSectionLayoutAddFirstLetterCSSStyle);

    writer.writeIf(PLMTitleCase, writer.integerValue(PLMTitleCase) != 0);
    writer.writeIfTrue(PLMPlaceTitleAsRunInHead);
    // Level 0 is a real value and is written; a negative level is left out, and the reader turns
    // that absence back into -1. A layout without the key reads as 0 here and so gets a 0 in the
    // file.
    writer.writeIf(PLMMMDNumberOfHashes, writer.integerValue(PLMMMDNumberOfHashes) >= 0);
    writeTitleAffix(writer, PLMTitlePrefixString, PLMTitlePrefixCase, PLMMMDPlacesTitlePrefixInsideHashes);
    writeTitleAffix(writer, PLMTitleSuffixString, PLMTitleSuffixCase, PLMMMDPlacesTitleSuffixInsideHashes);

    const std::pair<QString, QString> rectoVerso[] = {{PLMSectionUsesRectoVersoControl, PLMSectionRectoVersoSetting},
        {PLMNextSectionUsesRectoVersoControl, PLMNextSectionRectoVersoSetting}};
    for (const auto& [control, setting] : rectoVerso) {
        // The setting is kept even while its control is off: control false with setting 2 writes
        // both, control false with setting 0 writes neither.
        if (writer.boolValue(control) || writer.integerValue(setting) > 0) {
            writer.write(control);
            writer.write(setting);
        }
    }
    writer.writeIfNotEmpty(PLMSectionLayoutCSSClassName);
    writer.writeIfTrue(PLMSectionLayoutHideInEBooks);
    writer.writeIfTrue(PLMSectionLayoutHideEntryInEBookToC);
    writeSectionText(writer, layout, PLMSectionLayoutPrefixText, PLMSectionLayoutPlacePrefixAfterTitle);
    writeSectionText(writer, layout, PLMSectionLayoutSuffixText, PLMSectionLayoutPlaceSuffixAfterSubdocuments);

    writer.write(PLMSectionLayoutOverridesTextAndNotesFormatting);
    writer.write(PLMSectionLayoutEbookTextAndNotesUseBaseFormatting);
    writer.writeIf(
        PLMSectionLayoutHeadIndentsOverrideType, writer.integerValue(PLMSectionLayoutHeadIndentsOverrideType) != 0);
    // write() skips text attributes that are empty, so `Formatting` can end up with fewer children
    // than there are keys.
    for (const QString& key : formattingKeys())
        writer.write(key);
    writer.write(PLMSectionLayoutOverridePreserveUncommonAlignment);
    writer.write(PLMSectionLayoutOverridePreserveTabsAndIndents);

    XMLElement element = writer.element();
    // Separators have their own coding method instead of going through the writer, and they follow
    // the children written above. They are added without a condition.
    element.addChild(sectionSeparatorsXMLElementWithOptions(layout));
    return element;
}

XMLElement PLMCompileFormatDataManager::sectionLayoutsXMLElement() const
{
    const QVariantList layouts = m_options.value(PLMCompileFormatSectionLayouts).toList();
    // No layouts gives a null element. If there are layouts but none has an identifier, the result
    // is an empty `SectionLayouts` element instead.
    if (layouts.isEmpty())
        return {};
    XMLElement element = XMLElement::create(QStringLiteral("SectionLayouts"));
    for (const QVariant& value : layouts) {
        const QVariantMap layout = value.toMap();
        // A layout without an identifier is dropped here, matching the reader, which skips
        // children whose `ID` is missing or empty.
        if (!layout.value(PLMSectionLayoutIdentifier).toString().isEmpty())
            element.addChild(sectionLayoutXMLElement(layout));
    }
    return element;
}

QVariantMap PLMCompileFormatDataManager::sectionLayoutFromXMLElement(const XMLElement& element) const
{
    using namespace compileformatsectionlayouts;
    QVariantMap layout;
    Reader reader(element, layout);
    // Reads the whole table first; the steps below rely on this, as they overwrite some of the
    // values it stored. The reader holds a reference to layout, so both fill the same map.
    for (const PLMCompileFormatOption& option : PLMCompileFormatOptionTable::sectionLayoutOptions())
        reader.read(option.key);
    // This tests for a missing place, so a name that is present but empty stays empty. Since empty
    // names are not written, an unnamed layout takes the localized title after one save and load.
    if (!reader.text(PLMSectionLayoutName))
        layout.insert(PLMSectionLayoutName, platform::localized("Untitled Layout"));
    // Older files name the heading level `MMDHasCount`; any negative level means none (-1).
    std::optional<QString> hashes = reader.text(PLMMMDNumberOfHashes);
    // The older name is consulted when the current place is missing, so the current one wins if a
    // file has both.
    if (!hashes) {
        const XMLElement titles = reader.elementAt(QStringLiteral("Titles"));
        const XMLElement legacy
            = JXXMLElementAdditions::firstChildElementWithName(titles, QStringLiteral("MMDHasCount"));
        if (!legacy.isNull())
            hashes = legacy.stringValue();
    }
    const qint64 level = hashes ? JXIntegerFromXMLStringValue(*hashes) : -1;
    // Replaces what reader.read stored for this key: `2` stays 2, `-3` becomes -1, and so does a
    // file with neither name.
    layout.insert(PLMMMDNumberOfHashes, level < 0 ? qint64(-1) : level);
    // Replaces the texts decoded in the loop above, where plain text would not get the fallback of
    // sectionTextFromElement. Both keys are inserted even when the text is empty.
    for (const QString& key : {PLMSectionLayoutPrefixText, PLMSectionLayoutSuffixText})
        layout.insert(key,
            QVariant::fromValue(
                sectionTextFromElement(reader.elementAt(PLMCompileFormatOptionTable::option(key).place))));
    readSectionSeparatorOptionsFromXMLElement_intoOptions(reader.elementAt(QStringLiteral("Separators")), layout);
    return layout;
}

QVariantList PLMCompileFormatDataManager::sectionLayoutsFromXMLElement(const XMLElement& element)
{
    QVariantList layouts;
    bool anyStatesBaseFormatting = false;
    if (!element.isNull()) {
        for (const XMLElement& child : element.childElements()) {
            // A child skipped here also has no say in the base formatting check below.
            if (child.attributeForName(QStringLiteral("ID")).stringValue().isEmpty())
                continue;
            layouts.append(sectionLayoutFromXMLElement(child));
            const XMLElement formatting
                = JXXMLElementAdditions::firstChildElementWithName(child, QStringLiteral("Formatting"));
            // The attribute's presence counts, not its value, so a file that states false still
            // counts as stating it.
            if (!formatting.attributeForName(QStringLiteral("EbooksUseBaseFormatting")).isNull())
                anyStatesBaseFormatting = true;
        }
    }
    // Set anew on each call: true when at least one layout was read and none states the attribute.
    // Of three layouts, a single one stating it makes this false, and an empty or null element
    // also gives false.
    m_sectionLayoutsNeedEbookUpdate = !layouts.isEmpty() && !anyStatesBaseFormatting;
    return layouts;
}
