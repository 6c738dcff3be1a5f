#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Range.h"
#include "platform/text/AttributedString.h"
#include "platform/text/MutableAttributedString.h"

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>
#include <optional>

// The extended RTF writer: a text as word-processor RTF with the project's style sheet, headers and
// footers by page kind and section, page numbering, columns, bookmarks and page references, notes,
// comments, pictures, keep-with-next and widow control (options in JXExtendedRTFOptions.h).
//
// It prepares a copy of the text, marking with plain-text tags what the platform's RTF writer cannot
// express, lets that writer write the copy, and then replaces the tags in the RTF by the RTF they stand
// for. The pieces below are the steps' building blocks.
namespace JXAttributedStringAdditions {

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

// The RTF of the range (7-bit ASCII), or nothing when the platform writer gives nothing. Without document
// attributes the document type RTF is used. The text is not changed.
JX_EXPORT std::optional<QByteArray> extendedRTFFromRange_documentAttributes_RTFAttributes(
    const AttributedString& text, Range range, const QVariantMap& documentAttributes, const QVariantMap& RTFAttributes);
JX_EXPORT std::optional<QByteArray> extendedRTFFromRange_documentAttributes(
    const AttributedString& text, Range range, const QVariantMap& documentAttributes);

// The insertion point the page-size step would take from the ranges of the page words it found: none, for
// every input, so that the missing words go before "\viewkind" (or the first "\pard").
JX_EXPORT Range JXMaxRangeOfNonEmptyTextRanges(const QList<Range>& ranges);

// Headers, footers and sections.
// (paper width − left − right margin) × 20, truncated; 7200 when the paper size or a side margin is missing.
JX_EXPORT qint64 twipsToRightMarginWithDocumentAttributes(const QVariantMap& documentAttributes);
// The control word selecting the font ("\f3 " when found with a trailing space, "\f0 " for none or an
// unknown font); with a main RTF a font that its table lacks is added there and its new word answered
// without trailing space.
JX_EXPORT QString RTFFontTagForFont_mainRTFString(const std::optional<QFont>& font, QString* mainRTF);
JX_EXPORT QString RTFFontTagForFont(const std::optional<QFont>& font);
// A header or footer text as RTF, its markup converted and the section placeholders filled in with the
// title and parent title (already RTF text).
JX_EXPORT QString RTFHeaderOrFooterWithSectionTitle_sectionParentTitle_RTFAttributes(
    const QString& text, const QString& title, const QString& parentTitle, const QVariantMap& RTFAttributes);
// One header or footer group for the control word ("header", "footerf" ...): empty for an empty text.
JX_EXPORT QString headerOrFooterRTFForControl_withString_fontRTF_fontSize_alignment_twipsToRightMargin(
    const QString& control, const QString& rtfText, const QString& fontTag, double fontSize, int alignment,
    qint64 twipsToRightMargin);

// Bookmarks: the name a bookmark of the source text gets (letters, digits and "_", at most 30 characters;
// a source that cleans to nothing or is cut keeps apart from others by a digest of its text).
JX_EXPORT QString RTFBookmarkNameForString(const QString& source);

// Style sheet. An entry of the style table: "RTF", "Number" (decimal string), "Name", "StyleType",
// "FontTableInfo", "ColorTableInfo", "IncludesFontInfo", "AllCaps", "HeaderLevel" and "NextStyle".
using JXRTFStyleTable = QMap<QString, QVariantMap>;
// The table of the styles (style dictionaries) that the text uses or that always go into documents;
// nothing for no styles.
JX_EXPORT std::optional<JXRTFStyleTable> stylesRTFTableInfoForStyles_documentAttributes(
    const AttributedString& text, const QVariantList& styles, const QVariantMap& documentAttributes);
// A style's control words cut out of the platform's RTF of a sample text in its attributes.
JX_EXPORT std::optional<QString>
styleRTFSubstringFromRTFDummyString_styleType_keepWithNextType_includeFontFamily_includeFontSize(
    const QString& sampleRTF, qint64 styleType, int keepWithNext, bool includeFontFamily, bool includeFontSize);
// The style sheet entries of the table for the main RTF: paragraph and character entries (each sorted),
// whether a paragraph style is named "Normal", the next free character style number (0 for none).
JX_EXPORT void
getRTFParagraphStylesString_characterStylesString_hasNormalDefinition_forStylesTableInfo_mainRTFString_forMSWord_nextCharacterStyleNumber(
    QString* paragraphStyles, QString* characterStyles, bool* hasNormalDefinition, const JXRTFStyleTable& table,
    const QString& mainRTF, bool forMSWord, qint64* nextCharacterStyleNumber);

} // namespace JXAttributedStringAdditions

namespace JXMutableAttributedStringAdditions {
// Wraps each character-style run (not touching a note) in the tags that the RTF string edits turn into a
// "{\cs<n> ...}" group.
JX_EXPORT void insertTemporaryCharacterStyleTagsWithStylesInfo(
    platform::MutableAttributedString& text, const JXAttributedStringAdditions::JXRTFStyleTable& table);
} // namespace JXMutableAttributedStringAdditions
