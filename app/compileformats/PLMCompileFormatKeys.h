/*
 * Defines the string constants under which a compile format's options, and the fields of the
 * records nested in it, are looked up in memory. Code that stores a value and code that reads it
 * name the same constant, so a misspelled name fails to compile instead of silently missing the
 * entry. The format-wide options come first, in groups marked by short comments, followed by the
 * field keys of separators, section layouts, styles, list entries and rows. The constants carry
 * text alone: value types, defaults and permitted ranges are not expressed here. Because they are
 * inline, a program that includes the header in many places still has one object per key.
 */
#pragma once

#include <QString>

// The keys of a compile format's options and of the records it holds. Each key's text equals its name; the
// keys are stored in memory only (the file uses its own element names, see PLMCompileFormatOptionTable).

// The format.
inline const QString PLMCompileFormatName = QStringLiteral("PLMCompileFormatName");
// Layouts and styles have identifier keys of their own, PLMSectionLayoutIdentifier and
// PLMCompileFormatStyleIdentifier. The three texts differ, so this key finds nothing in a layout
// or style record.
inline const QString PLMCompileFormatIdentifier = QStringLiteral("PLMCompileFormatIdentifier");
// QStringLiteral lays out the UTF-16 characters at compile time, so setting up a key needs no heap
// allocation for its text. Copying the QString shares that data, and changing such a copy detaches
// it first, which leaves the constant as it was.
inline const QString PLMCompileFormatSupportedFileTypes = QStringLiteral("PLMCompileFormatSupportedFileTypes");
// A plural key such as this one names a collection in the format, while the fields of one element
// have separate keys further down. For layouts those are the PLMSectionLayout keys, the other keys
// in the same block and the separator keys.
inline const QString PLMCompileFormatSectionLayouts = QStringLiteral("PLMCompileFormatSectionLayouts");
// This text differs by one letter from PLMCompileFormatStyle, the stem shared by the fields of a
// single style. A starts-with test on that stem therefore matches this collection key too, so
// compare whole keys when telling the two levels apart.
inline const QString PLMCompileFormatStyles = QStringLiteral("PLMCompileFormatStyles");
// The rows of this collection do not use long prefixed texts. Their fields are short words such as
// "variable" and "replacement", defined near the end.
inline const QString PLMCompileFormatReplacements = QStringLiteral("PLMCompileFormatReplacements");

// FormattingOptions.
inline const QString PLMCompileFormatIncludesPlaceholderTitles
    = QStringLiteral("PLMCompileFormatIncludesPlaceholderTitles");
// The line break before the equals sign only keeps the line short; the macro still gets one
// literal. Nothing ties the identifier to the text at compile time, so a rename has to change both
// by hand or the rule that they are equal is lost.
inline const QString PLMCompileFormatOmitTitlePrefixAndSuffixForPlaceholderTitles
    = QStringLiteral("PLMCompileFormatOmitTitlePrefixAndSuffixForPlaceholderTitles");
inline const QString PLMCompileFormatNotesBeforeText = QStringLiteral("PLMCompileFormatNotesBeforeText");
inline const QString PLMCompileFormatIncludesSubtitles = QStringLiteral("PLMCompileFormatIncludesSubtitles");

// SeparatorSettings.
inline const QString PLMCompileFormatCustomSeparatorsRespectIndents
    = QStringLiteral("PLMCompileFormatCustomSeparatorsRespectIndents");
// This key and the next hold the two default separator records. The fields inside them use the
// PLMSeparator keys, which is why no keys for single before, between or after separators appear at
// format level.
inline const QString PLMCompileFormatFolderDefaultSeparatorSettings
    = QStringLiteral("PLMCompileFormatFolderDefaultSeparatorSettings");
inline const QString PLMCompileFormatTextDefaultSeparatorSettings
    = QStringLiteral("PLMCompileFormatTextDefaultSeparatorSettings");
inline const QString PLMCompileFormatSeparatorsFont = QStringLiteral("PLMCompileFormatSeparatorsFont");
// The font and the decision to override with it are separate keys, so a stored font says nothing
// about whether the override is on. Footnotes have the same pair. The header, footer, grouped
// endnote title and FDX font keys have no such partner.
inline const QString PLMCompileFormatOverrideSeparatorsFont = QStringLiteral("PLMCompileFormatOverrideSeparatorsFont");

// TitleLinks.
inline const QString PLMCompileFormatUpdatePlumenerLinksWithPrefixAndSuffix
    = QStringLiteral("PLMCompileFormatUpdatePlumenerLinksWithPrefixAndSuffix");
inline const QString PLMCompileFormatOnlyUseTitlePrefixInUpdatedLinks
    = QStringLiteral("PLMCompileFormatOnlyUseTitlePrefixInUpdatedLinks");
inline const QString PLMCompileFormatInlineLinksExcludeTitleSuffix
    = QStringLiteral("PLMCompileFormatInlineLinksExcludeTitleSuffix");
inline const QString PLMCompileFormatInlinePrefixSeparator = QStringLiteral("PLMCompileFormatInlinePrefixSeparator");
// This key and the next are two different overrides of the inline prefix separator, and their
// wording is not parallel: here "Inline" stands near the end, there it directly follows
// "Override". Neither name can be derived from the other.
inline const QString PLMCompileFormatOverridePrefixSeparatorInInlineLinks
    = QStringLiteral("PLMCompileFormatOverridePrefixSeparatorInInlineLinks");
inline const QString PLMCompileFormatOverrideInlinePrefixSeparatorForNewlinesOnly
    = QStringLiteral("PLMCompileFormatOverrideInlinePrefixSeparatorForNewlinesOnly");
// Paired texts are named in two ways in this header. Link suffixes, footnotes and inline
// annotations use OpeningMarker and ClosingMarker, while most other surrounding texts use Prefix
// and Suffix.
inline const QString PLMCompileFormatInlineLinksSuffixOpeningMarker
    = QStringLiteral("PLMCompileFormatInlineLinksSuffixOpeningMarker");
inline const QString PLMCompileFormatInlineLinksSuffixClosingMarker
    = QStringLiteral("PLMCompileFormatInlineLinksSuffixClosingMarker");

// Layout (format-wide).
inline const QString PLMCompileFormatUseHyphenation = QStringLiteral("PLMCompileFormatUseHyphenation");
// Footnotes have their own key for this, PLMCompileFormatFootnotesAvoidWidowsAndOrphans. Writing
// one entry leaves the other unchanged.
inline const QString PLMCompileFormatAvoidWidowsAndOrphans = QStringLiteral("PLMCompileFormatAvoidWidowsAndOrphans");
inline const QString PLMCompileFormatDocumentPrefixString = QStringLiteral("PLMCompileFormatDocumentPrefixString");
inline const QString PLMCompileFormatDocumentSuffixString = QStringLiteral("PLMCompileFormatDocumentSuffixString");
inline const QString PLMCompileFormatInsertDocumentSuffixBeforeBackMatter
    = QStringLiteral("PLMCompileFormatInsertDocumentSuffixBeforeBackMatter");
// Not to be confused with PLMBlankLineSeparatorString, which is a field of a section layout. This
// one applies to the format as a whole, and the next key, which contains this name in full, is a
// separate option about its use between pages.
inline const QString PLMCompileFormatAlternativeBlankLineSeparator
    = QStringLiteral("PLMCompileFormatAlternativeBlankLineSeparator");
inline const QString PLMCompileFormatUseAlternativeBlankLineSeparatorBetweenPages
    = QStringLiteral("PLMCompileFormatUseAlternativeBlankLineSeparatorBetweenPages");
inline const QString PLMCompileFormatTreatPreserveFormattingAsDualDialogue
    = QStringLiteral("PLMCompileFormatTreatPreserveFormattingAsDualDialogue");
inline const QString PLMCompileFormatScreenplayFixScriptElementsAcrossPages
    = QStringLiteral("PLMCompileFormatScreenplayFixScriptElementsAcrossPages");
inline const QString PLMCompileFormatScreenplayMoreText = QStringLiteral("PLMCompileFormatScreenplayMoreText");
inline const QString PLMCompileFormatScreenplayContdText = QStringLiteral("PLMCompileFormatScreenplayContdText");
// The three ElementName keys share one shape: PLMCompileFormatScreenplay, then Character, Dialogue
// or Parenthetical, then ElementName. The key identifies the role, and the name used for that role
// is the value stored under it, so the key stays the same when an element is called something
// else.
inline const QString PLMCompileFormatScreenplayCharacterElementName
    = QStringLiteral("PLMCompileFormatScreenplayCharacterElementName");
inline const QString PLMCompileFormatScreenplayDialogueElementName
    = QStringLiteral("PLMCompileFormatScreenplayDialogueElementName");
inline const QString PLMCompileFormatScreenplayParentheticalElementName
    = QStringLiteral("PLMCompileFormatScreenplayParentheticalElementName");
inline const QString PLMCompileFormatScreenplayCharacterAndDialogueOnSameLine
    = QStringLiteral("PLMCompileFormatScreenplayCharacterAndDialogueOnSameLine");
inline const QString PLMCompileFormatScreenplayAvoidSplittingSentencesAcrossPages
    = QStringLiteral("PLMCompileFormatScreenplayAvoidSplittingSentencesAcrossPages");

// Transformations.
inline const QString PLMCompileFormatRemoveSmartPunctuation = QStringLiteral("PLMCompileFormatRemoveSmartPunctuation");
// The PlainText stem does not mark out one group. This key sits with the transformations and
// PLMCompileFormatPlainTextUseInlineFootnotes with the footnotes, so a starts-with test on
// PLMCompileFormatPlainText collects more than the PlainText block below.
inline const QString PLMCompileFormatPlainTextConversionType
    = QStringLiteral("PLMCompileFormatPlainTextConversionType");
inline const QString PLMCompileFormatConvertSpacingToPlainText
    = QStringLiteral("PLMCompileFormatConvertSpacingToPlainText");
// The two opposite conversions, italics to underline and underline to italics, are separate keys
// rather than one three-way choice. Nothing in the keys stops both from being set at once, so
// precedence has to come from the code that applies them.
inline const QString PLMCompileFormatConvertItalicsToUnderline
    = QStringLiteral("PLMCompileFormatConvertItalicsToUnderline");
inline const QString PLMCompileFormatConvertUnderlineToItalics
    = QStringLiteral("PLMCompileFormatConvertUnderlineToItalics");
inline const QString PLMCompileFormatUnderlineHTMLAndPrintedLinks
    = QStringLiteral("PLMCompileFormatUnderlineHTMLAndPrintedLinks");
inline const QString PLMCompileFormatSuperscriptOrdinalsInPlainTextAreas
    = QStringLiteral("PLMCompileFormatSuperscriptOrdinalsInPlainTextAreas");
inline const QString PLMCompileFormatOutlineIndentWidth = QStringLiteral("PLMCompileFormatOutlineIndentWidth");
inline const QString PLMCompileFormatAddIndentPerOutlineLevel
    = QStringLiteral("PLMCompileFormatAddIndentPerOutlineLevel");

// Statistics.
inline const QString PLMCompileFormatStatisticsExcludeFrontMatter
    = QStringLiteral("PLMCompileFormatStatisticsExcludeFrontMatter");
inline const QString PLMCompileFormatStatisticsExcludeBackMatter
    = QStringLiteral("PLMCompileFormatStatisticsExcludeBackMatter");
// All text, main text, notes and synopses are counted under four separate keys. Setting this one
// does not change the entries of the other three, so a reader has to consider them together.
inline const QString PLMCompileFormatStatisticsCountAllText = QStringLiteral("PLMCompileFormatStatisticsCountAllText");
inline const QString PLMCompileFormatStatisticsCountMainText
    = QStringLiteral("PLMCompileFormatStatisticsCountMainText");
inline const QString PLMCompileFormatStatisticsCountNotesText
    = QStringLiteral("PLMCompileFormatStatisticsCountNotesText");
inline const QString PLMCompileFormatStatisticsCountSynopsesText
    = QStringLiteral("PLMCompileFormatStatisticsCountSynopsesText");
inline const QString PLMCompileFormatStatisticsCharacterCountExcludesWhitespace
    = QStringLiteral("PLMCompileFormatStatisticsCharacterCountExcludesWhitespace");
// This key and the next belong to the statistics but have the word at the end of the name.
// Selecting keys by the stem PLMCompileFormatStatistics misses both.
inline const QString PLMCompileFormatIncludeFootnotesInStatistics
    = QStringLiteral("PLMCompileFormatIncludeFootnotesInStatistics");
inline const QString PLMCompileFormatIncludeAnnotationsInStatistics
    = QStringLiteral("PLMCompileFormatIncludeAnnotationsInStatistics");

// Tables.
inline const QString PLMCompileFormatStitchTablesTogether = QStringLiteral("PLMCompileFormatStitchTablesTogether");
inline const QString PLMCompileFormatRestrictWidthOfStitchedTables
    = QStringLiteral("PLMCompileFormatRestrictWidthOfStitchedTables");
inline const QString PLMCompileFormatInsertBlankRowBetweenStitchedTables
    = QStringLiteral("PLMCompileFormatInsertBlankRowBetweenStitchedTables");
inline const QString PLMCompileFormatConvertTablesToImages = QStringLiteral("PLMCompileFormatConvertTablesToImages");
// The name states no unit, unlike PLMCompileFormatRTFSpaceBetweenColumnsInTwips. The code that
// writes the width and the code that reads it have to agree on one.
inline const QString PLMCompileFormatTableImagesMaxWidth = QStringLiteral("PLMCompileFormatTableImagesMaxWidth");

// FootnotesAndComments.
inline const QString PLMCompileFormatFootnotesFont = QStringLiteral("PLMCompileFormatFootnotesFont");
inline const QString PLMCompileFormatOverrideFootnotesFont = QStringLiteral("PLMCompileFormatOverrideFootnotesFont");
inline const QString PLMCompileFormatIndentFootnotesToMatchText
    = QStringLiteral("PLMCompileFormatIndentFootnotesToMatchText");
inline const QString PLMCompileFormatFootnotesUseSingleLineSpacing
    = QStringLiteral("PLMCompileFormatFootnotesUseSingleLineSpacing");
inline const QString PLMCompileFormatEndnotesUseSingleLineSpacing
    = QStringLiteral("PLMCompileFormatEndnotesUseSingleLineSpacing");
inline const QString PLMCompileFormatFootnoteSeparatorStyle = QStringLiteral("PLMCompileFormatFootnoteSeparatorStyle");
// This text is the beginning of PLMCompileFormatFootnotesStyleIdentifier, a different option
// further down. Match the whole key, since a prefix match would confuse the two.
inline const QString PLMCompileFormatFootnotesStyle = QStringLiteral("PLMCompileFormatFootnotesStyle");
// Endnotes have no exact counterpart to the footnotes' StyleIdentifier key. The nearest one
// concerns section subheadings and is named
// PLMCompileFormatEndnotesSectionSubheadingsStyleIdentifier.
inline const QString PLMCompileFormatEndnotesStyle = QStringLiteral("PLMCompileFormatEndnotesStyle");
// The spelling is "Ebook" here and in PLMSectionLayoutEbookTextAndNotesUseBaseFormatting, but
// "EBook" in the EBookSettings group. QString comparison is case-sensitive by default, so the two
// forms are not interchangeable in a lookup.
inline const QString PLMCompileFormatReduceEbookFootnoteMarkerFontSize
    = QStringLiteral("PLMCompileFormatReduceEbookFootnoteMarkerFontSize");
inline const QString PLMCompileFormatUsePeriodSpaceFootnoteMarkerStyle
    = QStringLiteral("PLMCompileFormatUsePeriodSpaceFootnoteMarkerStyle");
// Restarting footnote numbers is spread over two keys: this one, which carries the RTF stem
// although it is listed with the footnotes, and the more general
// PLMCompileFormatFootnotesRestartAfterPageBreaks that follows.
inline const QString PLMCompileFormatRTFFootnotesRestartOption
    = QStringLiteral("PLMCompileFormatRTFFootnotesRestartOption");
inline const QString PLMCompileFormatFootnotesRestartAfterPageBreaks
    = QStringLiteral("PLMCompileFormatFootnotesRestartAfterPageBreaks");
inline const QString PLMCompileFormatEndnotesHaveSeparator = QStringLiteral("PLMCompileFormatEndnotesHaveSeparator");
inline const QString PLMCompileFormatEndnotesPlacementType = QStringLiteral("PLMCompileFormatEndnotesPlacementType");
inline const QString PLMCompileFormatGroupEndnotesByChapter = QStringLiteral("PLMCompileFormatGroupEndnotesByChapter");
// The option that turns grouping on starts with "Group", while this key and the next start with
// "Grouped". Both details can be stored whether or not grouping is on, because each has its own
// entry.
inline const QString PLMCompileFormatGroupedEndnotesCenterTitles
    = QStringLiteral("PLMCompileFormatGroupedEndnotesCenterTitles");
inline const QString PLMCompileFormatGroupedEndnotesTitleFont
    = QStringLiteral("PLMCompileFormatGroupedEndnotesTitleFont");
inline const QString PLMCompileFormatFootnotesStyleIdentifier
    = QStringLiteral("PLMCompileFormatFootnotesStyleIdentifier");
inline const QString PLMCompileFormatEndnotesSectionSubheadingsStyleIdentifier
    = QStringLiteral("PLMCompileFormatEndnotesSectionSubheadingsStyleIdentifier");
inline const QString PLMCompileFormatFootnotesAvoidWidowsAndOrphans
    = QStringLiteral("PLMCompileFormatFootnotesAvoidWidowsAndOrphans");
inline const QString PLMCompileFormatAllowFootnotesToSplitAcrossPages
    = QStringLiteral("PLMCompileFormatAllowFootnotesToSplitAcrossPages");
inline const QString PLMCompileFormatKeepFootnotesAtBottomOfPage
    = QStringLiteral("PLMCompileFormatKeepFootnotesAtBottomOfPage");
// Although it begins with PLMCompileFormatCenter, this is not one of the centred header and footer
// texts. Those also end in HeaderString or FooterString.
inline const QString PLMCompileFormatCenterSingleLineFootnotes
    = QStringLiteral("PLMCompileFormatCenterSingleLineFootnotes");
inline const QString PLMCompileFormatPlainTextUseInlineFootnotes
    = QStringLiteral("PLMCompileFormatPlainTextUseInlineFootnotes");
inline const QString PLMCompileFormatFootnoteOpeningMarker = QStringLiteral("PLMCompileFormatFootnoteOpeningMarker");
inline const QString PLMCompileFormatFootnoteClosingMarker = QStringLiteral("PLMCompileFormatFootnoteClosingMarker");
// The paragraph prefix and suffix are separate from the opening and closing markers above. A
// footnote can thus have four surrounding texts stored at once, none replacing another.
inline const QString PLMCompileFormatFootnoteParagraphPrefix
    = QStringLiteral("PLMCompileFormatFootnoteParagraphPrefix");
inline const QString PLMCompileFormatFootnoteParagraphSuffix
    = QStringLiteral("PLMCompileFormatFootnoteParagraphSuffix");
inline const QString PLMCompileFormatAnnotationsRTFConversionType
    = QStringLiteral("PLMCompileFormatAnnotationsRTFConversionType");
inline const QString PLMCompileFormatConvertMMDAnnotationsToHTMLStyledText
    = QStringLiteral("PLMCompileFormatConvertMMDAnnotationsToHTMLStyledText");
inline const QString PLMCompileFormatInlineAnnotationOpeningMarker
    = QStringLiteral("PLMCompileFormatInlineAnnotationOpeningMarker");
inline const QString PLMCompileFormatInlineAnnotationClosingMarker
    = QStringLiteral("PLMCompileFormatInlineAnnotationClosingMarker");
inline const QString PLMCompileFormatCommentFormatString = QStringLiteral("PLMCompileFormatCommentFormatString");
// The switch for the format string is its own key, formed by putting "Uses" before the name of the
// text. Turning it off can leave the text stored, ready for when it is turned on again.
inline const QString PLMCompileFormatUsesCommentFormatString
    = QStringLiteral("PLMCompileFormatUsesCommentFormatString");

// PageSettings.
inline const QString PLMCompileFormatUseProjectPageSetup = QStringLiteral("PLMCompileFormatUseProjectPageSetup");
// The verb varies between keys: "Uses" here and in PLMCompileFormatUsesVerticalHeadersAndFooters,
// but "Use" in PLMCompileFormatUseProjectPageSetup and PLMCompileFormatUseHyphenation. Take the
// exact constant rather than forming the name by analogy.
inline const QString PLMCompileFormatUsesDefaultPaperSize = QStringLiteral("PLMCompileFormatUsesDefaultPaperSize");
inline const QString PLMCompileFormatPrintInfo = QStringLiteral("PLMCompileFormatPrintInfo");
// The units have an entry apart from the six margins below: top, bottom, left, right, header and
// footer. Writing a new unit does not by itself convert the numbers stored under those keys.
inline const QString PLMCompileFormatPageMarginUnits = QStringLiteral("PLMCompileFormatPageMarginUnits");
inline const QString PLMCompileFormatPageHeaderAndFooterRespectPrintableArea
    = QStringLiteral("PLMCompileFormatPageHeaderAndFooterRespectPrintableArea");
inline const QString PLMCompileFormatPageTopMargin = QStringLiteral("PLMCompileFormatPageTopMargin");
inline const QString PLMCompileFormatPageBottomMargin = QStringLiteral("PLMCompileFormatPageBottomMargin");
inline const QString PLMCompileFormatPageLeftMargin = QStringLiteral("PLMCompileFormatPageLeftMargin");
inline const QString PLMCompileFormatPageRightMargin = QStringLiteral("PLMCompileFormatPageRightMargin");
inline const QString PLMCompileFormatPageHeaderMargin = QStringLiteral("PLMCompileFormatPageHeaderMargin");
inline const QString PLMCompileFormatPageFooterMargin = QStringLiteral("PLMCompileFormatPageFooterMargin");
inline const QString PLMCompileFormatUsesVerticalHeadersAndFooters
    = QStringLiteral("PLMCompileFormatUsesVerticalHeadersAndFooters");
inline const QString PLMCompileFormatDrawsHeaderDividers = QStringLiteral("PLMCompileFormatDrawsHeaderDividers");
inline const QString PLMCompileFormatDrawsFooterDividers = QStringLiteral("PLMCompileFormatDrawsFooterDividers");
inline const QString PLMCompileFormatHeaderFont = QStringLiteral("PLMCompileFormatHeaderFont");
inline const QString PLMCompileFormatFooterFont = QStringLiteral("PLMCompileFormatFooterFont");
// The four Different keys here correspond to the four special page kinds in the header and footer
// texts: FirstPage, Alternate, NewPage and BackMatter. The regular kind has no such key. A kind's
// texts and its switch are separate entries, so texts may be present while the switch is off.
inline const QString PLMCompileFormatDifferentFirstPageHeaderAndFooter
    = QStringLiteral("PLMCompileFormatDifferentFirstPageHeaderAndFooter");
// Here the kind is written "AlternatePage", but in the text keys it is plain "Alternate". Cutting
// the kind out of this name gives PLMCompileFormatAlternatePageLeftHeaderString, which does not
// exist; the real key is PLMCompileFormatAlternateLeftHeaderString.
inline const QString PLMCompileFormatDifferentAlternatePageHeaderAndFooter
    = QStringLiteral("PLMCompileFormatDifferentAlternatePageHeaderAndFooter");
inline const QString PLMCompileFormatDifferentNewPageHeaderAndFooter
    = QStringLiteral("PLMCompileFormatDifferentNewPageHeaderAndFooter");
inline const QString PLMCompileFormatDifferentBackMatterHeaderAndFooter
    = QStringLiteral("PLMCompileFormatDifferentBackMatterHeaderAndFooter");
inline const QString PLMCompileFormatCountFirstPages = QStringLiteral("PLMCompileFormatCountFirstPages");
inline const QString PLMCompileFormatCountFirstScriptPage = QStringLiteral("PLMCompileFormatCountFirstScriptPage");
// This key shares the stem PLMCompileFormatFirstPage with the six first-page header and footer
// texts but is not one of them. Code that picks those texts out by name should also check for the
// ending "String".
inline const QString PLMCompileFormatFirstPageForRegularHeaderAndFooter
    = QStringLiteral("PLMCompileFormatFirstPageForRegularHeaderAndFooter");
inline const QString PLMCompileFormatNoHeaderOrFooterOnSinglePages
    = QStringLiteral("PLMCompileFormatNoHeaderOrFooterOnSinglePages");
inline const QString PLMCompileFormatNoHeaderOrFooterOnBlankPages
    = QStringLiteral("PLMCompileFormatNoHeaderOrFooterOnBlankPages");

// Headers and footers: "PLMCompileFormat" + page kind + Left/Center/Right + Header/Footer + "String".
inline const QString PLMCompileFormatLeftHeaderString = QStringLiteral("PLMCompileFormatLeftHeaderString");
// For regular pages the page kind in the pattern is empty, so "PLMCompileFormat" + "" + "Center" +
// "Header" + "String" gives this key. With five kinds, three positions and two places, the block
// holds 5 x 3 x 2 = 30 keys.
inline const QString PLMCompileFormatCenterHeaderString = QStringLiteral("PLMCompileFormatCenterHeaderString");
inline const QString PLMCompileFormatRightHeaderString = QStringLiteral("PLMCompileFormatRightHeaderString");
inline const QString PLMCompileFormatLeftFooterString = QStringLiteral("PLMCompileFormatLeftFooterString");
inline const QString PLMCompileFormatCenterFooterString = QStringLiteral("PLMCompileFormatCenterFooterString");
inline const QString PLMCompileFormatRightFooterString = QStringLiteral("PLMCompileFormatRightFooterString");
// Code that assembles these names at run time loses the compiler's check on spelling. If a part of
// the pattern changes, for example "FirstPage", the six texts of that kind and the assembling code
// have to change together.
inline const QString PLMCompileFormatFirstPageLeftHeaderString
    = QStringLiteral("PLMCompileFormatFirstPageLeftHeaderString");
inline const QString PLMCompileFormatFirstPageCenterHeaderString
    = QStringLiteral("PLMCompileFormatFirstPageCenterHeaderString");
inline const QString PLMCompileFormatFirstPageRightHeaderString
    = QStringLiteral("PLMCompileFormatFirstPageRightHeaderString");
inline const QString PLMCompileFormatFirstPageLeftFooterString
    = QStringLiteral("PLMCompileFormatFirstPageLeftFooterString");
inline const QString PLMCompileFormatFirstPageCenterFooterString
    = QStringLiteral("PLMCompileFormatFirstPageCenterFooterString");
inline const QString PLMCompileFormatFirstPageRightFooterString
    = QStringLiteral("PLMCompileFormatFirstPageRightFooterString");
// Within each kind the order is the same: the left, center and right header, then the left, center
// and right footer. Keeping to it makes a gap or a doubled entry easy to see.
inline const QString PLMCompileFormatAlternateLeftHeaderString
    = QStringLiteral("PLMCompileFormatAlternateLeftHeaderString");
inline const QString PLMCompileFormatAlternateCenterHeaderString
    = QStringLiteral("PLMCompileFormatAlternateCenterHeaderString");
inline const QString PLMCompileFormatAlternateRightHeaderString
    = QStringLiteral("PLMCompileFormatAlternateRightHeaderString");
inline const QString PLMCompileFormatAlternateLeftFooterString
    = QStringLiteral("PLMCompileFormatAlternateLeftFooterString");
inline const QString PLMCompileFormatAlternateCenterFooterString
    = QStringLiteral("PLMCompileFormatAlternateCenterFooterString");
inline const QString PLMCompileFormatAlternateRightFooterString
    = QStringLiteral("PLMCompileFormatAlternateRightFooterString");
inline const QString PLMCompileFormatNewPageLeftHeaderString
    = QStringLiteral("PLMCompileFormatNewPageLeftHeaderString");
inline const QString PLMCompileFormatNewPageCenterHeaderString
    = QStringLiteral("PLMCompileFormatNewPageCenterHeaderString");
inline const QString PLMCompileFormatNewPageRightHeaderString
    = QStringLiteral("PLMCompileFormatNewPageRightHeaderString");
inline const QString PLMCompileFormatNewPageLeftFooterString
    = QStringLiteral("PLMCompileFormatNewPageLeftFooterString");
inline const QString PLMCompileFormatNewPageCenterFooterString
    = QStringLiteral("PLMCompileFormatNewPageCenterFooterString");
inline const QString PLMCompileFormatNewPageRightFooterString
    = QStringLiteral("PLMCompileFormatNewPageRightFooterString");
// BackMatter is the last page kind and the one without "Page" in its switch as well:
// PLMCompileFormatDifferentBackMatterHeaderAndFooter goes with these six. For example,
// "BackMatter" + "Left" + "Header" gives the key below.
inline const QString PLMCompileFormatBackMatterLeftHeaderString
    = QStringLiteral("PLMCompileFormatBackMatterLeftHeaderString");
inline const QString PLMCompileFormatBackMatterCenterHeaderString
    = QStringLiteral("PLMCompileFormatBackMatterCenterHeaderString");
inline const QString PLMCompileFormatBackMatterRightHeaderString
    = QStringLiteral("PLMCompileFormatBackMatterRightHeaderString");
inline const QString PLMCompileFormatBackMatterLeftFooterString
    = QStringLiteral("PLMCompileFormatBackMatterLeftFooterString");
inline const QString PLMCompileFormatBackMatterCenterFooterString
    = QStringLiteral("PLMCompileFormatBackMatterCenterFooterString");
inline const QString PLMCompileFormatBackMatterRightFooterString
    = QStringLiteral("PLMCompileFormatBackMatterRightFooterString");

// PrintPDF.
inline const QString PLMCompileFormatOptimizesForPrintOnDemand
    = QStringLiteral("PLMCompileFormatOptimizesForPrintOnDemand");
inline const QString PLMCompileFormatColorPrintedHyperlinks = QStringLiteral("PLMCompileFormatColorPrintedHyperlinks");
inline const QString PLMCompileFormatPDFExportGeneratesOutline
    = QStringLiteral("PLMCompileFormatPDFExportGeneratesOutline");
inline const QString PLMCompileFormatPDFUnderlineInternalLinks
    = QStringLiteral("PLMCompileFormatPDFUnderlineInternalLinks");
// The switch for coloring internal links and the color itself are separate keys with different
// wording. This one has "Export" and the plural "Links"; the color is
// PLMCompileFormatPDFInternalLinkColor, with neither.
inline const QString PLMCompileFormatPDFExportColorInternalLinks
    = QStringLiteral("PLMCompileFormatPDFExportColorInternalLinks");
inline const QString PLMCompileFormatPDFInternalLinkColor = QStringLiteral("PLMCompileFormatPDFInternalLinkColor");
inline const QString PLMCompileFormatPDFConvertToGenericPDFX1a
    = QStringLiteral("PLMCompileFormatPDFConvertToGenericPDFX1a");

// RTF.
inline const QString PLMCompileFormatRTFIncludesStyles = QStringLiteral("PLMCompileFormatRTFIncludesStyles");
inline const QString PLMCompileFormatRTFUseColumns = QStringLiteral("PLMCompileFormatRTFUseColumns");
// The column settings are four entries: whether columns are used, where they start, how many there
// are and the gap between them. The last three can stay stored while columns are switched off.
inline const QString PLMCompileFormatRTFColumnsStartLocation
    = QStringLiteral("PLMCompileFormatRTFColumnsStartLocation");
inline const QString PLMCompileFormatRTFNumberOfColumns = QStringLiteral("PLMCompileFormatRTFNumberOfColumns");
// The unit is part of the name. A twip is a twentieth of a point, or 1/1440 inch, so a gap of half
// an inch is 720 and a gap of 12 points is 240. A value in points has to be multiplied by 20
// before it is stored here.
inline const QString PLMCompileFormatRTFSpaceBetweenColumnsInTwips
    = QStringLiteral("PLMCompileFormatRTFSpaceBetweenColumnsInTwips");
inline const QString PLMCompileFormatRTFFlattenFootnotesAndComments
    = QStringLiteral("PLMCompileFormatRTFFlattenFootnotesAndComments");
inline const QString PLMCompileFormatRTFStripTables = QStringLiteral("PLMCompileFormatRTFStripTables");
inline const QString PLMCompileFormatRTFUsesCocoaStyleListIndents
    = QStringLiteral("PLMCompileFormatRTFUsesCocoaStyleListIndents");
inline const QString PLMCompileFormatRTFEnsureHyperlinksUseColorAndUnderline
    = QStringLiteral("PLMCompileFormatRTFEnsureHyperlinksUseColorAndUnderline");
// "Include" here and "Includes" in PLMCompileFormatRTFIncludesStyles are two options, one for
// script elements and one for styles in general. The names are close enough that the wrong
// constant would compile unnoticed.
inline const QString PLMCompileFormatRTFIncludeScriptElementsAsStyles
    = QStringLiteral("PLMCompileFormatRTFIncludeScriptElementsAsStyles");

// ScriptFormats.
inline const QString PLMCompileFormatFDXBreakDialogueAndActionAtSentences
    = QStringLiteral("PLMCompileFormatFDXBreakDialogueAndActionAtSentences");
inline const QString PLMCompileFormatFDXIncludeRevisionColors
    = QStringLiteral("PLMCompileFormatFDXIncludeRevisionColors");
inline const QString PLMCompileFormatFDXSummaryFont = QStringLiteral("PLMCompileFormatFDXSummaryFont");
inline const QString PLMCompileFormatFDXScriptNoteFont = QStringLiteral("PLMCompileFormatFDXScriptNoteFont");

// HTML.
inline const QString PLMCompileFormatHTMLUseCenteredBodyTable
    = QStringLiteral("PLMCompileFormatHTMLUseCenteredBodyTable");
// The table's width has an entry separate from the switch above it, and the full-page image width
// below is a third, unrelated entry. As with the table image width, no unit is given in the names.
inline const QString PLMCompileFormatHTMLBodyTableWidth = QStringLiteral("PLMCompileFormatHTMLBodyTableWidth");
inline const QString PLMCompileFormatHTMLFullPageImageWidth = QStringLiteral("PLMCompileFormatHTMLFullPageImageWidth");

// PlainText.
inline const QString PLMCompileFormatPlainTextImageReplacementString
    = QStringLiteral("PLMCompileFormatPlainTextImageReplacementString");
inline const QString PLMCompileFormatPlainTextExportImages = QStringLiteral("PLMCompileFormatPlainTextExportImages");
// Link texts follow a pattern: PLMCompileFormatPlainText, then External or Internal, then Link,
// then Prefix or Suffix, then String. That makes four keys, so external and internal links can be
// marked differently. The italics pair below has the same endings.
inline const QString PLMCompileFormatPlainTextExternalLinkPrefixString
    = QStringLiteral("PLMCompileFormatPlainTextExternalLinkPrefixString");
inline const QString PLMCompileFormatPlainTextExternalLinkSuffixString
    = QStringLiteral("PLMCompileFormatPlainTextExternalLinkSuffixString");
inline const QString PLMCompileFormatPlainTextInternalLinkPrefixString
    = QStringLiteral("PLMCompileFormatPlainTextInternalLinkPrefixString");
inline const QString PLMCompileFormatPlainTextInternalLinkSuffixString
    = QStringLiteral("PLMCompileFormatPlainTextInternalLinkSuffixString");
inline const QString PLMCompileFormatPlainTextItalicsPrefixString
    = QStringLiteral("PLMCompileFormatPlainTextItalicsPrefixString");
inline const QString PLMCompileFormatPlainTextItalicsSuffixString
    = QStringLiteral("PLMCompileFormatPlainTextItalicsSuffixString");
inline const QString PLMCompileFormatPlainTextMakeXMLFriendly
    = QStringLiteral("PLMCompileFormatPlainTextMakeXMLFriendly");
inline const QString PLMCompileFormatPlainTextExtension = QStringLiteral("PLMCompileFormatPlainTextExtension");

// MMD.
inline const QString PLMCompileFormatMultiMarkdownMetaData = QStringLiteral("PLMCompileFormatMultiMarkdownMetaData");
// The references to styles in this group end in "ID", whereas the footnote and endnote ones end in
// "Identifier". The ending has to be copied exactly, as a lookup with the other form would not
// match.
inline const QString PLMCompileFormatMMDBlockQuoteStyleID = QStringLiteral("PLMCompileFormatMMDBlockQuoteStyleID");
inline const QString PLMCompileFormatMMDCodeBlockStyleID = QStringLiteral("PLMCompileFormatMMDCodeBlockStyleID");
inline const QString PLMCompileFormatMMDCodeSpanStyleID = QStringLiteral("PLMCompileFormatMMDCodeSpanStyleID");
inline const QString PLMCompileFormatMMDCaptionStyleID = QStringLiteral("PLMCompileFormatMMDCaptionStyleID");
// This key is listed with the MMD options but lacks the MMD stem, and so does
// PLMCompileFormatMultiMarkdownMetaData at the top of the group. A search for PLMCompileFormatMMD
// passes over both.
inline const QString PLMCompileFormatPageTitleStyleID = QStringLiteral("PLMCompileFormatPageTitleStyleID");
inline const QString PLMCompileFormatMMDAddClosingHashesToTitles
    = QStringLiteral("PLMCompileFormatMMDAddClosingHashesToTitles");
inline const QString PLMCompileFormatMMDUsesHTMLMarkdownCompatibility
    = QStringLiteral("PLMCompileFormatMMDUsesHTMLMarkdownCompatibility");
inline const QString PLMCompileFormatMMDLaTeXDocumentClass = QStringLiteral("PLMCompileFormatMMDLaTeXDocumentClass");
// The LaTeX document is described by a class and three separate texts: header, begin-document and
// footer. Each can be replaced without touching the others, and the mixed capitals of "LaTeX" are
// part of every one of the four keys.
inline const QString PLMCompileFormatMMDLaTeXHeaderString = QStringLiteral("PLMCompileFormatMMDLaTeXHeaderString");
inline const QString PLMCompileFormatMMDLaTeXBeginDocumentString
    = QStringLiteral("PLMCompileFormatMMDLaTeXBeginDocumentString");
inline const QString PLMCompileFormatMMDLaTeXFooterString = QStringLiteral("PLMCompileFormatMMDLaTeXFooterString");
inline const QString PLMCompileFormatMMDUsesPandocSyntax = QStringLiteral("PLMCompileFormatMMDUsesPandocSyntax");

// EBookSettings.
inline const QString PLMCompileFormatEBookBaseAttributes = QStringLiteral("PLMCompileFormatEBookBaseAttributes");
inline const QString PLMCompileFormatEBookCustomCSS = QStringLiteral("PLMCompileFormatEBookCustomCSS");
// The source of the CSS and the custom CSS text are distinct entries. Changing the source does not
// remove a custom text that has already been stored.
inline const QString PLMCompileFormatEBookCSSSource = QStringLiteral("PLMCompileFormatEBookCSSSource");
inline const QString PLMCompileFormatEBookCreateCSSStylesForDirectFormatting
    = QStringLiteral("PLMCompileFormatEBookCreateCSSStylesForDirectFormatting");
inline const QString PLMCompileFormatEBookEndnotesTitle = QStringLiteral("PLMCompileFormatEBookEndnotesTitle");
inline const QString PLMCompileFormatEBookEmbedEquationsAsMathML
    = QStringLiteral("PLMCompileFormatEBookEmbedEquationsAsMathML");
inline const QString PLMCompileFormatEBookRemoveHeadIndentsAfterOtherElements
    = QStringLiteral("PLMCompileFormatEBookRemoveHeadIndentsAfterOtherElements");
// Of the five keys that remove head indents, this one has "Indent" in the singular and goes on
// with "From"; the other four have "Indents" followed by "After". The five are independent, so
// each case can be switched by itself.
inline const QString PLMCompileFormatEBookRemoveHeadIndentFromFirstRegularParagraph
    = QStringLiteral("PLMCompileFormatEBookRemoveHeadIndentFromFirstRegularParagraph");
inline const QString PLMCompileFormatEBookRemoveHeadIndentsAfterHeadings
    = QStringLiteral("PLMCompileFormatEBookRemoveHeadIndentsAfterHeadings");
inline const QString PLMCompileFormatEBookRemoveHeadIndentsAfterSeparators
    = QStringLiteral("PLMCompileFormatEBookRemoveHeadIndentsAfterSeparators");
inline const QString PLMCompileFormatEBookRemoveHeadIndentsAfterBlankLines
    = QStringLiteral("PLMCompileFormatEBookRemoveHeadIndentsAfterBlankLines");
inline const QString PLMCompileFormatEBookTableCSSStyle = QStringLiteral("PLMCompileFormatEBookTableCSSStyle");
// List styling is split by target: numbered lists and bullets each have an EPub and a Kindle key.
// These four and PLMCompileFormatEPubVersion do not start with PLMCompileFormatEBook, so that stem
// does not cover the whole group.
inline const QString PLMCompileFormatEPubNumberedListCSSStyle
    = QStringLiteral("PLMCompileFormatEPubNumberedListCSSStyle");
inline const QString PLMCompileFormatKindleNumberedListCSSStyle
    = QStringLiteral("PLMCompileFormatKindleNumberedListCSSStyle");
inline const QString PLMCompileFormatEPubBulletsCSSStyle = QStringLiteral("PLMCompileFormatEPubBulletsCSSStyle");
inline const QString PLMCompileFormatKindleBulletsCSSStyle = QStringLiteral("PLMCompileFormatKindleBulletsCSSStyle");
inline const QString PLMCompileFormatEBookScriptCSS = QStringLiteral("PLMCompileFormatEBookScriptCSS");
inline const QString PLMCompileFormatEBookContainsScriptFormatting
    = QStringLiteral("PLMCompileFormatEBookContainsScriptFormatting");
inline const QString PLMCompileFormatEPubVersion = QStringLiteral("PLMCompileFormatEPubVersion");

// PostProcessing.
inline const QString PLMCompileFormatUsesPostProcessing = QStringLiteral("PLMCompileFormatUsesPostProcessing");
// The option has its own key beside those for the shell line, script, path, arguments and
// environment. Storing one of these does not erase another, so details for a choice that is not
// selected can remain in the format. The master switch is PLMCompileFormatUsesPostProcessing,
// which does not share the PostProcess stem at its start.
inline const QString PLMCompileFormatPostProcessOption = QStringLiteral("PLMCompileFormatPostProcessOption");
// Deleting the text file and deleting the supporting files are separate decisions under separate
// keys. One may be set without the other.
inline const QString PLMCompileFormatPostProcessDeleteTextFileAfter
    = QStringLiteral("PLMCompileFormatPostProcessDeleteTextFileAfter");
inline const QString PLMCompileFormatPostProcessDeleteSupportingFilesAfter
    = QStringLiteral("PLMCompileFormatPostProcessDeleteSupportingFilesAfter");
inline const QString PLMCompileFormatPostProcessShellLine = QStringLiteral("PLMCompileFormatPostProcessShellLine");
inline const QString PLMCompileFormatPostProcessScript = QStringLiteral("PLMCompileFormatPostProcessScript");
inline const QString PLMCompileFormatPostProcessPath = QStringLiteral("PLMCompileFormatPostProcessPath");
inline const QString PLMCompileFormatPostProcessArguments = QStringLiteral("PLMCompileFormatPostProcessArguments");
inline const QString PLMCompileFormatPostProcessEnvironment = QStringLiteral("PLMCompileFormatPostProcessEnvironment");

// A separator record (the format's two default records and every section layout); note the single "r" in "Overide".
inline const QString PLMSeparatorUseDefaultSettings = QStringLiteral("PLMSeparatorUseDefaultSettings");
// Before and between each have a type and a custom string. The string has its own entry, so
// picking another type need not discard the text. The same field keys serve the two default
// records and the section layouts, so the key alone does not tell which record a value came from.
inline const QString PLMSeparatorBeforeSectionType = QStringLiteral("PLMSeparatorBeforeSectionType");
inline const QString PLMSeparatorBeforeSectionCustomString = QStringLiteral("PLMSeparatorBeforeSectionCustomString");
inline const QString PLMSeparatorBetweenSectionsType = QStringLiteral("PLMSeparatorBetweenSectionsType");
inline const QString PLMSeparatorBetweenSectionsCustomString
    = QStringLiteral("PLMSeparatorBetweenSectionsCustomString");
// The separator after a section is governed by this extra key as well as its own type and string.
// The word order changes too: "OverrideAfter" here, "AfterOverride" in the type key that follows.
inline const QString PLMSeparatorOverrideAfter = QStringLiteral("PLMSeparatorOverrideAfter");
inline const QString PLMSeparatorAfterOverrideSectionType = QStringLiteral("PLMSeparatorAfterOverrideSectionType");
inline const QString PLMSeparatorAfterOverideCustomString = QStringLiteral("PLMSeparatorAfterOverideCustomString");

// A section layout record (with the separator keys).
inline const QString PLMSectionLayoutName = QStringLiteral("PLMSectionLayoutName");
inline const QString PLMSectionLayoutIdentifier = QStringLiteral("PLMSectionLayoutIdentifier");
// Much of a layout record is named without "SectionLayout", as here, so no common stem selects all
// its fields. The keys for titles, metadata, synopses, notes and text have matching Attributes
// keys below, though the number may differ: PLMIncludeTitles goes with PLMTitleAttributes and
// PLMIncludeSynopses with PLMSynopsisAttributes.
inline const QString PLMIncludeTitles = QStringLiteral("PLMIncludeTitles");
inline const QString PLMIncludeMetaData = QStringLiteral("PLMIncludeMetaData");
inline const QString PLMIncludeSynopses = QStringLiteral("PLMIncludeSynopses");
inline const QString PLMIncludeNotes = QStringLiteral("PLMIncludeNotes");
inline const QString PLMIncludeText = QStringLiteral("PLMIncludeText");
inline const QString PLMIncludeInRTFBookmarks = QStringLiteral("PLMIncludeInRTFBookmarks");
inline const QString PLMPagePadding = QStringLiteral("PLMPagePadding");
// This is the layout's own text, apart from the format-wide
// PLMCompileFormatAlternativeBlankLineSeparator. The key after it starts with the same stem but is
// a rule about blank lines that have styles.
inline const QString PLMBlankLineSeparatorString = QStringLiteral("PLMBlankLineSeparatorString");
inline const QString PLMBlankLineSeparatorSkipsBlankLinesWithStyles
    = QStringLiteral("PLMBlankLineSeparatorSkipsBlankLinesWithStyles");
inline const QString PLMTitlePrefixString = QStringLiteral("PLMTitlePrefixString");
inline const QString PLMTitleSuffixString = QStringLiteral("PLMTitleSuffixString");
// The title, its prefix and its suffix each have a case key here and an attributes key further
// down. The three parts can therefore differ in capitals and in formatting even though they belong
// to one heading.
inline const QString PLMTitleCase = QStringLiteral("PLMTitleCase");
inline const QString PLMTitlePrefixCase = QStringLiteral("PLMTitlePrefixCase");
inline const QString PLMTitleSuffixCase = QStringLiteral("PLMTitleSuffixCase");
// The three Ms are the last letter of the PLM prefix followed by MMD; dropping one gives a key
// that does not exist. In Markdown the number of hashes sets the heading level, so two hashes mark
// a second-level heading.
inline const QString PLMMMDNumberOfHashes = QStringLiteral("PLMMMDNumberOfHashes");
inline const QString PLMMMDPlacesTitlePrefixInsideHashes = QStringLiteral("PLMMMDPlacesTitlePrefixInsideHashes");
inline const QString PLMMMDPlacesTitleSuffixInsideHashes = QStringLiteral("PLMMMDPlacesTitleSuffixInsideHashes");
inline const QString PLMPlaceTitleAsRunInHead = QStringLiteral("PLMPlaceTitleAsRunInHead");
inline const QString PLMMainTextWordsToUppercaseInNewSections
    = QStringLiteral("PLMMainTextWordsToUppercaseInNewSections");
inline const QString PLMMainTextUppercaseFirstWordsUseSmallCaps
    = QStringLiteral("PLMMainTextUppercaseFirstWordsUseSmallCaps");
// This belongs with the two PLMMainText keys above although it does not share their stem. The
// three cover how many opening words change, whether small caps are used and how page breaks are
// treated.
inline const QString PLMUppercaseFirstWordsIgnoresPageBreaks
    = QStringLiteral("PLMUppercaseFirstWordsIgnoresPageBreaks");
inline const QString PLMSectionLayoutAddFirstLetterCSSStyle = QStringLiteral("PLMSectionLayoutAddFirstLetterCSSStyle");
// Recto and verso control takes four keys: a switch and a setting for the section itself, and the
// same pair with "Next" for the section that follows. A setting can be present while its switch is
// off, so read the switch as well.
inline const QString PLMSectionUsesRectoVersoControl = QStringLiteral("PLMSectionUsesRectoVersoControl");
inline const QString PLMSectionRectoVersoSetting = QStringLiteral("PLMSectionRectoVersoSetting");
inline const QString PLMNextSectionUsesRectoVersoControl = QStringLiteral("PLMNextSectionUsesRectoVersoControl");
inline const QString PLMNextSectionRectoVersoSetting = QStringLiteral("PLMNextSectionRectoVersoSetting");
// The switch is spelled "Overrides", while the two Preserve keys below say "Override". Those two
// name what is to be kept when formatting is overridden: uncommon alignment, and tabs and indents.
inline const QString PLMSectionLayoutOverridesTextAndNotesFormatting
    = QStringLiteral("PLMSectionLayoutOverridesTextAndNotesFormatting");
inline const QString PLMSectionLayoutEbookTextAndNotesUseBaseFormatting
    = QStringLiteral("PLMSectionLayoutEbookTextAndNotesUseBaseFormatting");
inline const QString PLMTitleAttributes = QStringLiteral("PLMTitleAttributes");
inline const QString PLMTitlePrefixAttributes = QStringLiteral("PLMTitlePrefixAttributes");
inline const QString PLMTitleSuffixAttributes = QStringLiteral("PLMTitleSuffixAttributes");
inline const QString PLMMetaDataAttributes = QStringLiteral("PLMMetaDataAttributes");
inline const QString PLMSynopsisAttributes = QStringLiteral("PLMSynopsisAttributes");
inline const QString PLMNotesAttributes = QStringLiteral("PLMNotesAttributes");
inline const QString PLMTextAttributes = QStringLiteral("PLMTextAttributes");
// Subtitles have attributes in the layout but no Include key beside PLMIncludeTitles. The matching
// option is format-wide: PLMCompileFormatIncludesSubtitles.
inline const QString PLMSubtitlesAttributes = QStringLiteral("PLMSubtitlesAttributes");
inline const QString PLMSectionLayoutOverridePreserveUncommonAlignment
    = QStringLiteral("PLMSectionLayoutOverridePreserveUncommonAlignment");
inline const QString PLMSectionLayoutOverridePreserveTabsAndIndents
    = QStringLiteral("PLMSectionLayoutOverridePreserveTabsAndIndents");
inline const QString PLMSectionLayoutHeadIndentsOverrideType
    = QStringLiteral("PLMSectionLayoutHeadIndentsOverrideType");
// Styles have a class name key of their own, PLMCompileFormatStyleCSSClassName. Layout and style
// records need their own constant even though the idea is the same.
inline const QString PLMSectionLayoutCSSClassName = QStringLiteral("PLMSectionLayoutCSSClassName");
inline const QString PLMSectionLayoutHideInEBooks = QStringLiteral("PLMSectionLayoutHideInEBooks");
// Hiding the section in an e-book and hiding its entry in the table of contents are separate keys.
// "ToC" has a lower-case "o" that a lookup has to reproduce.
inline const QString PLMSectionLayoutHideEntryInEBookToC = QStringLiteral("PLMSectionLayoutHideEntryInEBookToC");
// The layout's prefix and suffix texts are not the title's: PLMTitlePrefixString and
// PLMTitleSuffixString surround the title. The two Place keys that follow are not mirror images,
// since the prefix is positioned relative to the title and the suffix relative to the
// subdocuments.
inline const QString PLMSectionLayoutPrefixText = QStringLiteral("PLMSectionLayoutPrefixText");
inline const QString PLMSectionLayoutSuffixText = QStringLiteral("PLMSectionLayoutSuffixText");
inline const QString PLMSectionLayoutPlacePrefixAfterTitle = QStringLiteral("PLMSectionLayoutPlacePrefixAfterTitle");
inline const QString PLMSectionLayoutPlaceSuffixAfterSubdocuments
    = QStringLiteral("PLMSectionLayoutPlaceSuffixAfterSubdocuments");

// A compile style record.
inline const QString PLMCompileFormatStyleName = QStringLiteral("PLMCompileFormatStyleName");
inline const QString PLMCompileFormatStyleIdentifier = QStringLiteral("PLMCompileFormatStyleIdentifier");
inline const QString PLMCompileFormatStyleType = QStringLiteral("PLMCompileFormatStyleType");
// This text is the beginning of PLMCompileFormatStyleAffectsFontSize. The two are separate so that
// a style can affect the font without the size, or the size without the font; a prefix match would
// merge them.
inline const QString PLMCompileFormatStyleAffectsFont = QStringLiteral("PLMCompileFormatStyleAffectsFont");
inline const QString PLMCompileFormatStyleAffectsFontSize = QStringLiteral("PLMCompileFormatStyleAffectsFontSize");
inline const QString PLMCompileFormatStyleAttributes = QStringLiteral("PLMCompileFormatStyleAttributes");
inline const QString PLMCompileFormatStyleRemoveFirstParagraphHeadIndent
    = QStringLiteral("PLMCompileFormatStyleRemoveFirstParagraphHeadIndent");
// This narrows the option above it to single paragraphs, and its name shortens
// "FirstParagraphHeadIndent" to "FirstIndent". By itself it does not ask for any indent to be
// removed.
inline const QString PLMCompileFormatStyleRemoveFirstIndentOnlyAffectsSingleParagraphs
    = QStringLiteral("PLMCompileFormatStyleRemoveFirstIndentOnlyAffectsSingleParagraphs");
inline const QString PLMCompileFormatStyleRemoveNextParagraphHeadIndent
    = QStringLiteral("PLMCompileFormatStyleRemoveNextParagraphHeadIndent");
inline const QString PLMCompileFormatStyleDeleteText = QStringLiteral("PLMCompileFormatStyleDeleteText");
inline const QString PLMCompileFormatStyleTreatAsRawMarkup = QStringLiteral("PLMCompileFormatStyleTreatAsRawMarkup");
inline const QString PLMCompileFormatStyleMatchRightIndentWithLeft
    = QStringLiteral("PLMCompileFormatStyleMatchRightIndentWithLeft");
inline const QString PLMCompileFormatStylePrefixString = QStringLiteral("PLMCompileFormatStylePrefixString");
inline const QString PLMCompileFormatStyleSuffixString = QStringLiteral("PLMCompileFormatStyleSuffixString");
// The paragraph strings are distinct from the style's own prefix and suffix above. A style can
// hold all four, so code that reads one pair has no reason to assume the other is empty.
inline const QString PLMCompileFormatStyleParagraphPrefixString
    = QStringLiteral("PLMCompileFormatStyleParagraphPrefixString");
inline const QString PLMCompileFormatStyleParagraphSuffixString
    = QStringLiteral("PLMCompileFormatStyleParagraphSuffixString");
inline const QString PLMCompileFormatStyleCSSClassName = QStringLiteral("PLMCompileFormatStyleCSSClassName");
// The override name does not replace the value under PLMCompileFormatStyleName; both can be
// stored, and the style's identifier is a third entry.
inline const QString PLMCompileFormatStyleOverrideName = QStringLiteral("PLMCompileFormatStyleOverrideName");

// The list entry of a format: where it is stored (0 the built-in Default format, 1 inside the program, 2 the
// user's formats, 3 the project).
inline const QString PLMCompileFormatLocationKey = QStringLiteral("Location");

// A replacement row and a MultiMarkdown metadata row.
inline const QString PLMReplacementVariableKey = QStringLiteral("variable");
// In these row keys the text is a bare word, not the name of the constant: here "replacement", not
// "PLMReplacementReplacementKey". Such general words are only distinct within one row, so do not
// mix row fields into a record with other contents.
inline const QString PLMReplacementReplacementKey = QStringLiteral("replacement");
inline const QString PLMReplacementIgnoreKey = QStringLiteral("ignore");
// The text is "regEx" with a capital E. Like "caseSensitive" and "wholeWord" below, it starts in
// lower case, unlike the prefixed keys above.
inline const QString PLMReplacementRegExKey = QStringLiteral("regEx");
inline const QString PLMReplacementCaseSensitiveKey = QStringLiteral("caseSensitive");
inline const QString PLMReplacementWholeWordKey = QStringLiteral("wholeWord");
// The doubled "Key" is intended: the first is the field, the second the ending of the constant's
// name. The field's text is just "key", and its companion is "data".
inline const QString PLMMetaDataRowKeyKey = QStringLiteral("key");
inline const QString PLMMetaDataRowDataKey = QStringLiteral("data");
// This marks a metadata row through a field of its own, so the row's key and data need not carry a
// special value. The text drops both the PLMMetaDataRow prefix and the Key ending of the constant.
inline const QString PLMMetaDataRowIsProjectMetaDataHolderKey = QStringLiteral("isProjectMetaDataHolder");

// The root children of a read file that this version does not know, kept as XML text (a list of strings)
// and written back after the known sections, so that a newer version's sections survive a rewrite.
inline const QString PLMCompileFormatUnknownSectionsKey = QStringLiteral("PLMCompileFormatUnknownSections");
