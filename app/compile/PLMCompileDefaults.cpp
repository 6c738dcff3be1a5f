/*
 * Builds the complete option map of the Default format and derives the smaller sets from it.
 * defaultOptions fills one QVariantMap group by group, mostly through setters that put one value
 * under several keys. A later insert for a key replaces the earlier one, so order matters where a
 * general value is set first and exceptions follow. The empty option set starts from the same map
 * and blanks chosen entries, so an option added to defaultOptions reaches both. The type inside
 * each QVariant is part of the default: flags are bool, whole numbers qint64, fractional measures
 * double.
 */
#include "PLMCompileDefaults.h"

#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMCompileFormatOptionTable.h"
#include "framework/conversion/JXCSSHelper.h"
#include "framework/foundation/JXFontAdditions.h"
#include "platform/foundation/Localized.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/Attributes.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

#include <QColor>
#include <initializer_list>

namespace plmcompiledefaults {

// Changes the caller's map in place. A key that is already there gets the new value, so a later
// call overrides an earlier one.
void setFlags(QVariantMap& options, bool value, std::initializer_list<QString> keys)
{
    for (const QString& key : keys)
        options.insert(key, value);
}

// The parameter type matters: a literal 0 or 1 at the call becomes a qint64, like the entries
// written with qint64(...) elsewhere. Inserting the bare literal would store an int variant
// instead.
void setIntegers(QVariantMap& options, qint64 value, std::initializer_list<QString> keys)
{
    for (const QString& key : keys)
        options.insert(key, value);
}

// An empty text still makes an entry: the key exists and holds a QString that is empty but not
// null. That differs from a removed key, for which value() gives an invalid variant.
void setTexts(QVariantMap& options, const QString& value, std::initializer_list<QString> keys)
{
    for (const QString& key : keys)
        options.insert(key, value);
}

// A default separator record: its identifier, the before and between types, after-override off (Single).
QVariantMap separatorRecord(const QString& identifier, qint64 type)
{
    QVariantMap record;
    record.insert(PLMSectionLayoutIdentifier, identifier);
    record.insert(PLMSeparatorUseDefaultSettings, false);
    // The single type argument fills both the before and the between field, so a call with 3
    // yields a record with 3 in both places.
    record.insert(PLMSeparatorBeforeSectionType, type);
    record.insert(PLMSeparatorBeforeSectionCustomString, QString(""));
    record.insert(PLMSeparatorBetweenSectionsType, type);
    record.insert(PLMSeparatorBetweenSectionsCustomString, QString(""));
    record.insert(PLMSeparatorOverrideAfter, false);
    // The after type is fixed at 1 whatever type is passed in, and it is stored even though the
    // override flag above is false.
    record.insert(PLMSeparatorAfterOverrideSectionType, qint64(1));
    record.insert(PLMSeparatorAfterOverideCustomString, QString(""));
    return record;
}

// Replaces both records whole, so anything set earlier under these two keys is lost. Folders get
// type 3 and texts type 2.
void setDefaultSeparatorRecords(QVariantMap& options)
{
    options.insert(PLMCompileFormatFolderDefaultSeparatorSettings, separatorRecord("DEFAULT_FOLDER_SEPARATOR", 3));
    options.insert(PLMCompileFormatTextDefaultSeparatorSettings, separatorRecord("DEFAULT_TEXT_SEPARATOR", 2));
}

// The thirty header and footer strings.
QStringList headerAndFooterKeys()
{
    // Each name is put together from kind, position and part: "FirstPage", "Left" and "Footer"
    // give PLMCompileFormatFirstPageLeftFooterString, and the empty kind gives
    // PLMCompileFormatLeftFooterString. Five kinds, two parts and three positions make the thirty.
    // The words have to spell the option keys exactly, because a misspelt name would add a stray
    // entry and leave the real option unset.
    QStringList keys;
    for (const char* kind : {"", "FirstPage", "Alternate", "NewPage", "BackMatter"}) {
        for (const char* part : {"Header", "Footer"}) {
            for (const char* position : {"Left", "Center", "Right"})
                keys << QStringLiteral("PLMCompileFormat%1%2%3String")
                            .arg(QLatin1String(kind), QLatin1String(position), QLatin1String(part));
        }
    }
    return keys;
}

// The e-book stylesheet of script formatting: the built-in screenplay rules the e-book generator uses too.
QString defaultScriptCSSString()
{
    // When the helper has no stylesheet to give, the result is an empty text, so the option still
    // holds a QString.
    return JXCSSHelper::scriptwritingCSSString().value_or(QString());
}

QFont fontOrUserFont(const char* name, double size)
{
    // The name is read as Latin-1, which suits plain literals such as "Helvetica"; a name with
    // characters outside that set would arrive garbled.
    return JXFontAdditions::nonNilFontWithName_size(QString::fromLatin1(name), size);
}

// The default options; the section layouts (the costly part) only when asked for.
QVariantMap defaultOptions(bool newFormat, bool withSectionLayouts)
{
    using platform::localized;
    // Both fonts are looked up once and shared by the entries below. The editor font serves the
    // separators and, resized, the footnotes; the user font serves the grouped endnote titles and
    // the e-book base attributes, and stands in when Courier is missing.
    const QFont editor = PLMCompileDefaults::editorFont();
    const QFont user = platform::FontManager::userFont();
    QVariantMap o;

    // The name follows the language of the run while the identifier below is a fixed literal, so
    // only the identifier is fit for recognising this format.
    o.insert(PLMCompileFormatName, localized("Default"));
    o.insert(PLMCompileFormatIdentifier, QStringLiteral("DEFAULT"));
    o.insert(PLMCompileFormatSupportedFileTypes, QVariantList());
    // Just one branch of the conditional is evaluated, so without layouts none are built and the
    // key holds an empty list. newFormat is used nowhere else in this function, hence it makes no
    // difference when withSectionLayouts is false.
    o.insert(PLMCompileFormatSectionLayouts,
        withSectionLayouts ? PLMCompileDefaults::defaultSectionLayoutsForNewFormat(newFormat) : QVariantList());
    o.insert(PLMCompileFormatStyles, QVariantList());
    o.insert(PLMCompileFormatReplacements, QVariantList());

    // FormattingOptions.
    setFlags(o, true, {PLMCompileFormatNotesBeforeText, PLMCompileFormatIncludesSubtitles});
    setFlags(o, false,
        {PLMCompileFormatIncludesPlaceholderTitles, PLMCompileFormatOmitTitlePrefixAndSuffixForPlaceholderTitles});

    // SeparatorSettings.
    setDefaultSeparatorRecords(o);
    setFlags(o, false, {PLMCompileFormatCustomSeparatorsRespectIndents, PLMCompileFormatOverrideSeparatorsFont});
    // Stored although PLMCompileFormatOverrideSeparatorsFont is off, so that switching the flag on
    // finds a font in place.
    o.insert(PLMCompileFormatSeparatorsFont, editor);

    // TitleLinks.
    setFlags(o, true,
        {PLMCompileFormatUpdatePlumenerLinksWithPrefixAndSuffix,
            PLMCompileFormatOverrideInlinePrefixSeparatorForNewlinesOnly});
    setFlags(o, false,
        {PLMCompileFormatOnlyUseTitlePrefixInUpdatedLinks, PLMCompileFormatInlineLinksExcludeTitleSuffix,
            PLMCompileFormatOverridePrefixSeparatorInInlineLinks});
    // The spaces on both sides belong to the separator and must be kept when the text is changed.
    o.insert(PLMCompileFormatInlinePrefixSeparator, QStringLiteral(" - "));
    setTexts(o, "", {PLMCompileFormatInlineLinksSuffixOpeningMarker, PLMCompileFormatInlineLinksSuffixClosingMarker});

    // Layout.
    setFlags(o, false,
        {PLMCompileFormatUseHyphenation, PLMCompileFormatAvoidWidowsAndOrphans,
            PLMCompileFormatInsertDocumentSuffixBeforeBackMatter,
            PLMCompileFormatUseAlternativeBlankLineSeparatorBetweenPages,
            PLMCompileFormatTreatPreserveFormattingAsDualDialogue,
            PLMCompileFormatScreenplayFixScriptElementsAcrossPages,
            PLMCompileFormatScreenplayCharacterAndDialogueOnSameLine,
            PLMCompileFormatScreenplayAvoidSplittingSentencesAcrossPages});
    setTexts(o, "", {PLMCompileFormatDocumentPrefixString, PLMCompileFormatDocumentSuffixString});
    o.insert(PLMCompileFormatAlternativeBlankLineSeparator, QStringLiteral("* * *"));
    o.insert(PLMCompileFormatScreenplayMoreText, localized("(MORE)"));
    o.insert(PLMCompileFormatScreenplayContdText, localized("(CONT'D)"));
    o.insert(PLMCompileFormatScreenplayCharacterElementName, localized("Character"));
    o.insert(PLMCompileFormatScreenplayDialogueElementName, localized("Dialogue"));
    o.insert(PLMCompileFormatScreenplayParentheticalElementName, localized("Parenthetical"));

    // Transformations.
    setFlags(o, true, {PLMCompileFormatUnderlineHTMLAndPrintedLinks});
    setFlags(o, false,
        {PLMCompileFormatRemoveSmartPunctuation, PLMCompileFormatConvertSpacingToPlainText,
            PLMCompileFormatConvertItalicsToUnderline, PLMCompileFormatConvertUnderlineToItalics,
            PLMCompileFormatSuperscriptOrdinalsInPlainTextAreas, PLMCompileFormatAddIndentPerOutlineLevel});
    o.insert(PLMCompileFormatPlainTextConversionType, qint64(1));
    // Written as 18.0 so that the variant holds a double; a plain 18 would store an int.
    o.insert(PLMCompileFormatOutlineIndentWidth, 18.0);

    // Statistics.
    setFlags(o, true,
        {PLMCompileFormatStatisticsExcludeFrontMatter, PLMCompileFormatStatisticsExcludeBackMatter,
            PLMCompileFormatStatisticsCountAllText, PLMCompileFormatStatisticsCountMainText,
            PLMCompileFormatIncludeFootnotesInStatistics});
    setFlags(o, false,
        {PLMCompileFormatStatisticsCountNotesText, PLMCompileFormatStatisticsCountSynopsesText,
            PLMCompileFormatStatisticsCharacterCountExcludesWhitespace,
            PLMCompileFormatIncludeAnnotationsInStatistics});

    // Tables.
    setFlags(o, false,
        {PLMCompileFormatStitchTablesTogether, PLMCompileFormatRestrictWidthOfStitchedTables,
            PLMCompileFormatInsertBlankRowBetweenStitchedTables, PLMCompileFormatConvertTablesToImages});
    // A double, unlike the HTML widths further down, which hold the same 600 as a qint64.
    o.insert(PLMCompileFormatTableImagesMaxWidth, 600.0);

    // FootnotesAndComments.
    setFlags(o, true,
        {PLMCompileFormatIndentFootnotesToMatchText, PLMCompileFormatFootnotesUseSingleLineSpacing,
            PLMCompileFormatEndnotesHaveSeparator, PLMCompileFormatFootnotesAvoidWidowsAndOrphans,
            PLMCompileFormatAllowFootnotesToSplitAcrossPages, PLMCompileFormatKeepFootnotesAtBottomOfPage});
    setFlags(o, false,
        {PLMCompileFormatOverrideFootnotesFont, PLMCompileFormatEndnotesUseSingleLineSpacing,
            PLMCompileFormatReduceEbookFootnoteMarkerFontSize, PLMCompileFormatUsePeriodSpaceFootnoteMarkerStyle,
            PLMCompileFormatFootnotesRestartAfterPageBreaks, PLMCompileFormatGroupEndnotesByChapter,
            PLMCompileFormatGroupedEndnotesCenterTitles, PLMCompileFormatCenterSingleLineFootnotes,
            PLMCompileFormatPlainTextUseInlineFootnotes, PLMCompileFormatConvertMMDAnnotationsToHTMLStyledText,
            PLMCompileFormatUsesCommentFormatString});
    // Zero is a stored choice here, not a missing one: each of these keys exists and holds a
    // qint64.
    setIntegers(o, 0,
        {PLMCompileFormatFootnoteSeparatorStyle, PLMCompileFormatFootnotesStyle, PLMCompileFormatEndnotesStyle,
            PLMCompileFormatRTFFootnotesRestartOption, PLMCompileFormatEndnotesPlacementType,
            PLMCompileFormatAnnotationsRTFConversionType});
    // Keeps the editor font but fixes its size, so an editor font of size 14 still gives footnotes
    // of size 10. As with the separators, the font is stored while its override flag is off.
    o.insert(PLMCompileFormatFootnotesFont, platform::FontManager::convertFontToSize(editor, 10));
    o.insert(PLMCompileFormatGroupedEndnotesTitleFont, user);
    setTexts(o, "[", {PLMCompileFormatFootnoteOpeningMarker, PLMCompileFormatInlineAnnotationOpeningMarker});
    setTexts(o, "]", {PLMCompileFormatFootnoteClosingMarker, PLMCompileFormatInlineAnnotationClosingMarker});
    setTexts(o, "", {PLMCompileFormatFootnoteParagraphPrefix, PLMCompileFormatFootnoteParagraphSuffix});
    // A template with the placeholders <$lnk> and <$cmt> rather than a visible text, so it is not
    // passed through localized.
    o.insert(PLMCompileFormatCommentFormatString, QStringLiteral("[<$lnk>]{<$cmt>}"));

    // PageSettings.
    setFlags(o, true,
        {PLMCompileFormatUseProjectPageSetup, PLMCompileFormatUsesDefaultPaperSize,
            PLMCompileFormatPageHeaderAndFooterRespectPrintableArea, PLMCompileFormatDifferentFirstPageHeaderAndFooter,
            PLMCompileFormatCountFirstScriptPage});
    setFlags(o, false,
        {PLMCompileFormatDifferentAlternatePageHeaderAndFooter, PLMCompileFormatDifferentNewPageHeaderAndFooter,
            PLMCompileFormatDifferentBackMatterHeaderAndFooter, PLMCompileFormatCountFirstPages,
            PLMCompileFormatNoHeaderOrFooterOnSinglePages, PLMCompileFormatNoHeaderOrFooterOnBlankPages,
            PLMCompileFormatUsesVerticalHeadersAndFooters, PLMCompileFormatDrawsHeaderDividers,
            PLMCompileFormatDrawsFooterDividers});
    o.insert(PLMCompileFormatPrintInfo, PLMCompileFormatOptionTable::defaultPrintSettings());
    // The number alone does not give a length: the unit code is kept apart in
    // PLMCompileFormatPageMarginUnits, so a change of unit needs new margin values too.
    for (const QString& key : {PLMCompileFormatPageTopMargin, PLMCompileFormatPageBottomMargin,
             PLMCompileFormatPageLeftMargin, PLMCompileFormatPageRightMargin})
        o.insert(key, 1.0);
    o.insert(PLMCompileFormatPageMarginUnits, qint64(1));
    o.insert(PLMCompileFormatPageHeaderMargin, 0.0);
    o.insert(PLMCompileFormatPageFooterMargin, 0.0);
    o.insert(PLMCompileFormatHeaderFont, fontOrUserFont("Helvetica", 12));
    o.insert(PLMCompileFormatFooterFont, fontOrUserFont("Helvetica", 12));
    // The value is negative, so it has to be read as a signed number; taken as an unsigned 64-bit
    // one, -1 would turn into the largest possible value.
    o.insert(PLMCompileFormatFirstPageForRegularHeaderAndFooter, qint64(-1));
    // Empties all thirty texts first, so that the kinds no later line mentions, such as the first
    // page and the back matter, still have their entries.
    for (const QString& key : headerAndFooterKeys())
        o.insert(key, QString(""));
    // Has to come after the loop, which would otherwise blank these three again. The regular,
    // alternate and new pages end up with "<$p>" in the centre footer, while the first page and
    // the back matter keep empty footers.
    setTexts(o, "<$p>",
        {PLMCompileFormatCenterFooterString, PLMCompileFormatAlternateCenterFooterString,
            PLMCompileFormatNewPageCenterFooterString});

    // PrintPDF.
    setFlags(o, true, {PLMCompileFormatColorPrintedHyperlinks, PLMCompileFormatPDFExportGeneratesOutline});
    setFlags(o, false,
        {PLMCompileFormatOptimizesForPrintOnDemand, PLMCompileFormatPDFUnderlineInternalLinks,
            PLMCompileFormatPDFExportColorInternalLinks, PLMCompileFormatPDFConvertToGenericPDFX1a});
    // An opaque dark green: 0.39 of full green is about 99 on the scale to 255.
    o.insert(PLMCompileFormatPDFInternalLinkColor, QColor::fromRgbF(0, 0.39f, 0, 1));

    // RTF.
    setFlags(o, true, {PLMCompileFormatRTFIncludesStyles, PLMCompileFormatRTFEnsureHyperlinksUseColorAndUnderline});
    setFlags(o, false,
        {PLMCompileFormatRTFIncludeScriptElementsAsStyles, PLMCompileFormatRTFUseColumns,
            PLMCompileFormatRTFFlattenFootnotesAndComments, PLMCompileFormatRTFStripTables,
            PLMCompileFormatRTFUsesCocoaStyleListIndents});
    o.insert(PLMCompileFormatRTFColumnsStartLocation, qint64(0));
    o.insert(PLMCompileFormatRTFNumberOfColumns, qint64(2));
    // A twip is 1/1440 inch, so 360 is a quarter of an inch, or 18 points.
    o.insert(PLMCompileFormatRTFSpaceBetweenColumnsInTwips, qint64(360));

    // ScriptFormats.
    setFlags(o, true, {PLMCompileFormatFDXBreakDialogueAndActionAtSentences, PLMCompileFormatFDXIncludeRevisionColors});
    o.insert(PLMCompileFormatFDXSummaryFont, platform::FontManager::systemFont(12));
    // The lookup can come back empty. The fallback is then the user font as it stands, at its own
    // size and not at 12.
    o.insert(PLMCompileFormatFDXScriptNoteFont,
        platform::FontManager::fontWithName(QStringLiteral("Courier"), 12).value_or(user));

    // HTML.
    o.insert(PLMCompileFormatHTMLUseCenteredBodyTable, true);
    o.insert(PLMCompileFormatHTMLBodyTableWidth, qint64(600));
    o.insert(PLMCompileFormatHTMLFullPageImageWidth, qint64(600));

    // PlainText.
    setFlags(o, false, {PLMCompileFormatPlainTextExportImages, PLMCompileFormatPlainTextMakeXMLFriendly});
    setTexts(o, "",
        {PLMCompileFormatPlainTextImageReplacementString, PLMCompileFormatPlainTextExternalLinkPrefixString,
            PLMCompileFormatPlainTextExternalLinkSuffixString, PLMCompileFormatPlainTextInternalLinkPrefixString,
            PLMCompileFormatPlainTextInternalLinkSuffixString, PLMCompileFormatPlainTextItalicsPrefixString,
            PLMCompileFormatPlainTextItalicsSuffixString, PLMCompileFormatPlainTextExtension});

    // MMD.
    o.insert(PLMCompileFormatMultiMarkdownMetaData, QVariantList {PLMCompileDefaults::mmdProjectMetaDataPlaceholder()});
    setFlags(o, true, {PLMCompileFormatMMDAddClosingHashesToTitles});
    setFlags(o, false, {PLMCompileFormatMMDUsesHTMLMarkdownCompatibility, PLMCompileFormatMMDUsesPandocSyntax});
    o.insert(PLMCompileFormatMMDLaTeXDocumentClass, qint64(3));
    setTexts(o, "",
        {PLMCompileFormatMMDLaTeXHeaderString, PLMCompileFormatMMDLaTeXBeginDocumentString,
            PLMCompileFormatMMDLaTeXFooterString});

    // PostProcessing.
    setFlags(o, false,
        {PLMCompileFormatUsesPostProcessing, PLMCompileFormatPostProcessDeleteTextFileAfter,
            PLMCompileFormatPostProcessDeleteSupportingFilesAfter});
    o.insert(PLMCompileFormatPostProcessOption, qint64(0));
    // With the flags above off and the path, shell line and script all empty, the default options
    // name no command to run.
    setTexts(o, "",
        {PLMCompileFormatPostProcessPath, PLMCompileFormatPostProcessShellLine, PLMCompileFormatPostProcessScript,
            PLMCompileFormatPostProcessArguments, PLMCompileFormatPostProcessEnvironment});

    // EBookSettings.
    setFlags(o, true,
        {PLMCompileFormatEBookCreateCSSStylesForDirectFormatting, PLMCompileFormatEBookEmbedEquationsAsMathML});
    setFlags(o, false,
        {PLMCompileFormatEBookContainsScriptFormatting, PLMCompileFormatEBookRemoveHeadIndentsAfterOtherElements,
            PLMCompileFormatEBookRemoveHeadIndentFromFirstRegularParagraph,
            PLMCompileFormatEBookRemoveHeadIndentsAfterHeadings, PLMCompileFormatEBookRemoveHeadIndentsAfterSeparators,
            PLMCompileFormatEBookRemoveHeadIndentsAfterBlankLines});
    // The font and a paragraph style at its starting values travel together as one
    // platform::Attributes inside a single variant, so a reader has to take them out as that type.
    platform::Attributes base;
    base.insert(platform::FontAttributeName, user);
    base.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(platform::ParagraphStyle()));
    o.insert(PLMCompileFormatEBookBaseAttributes, QVariant::fromValue(base));
    o.insert(PLMCompileFormatEBookCSSSource, qint64(0));
    o.insert(PLMCompileFormatEBookCustomCSS, QString(""));
    o.insert(PLMCompileFormatEBookEndnotesTitle, localized("Notes"));
    // The stylesheet text itself is copied into the options, even though
    // PLMCompileFormatEBookContainsScriptFormatting is off. A map built earlier therefore keeps
    // the rules it was built with.
    o.insert(PLMCompileFormatEBookScriptCSS, defaultScriptCSSString());
    o.insert(PLMCompileFormatEBookTableCSSStyle, qint64(0));
    setIntegers(o, 1,
        {PLMCompileFormatEPubNumberedListCSSStyle, PLMCompileFormatEPubBulletsCSSStyle,
            PLMCompileFormatKindleNumberedListCSSStyle, PLMCompileFormatKindleBulletsCSSStyle});
    o.insert(PLMCompileFormatEPubVersion, qint64(2));
    return o;
}

} // namespace plmcompiledefaults

QVariantMap PLMCompileDefaults::defaultCompileFormatOptionsForNewFormat(bool newFormat)
{
    // Layouts are requested in both cases; newFormat just selects which set is built.
    return plmcompiledefaults::defaultOptions(newFormat, true);
}

QVariantMap PLMCompileDefaults::emptyCompileFormatOptions()
{
    using namespace plmcompiledefaults;
    // Starting from the full defaults keeps every flag, number and font that is not changed below.
    // The costly layouts are skipped, since their list is to be empty here, and with them skipped
    // the first argument has no effect.
    QVariantMap o = defaultOptions(false, false);
    o.insert(PLMCompileFormatName, QString(""));
    // The key is removed, not blanked, so contains() tells a set without an identifier from one
    // that has it.
    o.remove(PLMCompileFormatIdentifier);
    for (const QString& key : {PLMCompileFormatSectionLayouts, PLMCompileFormatStyles, PLMCompileFormatReplacements})
        o.insert(key, QVariantList());
    setDefaultSeparatorRecords(o);
    // Blanks texts that have a value in the Default format, such as " - ", "* * *" and the
    // brackets around inline annotations. Texts not named here keep their default: the footnote
    // markers stay "[" and "]", and the (MORE) and (CONT'D) texts remain.
    setTexts(o, "",
        {PLMCompileFormatInlinePrefixSeparator, PLMCompileFormatDocumentPrefixString,
            PLMCompileFormatDocumentSuffixString, PLMCompileFormatAlternativeBlankLineSeparator,
            PLMCompileFormatScreenplayCharacterElementName, PLMCompileFormatInlineAnnotationOpeningMarker,
            PLMCompileFormatInlineAnnotationClosingMarker, PLMCompileFormatMMDLaTeXHeaderString,
            PLMCompileFormatMMDLaTeXBeginDocumentString, PLMCompileFormatMMDLaTeXFooterString,
            PLMCompileFormatEBookCustomCSS});
    // Also clears the "<$p>" that the defaults put into three centre footers, so no page number
    // placeholder is left over.
    for (const QString& key : headerAndFooterKeys())
        o.insert(key, QString(""));
    // This list is not emptied like the others: it keeps the one row that marks where the
    // project's metadata goes.
    o.insert(PLMCompileFormatMultiMarkdownMetaData, QVariantList {mmdProjectMetaDataPlaceholder()});
    o.insert(PLMCompileFormatEBookEndnotesTitle, platform::localized("Notes"));
    return o;
}

QVariantMap PLMCompileDefaults::defaultFormatInfoForList()
{
    // Made without defaultOptions, so listing the format builds no fonts or option set. The name,
    // identifier and file types repeat what defaultOptions stores, and a change to one belongs in
    // both places.
    QVariantMap info;
    info.insert(PLMCompileFormatName, platform::localized("Default"));
    info.insert(PLMCompileFormatIdentifier, QStringLiteral("DEFAULT"));
    info.insert(PLMCompileFormatSupportedFileTypes, QVariantList());
    info.insert(PLMCompileFormatLocationKey, qint64(0));
    return info;
}

QVariantMap PLMCompileDefaults::mmdProjectMetaDataPlaceholder()
{
    QVariantMap row;
    row.insert(PLMMetaDataRowKeyKey, platform::localized("Insert Project Metadata Here"));
    row.insert(PLMMetaDataRowDataKey,
        platform::localized("Any metadata fields supplied by the project's compile settings will be inserted here."));
    // Both texts above depend on the language, so this flag is what identifies the row, not its
    // wording.
    row.insert(PLMMetaDataRowIsProjectMetaDataHolderKey, true);
    return row;
}
