#pragma once

#include <QString>

// The options of the extended RTF writer (a QVariantMap keyed by these texts; a missing key reads as no,
// 0, empty or none), the text attributes through which callers mark sections, bookmarks and page
// references before writing, and the keys of the section information.

// Booleans and texts of the whole document.
inline const QString JXRTFUseMSWordOptions = QStringLiteral("JXRTFUseMSWordOptions");
inline const QString JXRTFForAsposeConversion = QStringLiteral("JXRTFForAsposeConversion");
// A QVariantList of style dictionaries (JXStyle values): the styles the style sheet is built from.
inline const QString JXRTFStyles = QStringLiteral("JXRTFStyles");

// Header and footer texts (strings) and alignments (integers: 0 left, 1 right, 2 centre, 3 justified).
inline const QString JXRTFHeaderString = QStringLiteral("JXRTFHeaderString");
inline const QString JXRTFFooterString = QStringLiteral("JXRTFFooterString");
inline const QString JXRTFHeaderAlignment = QStringLiteral("JXRTFHeaderAlignment");
inline const QString JXRTFFooterAlignment = QStringLiteral("JXRTFFooterAlignment");
inline const QString JXRTFFirstPageHeaderString = QStringLiteral("JXRTFFirstPageHeaderString");
inline const QString JXRTFFirstPageFooterString = QStringLiteral("JXRTFFirstPageFooterString");
inline const QString JXRTFFirstPageHeaderAlignment = QStringLiteral("JXRTFFirstPageHeaderAlignment");
inline const QString JXRTFFirstPageFooterAlignment = QStringLiteral("JXRTFFirstPageFooterAlignment");
inline const QString JXRTFAlternateHeaderString = QStringLiteral("JXRTFAlternateHeaderString");
inline const QString JXRTFAlternateFooterString = QStringLiteral("JXRTFAlternateFooterString");
inline const QString JXRTFAlternateHeaderAlignment = QStringLiteral("JXRTFAlternateHeaderAlignment");
inline const QString JXRTFAlternateFooterAlignment = QStringLiteral("JXRTFAlternateFooterAlignment");
inline const QString JXRTFNewPageHeaderString = QStringLiteral("JXRTFNewPageHeaderString");
inline const QString JXRTFNewPageFooterString = QStringLiteral("JXRTFNewPageFooterString");
inline const QString JXRTFNewPageHeaderAlignment = QStringLiteral("JXRTFNewPageHeaderAlignment");
inline const QString JXRTFNewPageFooterAlignment = QStringLiteral("JXRTFNewPageFooterAlignment");
inline const QString JXRTFBackPagesHeaderString = QStringLiteral("JXRTFBackPagesHeaderString");
inline const QString JXRTFBackPagesFooterString = QStringLiteral("JXRTFBackPagesFooterString");
inline const QString JXRTFBackPagesHeaderAlignment = QStringLiteral("JXRTFBackPagesHeaderAlignment");
inline const QString JXRTFBackPagesFooterAlignment = QStringLiteral("JXRTFBackPagesFooterAlignment");
// QFonts of headers and footers; none writes "\f0" and no size.
inline const QString JXRTFHeaderFont = QStringLiteral("JXRTFHeaderFont");
inline const QString JXRTFFooterFont = QStringLiteral("JXRTFFooterFont");

// Page kinds and numbering (booleans).
inline const QString JXRTFDifferentFirstPages = QStringLiteral("JXRTFDifferentFirstPages");
inline const QString JXRTFStartRegularHeaderAndFooterAfterFrontMatter
    = QStringLiteral("JXRTFStartRegularHeaderAndFooterAfterFrontMatter");
inline const QString JXRTFCountFirstPages = QStringLiteral("JXRTFCountFirstPages");
inline const QString JXRTFHasFacingPages = QStringLiteral("JXRTFHasFacingPages");
inline const QString JXRTFDifferentNewPages = QStringLiteral("JXRTFDifferentNewPages");
inline const QString JXRTFDifferentBackPages = QStringLiteral("JXRTFDifferentBackPages");
inline const QString JXRTFNoHeaderOrFooterOnSinglePages = QStringLiteral("JXRTFNoHeaderOrFooterOnSinglePages");
inline const QString JXRTFIndentFootnotesToMatchText = QStringLiteral("JXRTFIndentFootnotesToMatchText");

// Columns (integers; columns when 2 or more, spacing in twips) and vertical text flow (boolean).
inline const QString JXRTFNumberOfColumns = QStringLiteral("JXRTFNumberOfColumns");
inline const QString JXRTFColumnSpacingInTwips = QStringLiteral("JXRTFColumnSpacingInTwips");
inline const QString JXRTFLayoutOrientationVertical = QStringLiteral("JXRTFLayoutOrientationVertical");

// Notes, passed on to the notes step.
inline const QString JXRTFFootnoteStyle = QStringLiteral("JXRTFFootnoteStyle");
inline const QString JXRTFEndnoteStyle = QStringLiteral("JXRTFEndnoteStyle");
inline const QString JXRTFFootnoteNumberingRestartType = QStringLiteral("JXRTFFootnoteNumberingRestartType");
inline const QString JXRTFFootnotesUsePeriodMarkerStyle = QStringLiteral("JXRTFFootnotesUsePeriodMarkerStyle");
inline const QString JXRTFInlineFootnotesAsEndnotes = QStringLiteral("JXRTFInlineFootnotesAsEndnotes");
inline const QString JXRTFLinkedFootnotesAsEndnotes = QStringLiteral("JXRTFLinkedFootnotesAsEndnotes");
inline const QString JXRTFLinkedCommentsFootnotesAsEndnotes = QStringLiteral("JXRTFLinkedCommentsFootnotesAsEndnotes");

// Paragraph and link handling (booleans).
inline const QString JXRTFAvoidWidowsAndOrphans = QStringLiteral("JXRTFAvoidWidowsAndOrphans");
inline const QString JXRTFUseCocoaStyleListIndents = QStringLiteral("JXRTFUseCocoaStyleListIndents");
inline const QString JXRTFEnsureHyperlinksHaveColorAndUnderline
    = QStringLiteral("JXRTFEnsureHyperlinksHaveColorAndUnderline");
inline const QString JXRTFToDocxEmbedsFonts = QStringLiteral("JXRTFToDocxEmbedsFonts");
inline const QString JXRTFConvertMarkdownInSectionTitles = QStringLiteral("JXRTFConvertMarkdownInSectionTitles");

// User default (boolean): pictures carry their file names.
inline const QString JXRTFExportNisusImageFilenames = QStringLiteral("JXRTFExportNisusImageFilenames");
// User default (boolean): bookmark names lose their underscores.
inline const QString JXRTFRemoveUnderscoresInRTFBookmarks = QStringLiteral("RemoveUnderscoresInRTFBookmarks");
// Style dictionary key (boolean): the style goes into the style sheet even when the text does not use it.
inline const QString JXRTFStyleAlwaysIncludeInDocument = QStringLiteral("JXRTFStyleAlwaysIncludeInDocument");

// Text attributes set by callers: a QVariantMap of section information over each section's text, the
// name of a bookmark over the bookmarked text, the name of the bookmark a page reference shows.
inline const QString JXRTFSectionInfoAttributeName = QStringLiteral("JXRTFSectionInfoAttributeName");
inline const QString JXRTFBookmarkAttributeName = QStringLiteral("JXRTFBookmarkAttribute");
inline const QString JXRTFPageRefFieldAttributeName = QStringLiteral("JXRTFPageRefFieldAttribute");

// Keys of the section information: titles (strings) and whether it belongs to front or back matter.
inline const QString JXRTFSectionTitle = QStringLiteral("SectionTitle");
inline const QString JXRTFSectionParentTitle = QStringLiteral("SectionParentTitle");
inline const QString JXRTFSectionIsPartOfFrontMatter = QStringLiteral("SectionIsFrontMatter");
inline const QString JXRTFSectionIsPartOfBackMatter = QStringLiteral("JXRTFSectionIsPartOfBackMatter");

// Where newspaper columns begin, as its own paragraph in the text.
inline const QString JXRTFColumnsMarker = QStringLiteral("<<**COLUMNS_START_HERE**>>\n");
