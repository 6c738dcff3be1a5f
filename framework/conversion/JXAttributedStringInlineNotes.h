#pragma once

#include "framework/AppKitExport.h"
#include "framework/notes/JXAttributedStringFootnoteProcessing.h"
#include "platform/foundation/Range.h"
#include "platform/text/AttributedString.h"
#include "platform/text/Attributes.h"
#include "platform/text/MutableAttributedString.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// Notes turned into ordinary text for outputs that cannot carry notes: inline annotations become bracketed
// text in their colour, inline footnotes stay between markers or become numbered markers with endnotes
// gathered after the text, before page breaks, at a placeholder or under a heading per section. Linked
// notes are made inline by the caller first (JXNoteConversion), so every footnote seen here is inline.

// Keys of the inline-notes options (a QVariantMap; a missing key takes its default); the number style,
// period style, indent, spacing and page-restart keys are those of the page footnotes.
// Marker style bits: 2 the marker is the bare number, superscript, after a word joiner (else "[n]"); 4 markers in a
// font two thirds the size. Default 6.
inline const QString JXInlineFootnotesMarkerStyle = QStringLiteral("JXInlineFootnotesMarkerStyle");
// Between the text and its endnotes: 0 a line break, 2 ten hyphens, any other value a drawn rule. Default 1.
inline const QString JXInlineFootnotesSeparatorType = QStringLiteral("JXInlineFootnotesSeparatorType");
// Footnotes stay in place between the footnote markers instead of becoming endnotes.
inline const QString JXInlineFootnotesPlacedInlinewithMarkers
    = QStringLiteral("JXInlineFootnotesPlacedInlinewithMarkers");
inline const QString JXInlineFootnoteOpeningMarker = QStringLiteral("JXInlineFootnoteOpeningMarker");
inline const QString JXInlineFootnoteClosingMarker = QStringLiteral("JXInlineFootnoteClosingMarker");
// Put around every paragraph of a footnote placed inline, only together with trimming.
inline const QString JXInlineFootnoteParagraphPrefix = QStringLiteral("JXInlineFootnoteParagraphPrefix");
inline const QString JXInlineFootnoteParagraphSuffix = QStringLiteral("JXInlineFootnoteParagraphSuffix");
inline const QString JXInlineAnnotationOpeningMarker = QStringLiteral("JXInlineAnnotationOpeningMarker");
inline const QString JXInlineAnnotationClosingMarker = QStringLiteral("JXInlineAnnotationClosingMarker");
inline const QString JXInlineNotesTrimWhitespaceBetweenMarkers
    = QStringLiteral("JXInlineNotesTrimWhitespaceBetweenMarkers");
// A map whose first entry (attribute name to value) is added to every marker put around a note.
inline const QString JXInlineEnclosingMarkersAttribute = QStringLiteral("JXInlineEnclosingMarkersAttribute");
// Headings of grouped endnotes: centred (bool) and their font (QFont; the user font by default).
inline const QString JXInlineFootnotesCenterHeadings = QStringLiteral("JXInlineFootnotesCenterHeadings");
inline const QString JXInlineFootnotesHeadingsFont = QStringLiteral("JXInlineFootnotesHeadingsFont");
// Set by compile for plain-text output; nothing here reads it.
inline const QString JXInlineFootnotesPlainText = QStringLiteral("JXInlineFootnotesPlainText");
// With separator 0, no line break between the text and its first endnote (the placeholder placement).
inline const QString JXInlineNoNewlineBeforeFootnotes = QStringLiteral("NoNewlineBeforeFootnotes");

// On each footnote marker and on its endnote's label: the same identifier string, so a later step (a PDF
// link) can join them.
inline const QString JXInlineFootnoteMarkerAttributeName = QStringLiteral("JXInlineFootnoteMarkerAttributeName");
inline const QString JXInlineFootnoteLabelAttributeName = QStringLiteral("JXInlineFootnoteLabelAttributeName");
// The title of a compiled section (a string), the heading of its grouped endnotes.
inline const QString JXEndnotesSectionTitleAttributeName = QStringLiteral("JXEndnotesSectionTitleAttributeName");
// Where the author wants the endnotes (the last one not escaped by a backslash counts).
inline const QString JXEndnotesPlacementMarker = QStringLiteral("<$--ENDNOTES-->");

// One endnote: what stands before it, its text, and the identifier its marker shares.
struct JXEndnoteRecord {
    QString label;
    platform::AttributedString text;
    QString identifier;
};

// The endnotes of one section of the text, under its heading.
struct JXEndnoteSection {
    QString title;
    QList<JXEndnoteRecord> footnotes;
};

namespace JXAttributedStringAdditions {

// A converted copy. annotations: annotations become bracketed text in their colour (off: deleted with
// deleteOthers, else kept). footnotes: footnotes stay between markers or become numbered markers with
// endnotes after the text (off: deleted with deleteOthers, else kept). The text itself never changes.
JX_EXPORT platform::MutableAttributedString
attributedStringWithAnnotationsInline_andFootnotesInline_deleteNoneInlineAttributes_inlineOptions(
    const platform::AttributedString& text, bool annotations, bool footnotes, bool deleteOthers,
    const QVariantMap& options = {});
// The same with the number style 0, the marker style given and the rule as separator.
JX_EXPORT platform::MutableAttributedString
attributedStringWithAnnotationsInline_andFootnotesInline_deleteNoneInlineAttributes_footnoteMarkerStyle(
    const platform::AttributedString& text, bool annotations, bool footnotes, bool deleteOthers, quint64 markerStyle);

// The compile's entry: endnotes placed by groupType (0 after the text; 1 before every page break; 2 before
// the last page break; 3 at the placeholder; other values as 1, or as 0 when grouped), or, with
// groupByHeading (not with placement 1), gathered under a heading per section.
JX_EXPORT platform::MutableAttributedString
attributedStringWithAnnotationsInline_andFootnotesInline_deleteNoneInlineAttributes_inlineOptions_footnotesGroupType_groupFootnotesByHeading(
    const platform::AttributedString& text, bool annotations, bool footnotes, bool deleteOthers,
    const QVariantMap& options, quint64 groupType, bool groupByHeading);

// In place: the footnotes become markers numbered from 1 in every section (the stretch up to and with a
// page break), and their endnotes are inserted under each section's title after the text, before the
// last page break (placement 2) or at the placeholder (placement 3).
JX_EXPORT void groupFootnotesByHeaderInText_inlineOptions_groupType(
    platform::MutableAttributedString& text, const QVariantMap& options, quint64 groupType);
// In place: the footnotes of one section become markers; changeInLength (may be null) receives the change
// in the text's length. Nothing when the section has no footnote.
JX_EXPORT std::optional<JXEndnoteSection> sectionFootnoteInfoByInsertingMarkersInText_sectionRange_inlineOptions(
    platform::MutableAttributedString& text, platform::Range sectionRange, const QVariantMap& options,
    qsizetype* changeInLength = nullptr);
// The hanging indent of grouped endnotes: the widest label (with "." in the period style) drawn with the
// label attributes, rounded up, plus 10 points.
JX_EXPORT double endnoteIndentForEndnoteSections_markerAttributes_usePeriodStyle(
    const QList<JXEndnoteSection>& sections, const platform::Attributes& labelAttributes, bool usePeriodStyle);

} // namespace JXAttributedStringAdditions
