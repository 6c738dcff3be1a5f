#pragma once

#include "framework/AppKitExport.h"
#include "framework/notes/JXComment.h"
#include "platform/foundation/Range.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// Pictures beside a text on its way through the platform's RTF reader or writer: tag text to the
// picture's description.
//
// Read from RTF (tags "<IMG<n>_PLMV_TAG>"): "ImageData" (PNG or JPEG bytes as the file held them),
// "Filename", "MathML" (empty when none) and, when the RTF shows the picture at another size than its
// own, "DisplaySize" (QSizeF, points); PDF pictures "PDFData" and "Filename"; a metafile that cannot be
// drawn "Filename" and "UndrawableSize".
// Written to RTF (tags "<<**ZRT_IMG_TAG<n>**>>"): "imgData", "filename" (RTF-escaped, without extension),
// "isJPEG", "picw", "pich" (pixels), "picwgoal", "pichgoal" (twips), optionally "picscale" (percent) and
// "MathML"; PDF pictures "pdfData" and "filename".
using JXRTFImageInfo = QMap<QString, QVariantMap>;

inline const QString JXRTFImageDataKey = QStringLiteral("ImageData");
inline const QString JXRTFImageFilenameKey = QStringLiteral("Filename");
inline const QString JXRTFImageMathMLKey = QStringLiteral("MathML");
inline const QString JXRTFImagePDFDataKey = QStringLiteral("PDFData");
inline const QString JXRTFImageDisplaySizeKey = QStringLiteral("DisplaySize");
// A picture whose data is a Windows metafile that could not be drawn: the size it is shown at (QSizeF,
// points); the reader leaves the broken-picture mark with its file name in its place.
inline const QString JXRTFImageUndrawableSizeKey = QStringLiteral("UndrawableSize");
// Why such a picture could not be drawn, when it is known (a string): its data is damaged, or the time for
// drawing ran out before it was drawn.
inline const QString JXRTFImageUndrawableReasonKey = QStringLiteral("UndrawableReason");
inline const QString JXRTFImageDamagedReason = QStringLiteral("damaged");
inline const QString JXRTFImageTimedOutReason = QStringLiteral("timedOut");

// Options of the comment and footnote step of the RTF writer (keys of its options dictionary; absent keys
// read as the default in brackets).
// Integer: 1 right, 2 centred, 3 justified note paragraphs, anything else left as written [0].
inline const QString JXRTFStringFootnoteAlignmentOption = QStringLiteral("FootnoteAlignment");
// Real, points: the size of the note marker inside the note [12].
inline const QString JXRTFStringFootnoteFontSizeOption = QStringLiteral("FootnoteFontSize");
// Real, points: first-line indent of note paragraphs [0].
inline const QString JXRTFStringFootnoteIndentationOption = QStringLiteral("FootnoteIndentation");
// Integer numbering styles of footnotes and endnotes: 0 arabic, 1 and 2 lower- and upper-case letters, 3
// and 4 lower- and upper-case roman, 5 symbols [0].
inline const QString JXRTFStringFootnoteStyleOption = QStringLiteral("FootnoteStyle");
inline const QString JXRTFStringEndnoteStyleOption = QStringLiteral("EndnoteStyle");
// Integer: 1 restart on each page, 2 in each section, anything else continuous [0].
inline const QString JXRTFStringFootnoteRestartOption = QStringLiteral("FootnotesRestartType");
// Boolean: the marker inside the note is a normal-size number, a full stop and a space [false].
inline const QString JXRTFStringFootnotesUsePeriodSpaceStyleOption = QStringLiteral("FootnotesUsePeriodSpaceStyle");
// Booleans: footnotes of kind 1 (typed inline), 2 (from linked footnotes), 3 (from comments) become
// endnotes [false].
inline const QString JXRTFStringConvertInlineFootnotesToEndnotesOption
    = QStringLiteral("ConvertInlineFootnotesToEndnotes");
inline const QString JXRTFStringConvertLinkedFootnotesToEndnotesOption
    = QStringLiteral("ConvertLinkedFootnotesToEndnotes");
inline const QString JXRTFStringConvertLinkedCommentsToEndnotesOption
    = QStringLiteral("ConvertLinkedCommentsToEndnotes");
// Boolean: every annotation carries the date and time of writing [false].
inline const QString JXRTFStringCommentsIncludeDate = QStringLiteral("CommentsIncludeDate");

// Surgery on raw RTF text held as a string (one character per byte): picture groups cut out into tags on
// reading and written in place of tags on writing.
namespace JXMutableStringRTFHelperMethods {

// Replaces every picture group ("\pict", with its "\shppict" or "\object" group around it; alternatives in
// "\nonshppict" groups are deleted) and, with includeCustomPDFData, every "{\*\plumenerpdf ...}" group by
// a tag "<IMG<n>_PLMV_TAG>", n counting from 0 (bitmaps first), and fills imageInfo. withoutLoadingImages
// replaces each picture by "?" and describes none. Pictures whose data does not decode are removed.
JX_EXPORT void convertRTFImageTagsToPlumenerTagsWithoutLoadingImages_includeCustomPDFData_imageInfo(
    QString& rtf, bool withoutLoadingImages, bool includeCustomPDFData, JXRTFImageInfo* imageInfo);

// Writes a picture group in place of each writer tag "<<**ZRT_IMG_TAG<i>**>>" (a missing tag is passed
// over). With useTemporaryDataPlaceholders the hexadecimal data is left as a short placeholder and the
// answer maps each placeholder to its data; otherwise the answer is empty.
JX_EXPORT QMap<QString, QString> insertImageInfoIntoRTF_includeFilenames_useTemporaryDataPlaceholders(
    QString& rtf, const JXRTFImageInfo& imageInfo, bool includeFilenames, bool useTemporaryDataPlaceholders);

// Puts the data back in place of the first occurrence of each placeholder.
JX_EXPORT void replaceRTFImageDataPlaceholdersWithData(QString& rtf, const QMap<QString, QString>& placeholders);

// Reading fix-ups, before the platform reader parses the text.
// The default font ("\deff<n>") becomes font 0: fonts 0 and n exchange their numbers everywhere.
JX_EXPORT void fixUpRTFDefaultFont(QString& rtf);
// Deletes "\ri0" words (with the space of "\ri0 \"), which some readers take for a right indent.
JX_EXPORT void fixUpRTFRightMargins(QString& rtf);
// "\highlight<n>" becomes "\cb<n>" ("\highlight0": "\cb" without number).
JX_EXPORT void changeRTFHighlightsToRTFBackgroundColors(QString& rtf);
// Rebuilds the instruction group of a link field to a project item that a word processor split into runs
// or escaped, as one "{\*\fldinst HYPERLINK "x-plumener-item:///..."}" group.
JX_EXPORT void fixUpPlumenerHyperlinks(QString& rtf);

// Writing fix-ups, after the platform writer.
// Font table names that differ from the face's full name: with replace (and, with embeddableOnly, only
// for TrueType faces) the name becomes the full name, otherwise "{\*\falt <full name>}" is added.
JX_EXPORT void fixUpFontTableFontNamesWithFullNamesUsingReplace_embeddableFontsOnly(
    QString& rtf, bool replace, bool embeddableOnly);
// "\cb<n>" becomes "\highlight<n>"; for Word "\cb1 " becomes "\highlight0 " (no highlight).
JX_EXPORT void changeRTFBackgroundColorsToRTFHighlightsForMSWord(QString& rtf, bool forMSWord);
// Link fields to "bkmklink://<name>" become the bookmark form of the field ("HYPERLINK \\l <name>").
JX_EXPORT void updateInternalRTFHyperlinks(QString& rtf);

// Comments and footnotes.
// Reading: footnote and endnote groups become "{\PLMV_FN=" ... "\END_PLMV_FN}" text, annotation groups
// the annotation tags (red) with "<<!ZRT_CMMT_AUTHOR::<author>>>" after them, and, unless commentsInline,
// anchor groups "<<<<START_PLMV_CMMT>>>>" and "<<<<END_PLMV_CMMT>>>>". Table nesting words inside notes
// are dropped.
JX_EXPORT void convertRTFCommentsAndFootnotesToPlumenerTagsWithCommentsInline(QString& rtf, bool commentsInline);
// Deletes every "\itap<n>" in the range; answers the range shortened by what was deleted.
JX_EXPORT platform::Range removeRTFItapTagsFromRange(QString& rtf, platform::Range range);
// Writing: the writer's placeholder tags of comments, annotations and footnotes become annotation,
// footnote and endnote groups, numbered, with the footnote settings of the options at
// "<<**JX_FN_OR_ENDN_TAG**>>". sectionFootnotesTag (may be null) receives the settings each section repeats.
JX_EXPORT void
insertCommentsAndFootnotesRTFWithOptions_documentAttributes_footnoteFontTag_commentInfo_containsAnnotations_sectionFootnotesTag(
    QString& rtf, const QVariantMap& options, const QVariantMap& documentAttributes, const QString& footnoteFontTag,
    const QMap<QString, JXCommentRef>& commentInfo, bool containsAnnotations, QString* sectionFootnotesTag);
// Replaces every pair "<<**<start>(<value>)**>>" ... "<<**<end>(<value>)**>>" by startRTF (endRTF), the
// font words in force there, the value (backslashes undoubled) and a space. With a paragraph style code,
// every "\pard\" between the two gets it after "\pard".
JX_EXPORT void replacePlaceholderTagsWithRTFUsingStartTagName_endTagName_startRTF_endRTF_forceParagraphStyleCode(
    QString& rtf, const QString& startTagName, const QString& endTagName, const QString& startRTF,
    const QString& endRTF, const QString& forceParagraphStyleCode);
JX_EXPORT void replacePlaceholderTagsWithRTFUsingStartTagName_endTagName_startRTF_endRTF(QString& rtf,
    const QString& startTagName, const QString& endTagName, const QString& startRTF, const QString& endRTF);

// Style sheets and styles.
// Writing: marks the first link field of each URL with character style styleNumber (dropping its
// underline colour) and answers that style's style-sheet entry; nothing for an empty list.
JX_EXPORT std::optional<QString> stylesheetCharacterStylesByInsertingCharacterStylesForColoredHyperlinks_styleNumber(
    QString& rtf, const QStringList& URLs, qint64 styleNumber);
// Writing: the writer's character-style tags ("<$--PLM_STYLE_NUM::<n>-->" ... "<$--PLM_STYLE_RESET-->")
// become "{\cs<n> ...}" groups.
JX_EXPORT void replaceCharacterStyleTagsWithRTF(QString& rtf);
// The text that closes a character-style group over the range between its end and previous-attributes
// tags: "}" or, when that text holds a brace, the text and "}".
JX_EXPORT QString _RTFCharacterStyleClosingTagForRange(const QString& rtf, platform::Range range);
// Reading: wraps the runs of every style of the info's keys ("PARA::<n>", "CHAR::<n>") in the body in
// "{<$--PLM_<key>-->}" and "{<!--PLM_<key>-->}" groups.
JX_EXPORT void processRTFStylesTableInfoAndAddTags(QString& rtf, const QVariantMap& styleTableInfo);
// Reading: after each "\outlinelevel<digits>" outside the style sheet, a group holding the format with
// "%@" replaced by the digits. An empty format does nothing.
JX_EXPORT void insertOutlineTagsWithFormat(QString& rtf, const QString& format);

} // namespace JXMutableStringRTFHelperMethods
