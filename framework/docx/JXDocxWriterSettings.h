#pragma once

// The note, comment and style attributes the writer shares with the reader are in
// framework/conversion/JXDocxImportMapping.h.

#include <QString>

// What the DOCX writer reads besides the text: the settings in its document attributes and the attributes
// a compile puts over the text (each constant's text is its name).

// Settings (document attribute keys).
inline const QString JXDocxHasDifferentFirstPages = QStringLiteral("JXDocxHasDifferentFirstPages");
inline const QString JXDocxStartRegularHeaderAndFooterAfterFrontMatter
    = QStringLiteral("JXDocxStartRegularHeaderAndFooterAfterFrontMatter");
inline const QString JXDocxCountFirstPages = QStringLiteral("JXDocxCountFirstPages");
inline const QString JXDocxHasFacingPages = QStringLiteral("JXDocxHasFacingPages");
inline const QString JXDocxHasDifferentNewPages = QStringLiteral("JXDocxHasDifferentNewPages");
inline const QString JXDocxHasDifferentBackPages = QStringLiteral("JXDocxHasDifferentBackPages");
inline const QString JXDocxNoHeaderOrFooterOnSinglePageSections
    = QStringLiteral("JXDocxNoHeaderOrFooterOnSinglePageSections");
inline const QString JXDocxNoHeaderOrFooterOnBlankSections = QStringLiteral("JXDocxNoHeaderOrFooterOnBlankSections");
inline const QString JXDocxConvertMarkdownInSectionTitles = QStringLiteral("JXDocxConvertMarkdownInSectionTitles");
inline const QString JXDocxFootnotesUsePeriodMarkerStyle = QStringLiteral("JXDocxFootnotesUsePeriodMarkerStyle");
inline const QString JXDocxLinkedFootnotesUseDefaultParagraphStyle
    = QStringLiteral("JXDocxLinkedFootnotesUseDefaultParagraphStyle");
inline const QString JXDocxIndentFootnotesToMatchText = QStringLiteral("JXDocxIndentFootnotesToMatchText");
inline const QString JXDocxHeaderText = QStringLiteral("JXDocxHeaderText");
inline const QString JXDocxFooterText = QStringLiteral("JXDocxFooterText");
inline const QString JXDocxRectoHeaderText = QStringLiteral("JXDocxRectoHeaderText");
inline const QString JXDocxRectoFooterText = QStringLiteral("JXDocxRectoFooterText");
inline const QString JXDocxFirstPagesHeaderText = QStringLiteral("JXDocxFirstPagesHeaderText");
inline const QString JXDocxFirstPagesFooterText = QStringLiteral("JXDocxFirstPagesFooterText");
inline const QString JXDocxNewPagesHeaderText = QStringLiteral("JXDocxNewPagesHeaderText");
inline const QString JXDocxNewPagesFooterText = QStringLiteral("JXDocxNewPagesFooterText");
inline const QString JXDocxBackPagesHeaderText = QStringLiteral("JXDocxBackPagesHeaderText");
inline const QString JXDocxBackPagesFooterText = QStringLiteral("JXDocxBackPagesFooterText");
inline const QString JXDocxHeaderMargin = QStringLiteral("JXDocxHeaderMargin");
inline const QString JXDocxFooterMargin = QStringLiteral("JXDocxFooterMargin");
inline const QString JXDocxColorsAndUnderlinesLinks = QStringLiteral("JXDocxColorsAndUnderlinesLinks");
inline const QString JXDocxParagraphStyles = QStringLiteral("JXDocxParagraphStyles");
inline const QString JXDocxCharacterStyles = QStringLiteral("JXDocxCharacterStyles");
// Attribute dictionaries of the document defaults.
inline const QString JXDocxDefaultParagraphAttributes = QStringLiteral("JXDocxDefaultParagraphAttributes");
inline const QString JXDocxDefaultCharacterAttributes = QStringLiteral("JXDocxDefaultCharacterAttributes");
inline const QString JXDocxAvoidWidowsAndOrphans = QStringLiteral("JXDocxAvoidWidowsAndOrphans");
inline const QString JXDocxNumberOfColumns = QStringLiteral("JXDocxNumberOfColumns");
inline const QString JXDocxColumnSpacing = QStringLiteral("JXDocxColumnSpacing");
inline const QString JXDocxFootnoteNumberingType = QStringLiteral("JXDocxFootnoteNumberingType");
inline const QString JXDocxEndnoteNumberingType = QStringLiteral("JXDocxEndnoteNumberingType");
inline const QString JXDocxFootnoteNumberingRestartType = QStringLiteral("JXDocxFootnoteNumberingRestartType");
inline const QString JXDocxLayoutOrientationVertical = QStringLiteral("JXDocxLayoutOrientationVertical");
// Boolean: the package goes to a path where nothing stands yet, inside a folder the caller makes whole and
// flushes to the disk once (an export of many files), so the file does not wait for the disk itself.
inline const QString JXDocxWritesNewFileWithoutWaiting = QStringLiteral("JXDocxWritesNewFileWithoutWaiting");

// Text attributes.
// A dictionary over a linked comment's anchor: "anchor" true and, when known, the author under
// JXDocxLinkedCommentAuthor.
inline const QString JXDocxInlineCommentAnchorAttributeName = QStringLiteral("JXDocxInlineCommentAnchorAttributeName");
inline const QString JXDocxBookmarkAttributeName = QStringLiteral("JXDocxBookmarkAttributeName");
inline const QString JXDocxPageRefFieldAttributeName = QStringLiteral("JXDocxPageRefFieldAttributeName");
// A dictionary at each section start: title, parent title and type (0 ordinary, 1 recto, 2 verso, 4 front
// matter, 8 back matter).
inline const QString JXDocxSectionInfoAttributeName = QStringLiteral("JXDocxSectionInfoAttributeName");
inline const QString JXDocxSectionInfoTypeKey = QStringLiteral("Type");
inline const QString JXDocxSectionInfoTitleKey = QStringLiteral("Title");
inline const QString JXDocxSectionInfoParentTitleKey = QStringLiteral("ParentTitle");
