/*
 * Builds section layouts, each a QVariantMap saying what a section includes, how its title looks
 * and which separators surround it. The blank layout sets the common keys from the editor font and
 * fixed values; the default list then makes eight named layouts by changing a few keys of a blank
 * one, or of the first layout in one case. A key missing from the blank layout is therefore
 * missing from the defaults too, unless it is added there. Nothing is cached, so each call picks
 * up the current editor font and localised names.
 */
#include "PLMCompileDefaults.h"

#include "app/compile/PLMEditorTextAttributesPreference.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "framework/foundation/JXFontAdditions.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/Localized.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/AttributedString.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

using platform::Attributes;
using platform::ParagraphStyle;

namespace plmcompiledefaultssectionlayouts {

// With keepWithNext at 0 the attribute is left out altogether rather than stored as 0, so plain
// text attributes hold just a font and a paragraph style.
Attributes fontAndParagraph(const QFont& font, const ParagraphStyle& style, qint64 keepWithNext = 0)
{
    Attributes attributes;
    attributes.insert(platform::FontAttributeName, font);
    attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(style));
    if (keepWithNext)
        attributes.insert(JXKeepWithNextAttributeName, keepWithNext);
    return attributes;
}

// The order of the two spacing arguments is before, then after; both are doubles, so swapping them
// would compile unnoticed.
ParagraphStyle titleParagraph(platform::TextAlignment alignment, double before, double after, qsizetype level)
{
    ParagraphStyle style;
    style.setAlignment(alignment);
    style.setParagraphSpacingBefore(before);
    style.setParagraphSpacing(after);
    style.setHeaderLevel(level);
    return style;
}

// "Helvetica" at the size (the user font at that size when Helvetica is missing), centred, 36 points before
// and after, heading level 1.
Attributes centredTitle(double size)
{
    return fontAndParagraph(JXFontAdditions::nonNilFontWithName_size(QStringLiteral("Helvetica"), size),
        titleParagraph(platform::TextAlignment::Center, 36, 36, 1));
}

// "Helvetica" at 20 points made bold, 24 points before and 12 after, heading level 2, kept with the next
// paragraph.
Attributes heading()
{
    const QFont font = platform::FontManager::convertFontToHaveTrait(
        JXFontAdditions::nonNilFontWithName_size(QStringLiteral("Helvetica"), 20), platform::BoldFontMask);
    // Alignment is not set, so a heading keeps the default of ParagraphStyle, whereas the centred
    // titles set theirs.
    ParagraphStyle style;
    style.setParagraphSpacingBefore(24);
    style.setParagraphSpacing(12);
    style.setHeaderLevel(2);
    return fontAndParagraph(font, style, 1);
}

// Title, prefix and suffix take one style so that a title line such as a number followed by a name
// looks uniform. Subtitles are not touched and keep the italic editor font of the blank layout.
void setTitleStyle(QVariantMap& layout, const Attributes& style)
{
    const QVariant value = QVariant::fromValue(style);
    layout.insert(PLMTitleAttributes, value);
    layout.insert(PLMTitlePrefixAttributes, value);
    layout.insert(PLMTitleSuffixAttributes, value);
}

// Replaces the values of the blank layout, including its true for the default settings flag. The
// separate override for the separator after a section is left as it was.
void setSeparators(QVariantMap& layout, qint64 before, qint64 between, bool useDefault)
{
    layout.insert(PLMSeparatorBeforeSectionType, before);
    layout.insert(PLMSeparatorBetweenSectionsType, between);
    layout.insert(PLMSeparatorUseDefaultSettings, useDefault);
}

// The name is translated, while the identifier is stored as given and so is the same in every
// language. Identifiers must differ between layouts, because the engine maps layouts by identifier
// and a later duplicate replaces an earlier one.
QVariantMap namedLayout(const char* name, const char* identifier)
{
    QVariantMap layout = PLMCompileDefaults::blankSectionLayout();
    layout.insert(PLMSectionLayoutName, platform::localized(name));
    layout.insert(PLMSectionLayoutIdentifier, QString::fromLatin1(identifier));
    return layout;
}

} // namespace plmcompiledefaultssectionlayouts

// Takes the font from the editor's text attributes preference and falls back to the user font when
// there is no preference, no font in it, or a value of another type.
QFont PLMCompileDefaults::editorFont()
{
    const std::optional<Attributes> attributes = PLMEditorTextAttributesPreference::attributes();
    if (attributes) {
        const QVariant font = attributes->value(platform::FontAttributeName);
        // The exact type is checked first because value<QFont>() on a missing or unrelated value
        // would quietly give a default QFont instead of reaching the fallback.
        if (font.metaType() == QMetaType::fromType<QFont>())
            return font.value<QFont>();
    }
    return platform::FontManager::userFont();
}

// The base for the named layouts, with titles and text both switched off. The key groups do not
// overlap, so their order is free.
QVariantMap PLMCompileDefaults::blankSectionLayout()
{
    using namespace plmcompiledefaultssectionlayouts;
    // Read once, so that the plain and italic attributes below come from the same font.
    const QFont font = editorFont();
    const QVariant plain = QVariant::fromValue(fontAndParagraph(font, ParagraphStyle()));
    const QVariant italic = QVariant::fromValue(fontAndParagraph(
        platform::FontManager::convertFontToHaveTrait(font, platform::ItalicFontMask), ParagraphStyle()));
    QVariantMap layout;
    for (const QString& key : {PLMIncludeTitles, PLMIncludeMetaData, PLMIncludeSynopses, PLMIncludeNotes,
             PLMIncludeText, PLMPlaceTitleAsRunInHead, PLMMainTextUppercaseFirstWordsUseSmallCaps,
             PLMUppercaseFirstWordsIgnoresPageBreaks, PLMSectionLayoutAddFirstLetterCSSStyle,
             PLMSectionUsesRectoVersoControl, PLMNextSectionUsesRectoVersoControl,
             PLMSectionLayoutOverridesTextAndNotesFormatting, PLMSectionLayoutOverridePreserveTabsAndIndents,
             PLMSectionLayoutHideInEBooks, PLMSectionLayoutHideEntryInEBookToC,
             PLMSectionLayoutPlaceSuffixAfterSubdocuments, PLMSectionLayoutPlacePrefixAfterTitle,
             PLMSeparatorOverrideAfter})
        layout.insert(key, false);
    for (const QString& key :
        {PLMIncludeInRTFBookmarks, PLMBlankLineSeparatorSkipsBlankLinesWithStyles, PLMMMDPlacesTitlePrefixInsideHashes,
            PLMMMDPlacesTitleSuffixInsideHashes, PLMSectionLayoutEbookTextAndNotesUseBaseFormatting,
            PLMSectionLayoutOverridePreserveUncommonAlignment, PLMSeparatorUseDefaultSettings})
        layout.insert(key, true);
    // Stored as qint64 like the other numbers in the layout; a plain 0 would make the variant an
    // int.
    for (const QString& key :
        {PLMPagePadding, PLMTitleCase, PLMTitlePrefixCase, PLMTitleSuffixCase, PLMMainTextWordsToUppercaseInNewSections,
            PLMSectionRectoVersoSetting, PLMNextSectionRectoVersoSetting, PLMSectionLayoutHeadIndentsOverrideType})
        layout.insert(key, qint64(0));
    layout.insert(PLMMMDNumberOfHashes, qint64(-1));
    for (const QString& key : {PLMBlankLineSeparatorString, PLMTitlePrefixString, PLMTitleSuffixString,
             PLMSectionLayoutCSSClassName, PLMSeparatorBeforeSectionCustomString,
             PLMSeparatorBetweenSectionsCustomString, PLMSeparatorAfterOverideCustomString})
        layout.insert(key, QString(""));
    for (const QString& key : {PLMTitleAttributes, PLMTitlePrefixAttributes, PLMTitleSuffixAttributes,
             PLMMetaDataAttributes, PLMSynopsisAttributes, PLMNotesAttributes, PLMTextAttributes})
        layout.insert(key, plain);
    // The one text element that differs from the plain editor font.
    layout.insert(PLMSubtitlesAttributes, italic);
    layout.insert(PLMSectionLayoutPrefixText, QVariant::fromValue(platform::AttributedString()));
    layout.insert(PLMSectionLayoutSuffixText, QVariant::fromValue(platform::AttributedString()));
    for (const QString& key :
        {PLMSeparatorBeforeSectionType, PLMSeparatorBetweenSectionsType, PLMSeparatorAfterOverrideSectionType})
        layout.insert(key, qint64(1));
    return layout;
}

// Works through a table, one row per layout, in the order of the returned list. The flag has two
// effects: a new format may use the default separators where the row allows it, and it keeps the
// base e-book formatting that the blank layout turns on.
QVariantList PLMCompileDefaults::defaultSectionLayoutsForNewFormat(bool newFormat)
{
    using namespace plmcompiledefaultssectionlayouts;
    // These styles must be made before the table and outlive the loop, since the rows hold
    // pointers to them.
    const Attributes largeTitle = centredTitle(48);
    const Attributes pageTitle = centredTitle(28);
    const Attributes headingTitle = heading();
    // Layout 2 is a copy of the complete layout 1 that also includes the text; the others start blank.
    const struct {
        const char* name;
        const char* identifier;
        bool titles;
        bool text;
        // Null means leave the title attributes alone: the plain editor font for a layout that
        // started blank, but the large title for the second row, which copies it from the first.
        const Attributes* titleStyle;
        qint64 before;
        qint64 between;
        // Combined with newFormat by a logical and, so it has no effect for the built-in format.
        bool defaultSeparatorsInNewFormat;
    } specifications[] = {
        {"Chapter Number", "CHAPTER-NUMBER", false, false, &largeTitle, 3, 3, true},
        {"Chapter Number and Text", "CHAPTER-NUMBER-AND-TEXT", false, true, nullptr, 3, 3, false},
        {"New Page Heading", "NEW-PAGE-HEADER", true, false, &pageTitle, 3, 3, true},
        {"New Page Heading and Text", "NEW-PAGE-HEADER-WITH-TEXT", true, true, &pageTitle, 3, 3, true},
        {"Heading", "HEADER", true, false, &headingTitle, 1, 1, true},
        {"Text Section with Heading", "TEXT-WITH-HEADER", true, true, &headingTitle, 1, 1, true},
        {"Text Section", "TEXT-SECTION", false, true, nullptr, 1, 2, true},
        {"New Page", "NEW-PAGE", false, true, nullptr, 3, 3, false},
    };
    QVariantList layouts;
    for (const auto& specification : specifications) {
        QVariantMap layout;
        // True only for the second row, when one layout is finished. The row order matters: a row
        // put in before "Chapter Number and Text" would become the copy in its place.
        if (layouts.size() == 1) {
            // toMap gives a separate map, so the changes that follow do not reach the first
            // layout. The copy brings along the "<$n>" title prefix and the large title style.
            layout = layouts.first().toMap();
            layout.insert(PLMSectionLayoutName, platform::localized(specification.name));
            layout.insert(PLMSectionLayoutIdentifier, QString::fromLatin1(specification.identifier));
        } else {
            layout = namedLayout(specification.name, specification.identifier);
        }
        // Only the first row gets the number tag here; the second already has it through the copy.
        if (layouts.isEmpty())
            layout.insert(PLMTitlePrefixString, QStringLiteral("<$n>"));
        // Both flags are written for every row, so the copied layout does not keep the first row's
        // false for text.
        layout.insert(PLMIncludeTitles, specification.titles);
        layout.insert(PLMIncludeText, specification.text);
        if (specification.titleStyle)
            setTitleStyle(layout, *specification.titleStyle);
        // For example, "Chapter Number" gets true in a new format and "Chapter Number and Text"
        // gets false; in the built-in format all eight get false.
        setSeparators(layout, specification.before, specification.between,
            newFormat && specification.defaultSeparatorsInNewFormat);
        // The built-in Default format gives every layout its own e-book text formatting.
        if (!newFormat)
            layout.insert(PLMSectionLayoutEbookTextAndNotesUseBaseFormatting, false);
        // Appended only once complete, because the second row copies whatever the first holds at
        // this point.
        layouts.append(layout);
    }
    return layouts;
}
