#pragma once

#include "framework/AppKitExport.h"
#include "framework/conversion/JXMutableStringRTFHelperMethods.h"
#include "framework/notes/JXComment.h"
#include "platform/text/MutableAttributedString.h"

#include <QFont>
#include <QMap>
#include <QVariantMap>
#include <optional>

// User default: the resolution (dots per inch) at which PDF images are rasterised for RTF export; 600
// when unset.
inline const QString JXRTFConvertPDFToPNGResolution = QStringLiteral("JXRTFConvertPDFToPNGResolution");

// The text side of pictures and notes on their way through the platform's RTF reader and writer: images
// become numbered tags with descriptions (and come back at their tags), notes become tag pairs that
// carry the formatting in force around them.
namespace JXMutableAttributedStringRTFHelperMethods {

using platform::MutableAttributedString;

// Replaces each image of the text (symbolic links left alone) by "<<**ZRT_IMG_TAG<n>**>>", n from 0 in
// text order, and answers the descriptions by tag. For the package codec (exportOnly false) PNG and JPEG
// bytes are kept, other bitmaps become PNG and PDF pictures stay PDF; for export every picture is encoded
// as JPEG (for ".jpg" names) or PNG no wider than pageWidth (0: any width). An image whose data cannot be
// had is removed without a tag.
JX_EXPORT JXRTFImageInfo prepareImagesForRTFExportOnly_pageWidth(
    MutableAttributedString& text, bool exportOnly, double pageWidth);

// Puts the pictures of the descriptions back at their tags ("<IMG<n>_PLMV_TAG>"), with the tag's
// attributes; a picture smaller than a point or a pixel is dropped with its tag, a description without
// data leaves its tag as text.
JX_EXPORT void insertRTFImages(MutableAttributedString& text, const JXRTFImageInfo& imageInfo);

// Removes every background colour that is pure white (as read from RTF), inside one editing group.
JX_EXPORT void removeWhiteHighlightsIfNecessary(MutableAttributedString& text);

// Encloses each run of the attribute in "<<**<start name>(<formatting>)**>>" ... "<<**<end name>(...)**>>"
// tags; a "%@" in a name is filled with the run's value (or its propertyKey, or the fallback when that is
// missing or empty) when formatTagsWithAttributeValue is set. Answers whether a run was found.
JX_EXPORT bool
encloseAttribute_withStartTagName_endTagName_trimWhitespace_formatTagsWithAttributeValue_propertyKey_fallbackPropertyValue(
    MutableAttributedString& text, const QString& name, const QString& startTagName, const QString& endTagName,
    bool trimWhitespace, bool formatTagsWithAttributeValue, const QString& propertyKey,
    const QString& fallbackPropertyValue);
JX_EXPORT bool encloseAttribute_withStartTagName_endTagName_trimWhitespace_formatTagsWithAttributeValue(
    MutableAttributedString& text, const QString& name, const QString& startTagName, const QString& endTagName,
    bool trimWhitespace, bool formatTagsWithAttributeValue);
JX_EXPORT bool encloseAttribute_withStartTagName_endTagName_trimWhitespace(MutableAttributedString& text,
    const QString& name, const QString& startTagName, const QString& endTagName, bool trimWhitespace);

// Replaces linked comments, inline annotations and inline footnotes by tag pairs for the RTF writer.
// Each out-parameter may be null: whether annotations and footnotes were found, the most used font of the
// footnotes, and the comments by unique ID. A text with footnotes starts with the footnote settings line
// "<<**JX_FN_OR_ENDN_TAG**>>" in startTagAttributes. leading and trailing (when not empty) go in front of the text,
// before and after that line, in the same rebuild as the footnotes' tags; the text's first character must then
// carry no note (a note at the start takes its tags' attributes from what precedes it).
JX_EXPORT void
replaceCommentsAndFootnotesWithTemporaryTagsForRTFWithStartTagAttributes_containsAnnotations_containsFootnotes_footnoteFont_documentAttributes_commentInfo(
    MutableAttributedString& text, const platform::Attributes& startTagAttributes, bool* containsAnnotations,
    bool* containsFootnotes, std::optional<QFont>* footnoteFont, const QVariantMap& documentAttributes,
    QMap<QString, JXCommentRef>* commentInfo, const platform::AttributedString& leading = {},
    const platform::AttributedString& trailing = {});
// Whether the text's first character carries a comment, an annotation or a footnote.
JX_EXPORT bool startsInNote(const platform::AttributedString& text);

// Repairs around reading and writing RTF, each inside one editing group.
// After reading: the annotations that RTF comments became turn into linked comments over the text each
// covered (import tags "<<<<START_PLMV_CMMT>>>>", "<<<<END_PLMV_CMMT>>>>", "<<!ZRT_CMMT_AUTHOR::<name>>>"),
// two on one range into one; every other annotation becomes a linked comment; each author gets a colour
// of their own (with one author, the default comment colour).
JX_EXPORT void convertInlineAnnotationsToMarginCommentsApplyingRangesUsingImportTags(MutableAttributedString& text);
// After reading: footnotes that begin with a space, a full stop and a no-break space lose the last two.
JX_EXPORT void deletePeriodsFromStartOfImportedNisusFootnotes(MutableAttributedString& text);
// Before writing: list paragraphs take their indents from their tab stops (one: the head indent; two or
// more: the first line's and the head indent).
JX_EXPORT void fixUpListIndents(MutableAttributedString& text);

} // namespace JXMutableAttributedStringRTFHelperMethods

namespace JXAttributedStringRTFHelperMethods {

// The bold, italic and underline state at index as RTF words ("\b1\i0\ul"); at or past the end of the
// text "\b0 \i0 \ul0 ".
JX_EXPORT QString formatPlaceholderRTFStringForAttributesAtIndex(
    const platform::AttributedString& text, qsizetype index);

} // namespace JXAttributedStringRTFHelperMethods
