/*
 * Writes rich text as package RTF and reads it back. Writing takes one of three routes: text with
 * images is tagged, given its comment links, written, and then has picture information put into
 * the RTF string; text that only needs tags skips the picture steps; the rest goes straight to the
 * RTF writer. Reading turns picture groups into tags before parsing, then puts the images into the
 * parsed text and converts the remaining tags into attributes and linked images. The notes flag
 * and project path should be the same in both directions, since they govern which tags are used
 * and how linked images are found.
 */
#include "framework/conversion/JXAttributedStringPlumener.h"

#include "framework/conversion/JXAttributedStringAdditions.h"
#include "framework/conversion/JXMutableAttributedStringRTFHelperMethods.h"
#include "framework/conversion/JXMutableStringRTFHelperMethods.h"
#include "framework/foundation/JXAttributedStringAttributeUtilities.h"
#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/StringEscapeParsing.h"
#include "framework/notes/JXComment.h"
#include "framework/notes/JXMutableAttributedStringPlumenerPrivateMethods.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/io/DocumentAttributes.h"
#include "platform/text/io/RtfReader.h"
#include "platform/text/io/RtfWriter.h"

#include <QStringDecoder>

namespace packagecodec {

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

struct CodecOptions {
    bool isMainText = true;
    QString stylesString;
    QString projectPath;
};

// An absent notes key gives an invalid QVariant, which reads as false, so the text counts as a
// main text. Absent strings come out as null strings.
CodecOptions codecOptions(const QVariantMap& options)
{
    return {!options.value(JXPlumenerRTFIsNotesTextOption).toBool(),
        options.value(JXPlumenerRTFStylesStringOption).toString(),
        options.value(JXPlumenerRTFProjectPathOption).toString()};
}

// Footnotes and annotations of files written elsewhere take the form of the program's own notes: inline
// footnotes and (red) inline annotations at their marks. A notes text has no notes of its own, so there
// their text stays plain text.
platform::RtfReader::Options readerOptions(const CodecOptions& settings)
{
    platform::RtfReader::Options options;
    // Both sets are given a value even when they stay empty, because the inserts below go through
    // them with the arrow operator.
    options.footnoteAttributes = platform::Attributes();
    options.annotationAttributes = platform::Attributes();
    if (settings.isMainText) {
        options.footnoteAttributes->insert(JXFootnoteAttributeName, qint64(1));
        options.annotationAttributes->insert(JXAnnotationAttributeName, JXColorAdditions::redAnnotationColor());
    }
    return options;
}

// The map is built once, on first use, and shared by the image, tagged and direct routes, so that
// all of them ask the writer for the same document type.
const QVariantMap& rtfDocumentAttributes()
{
    static const QVariantMap attributes {{platform::DocumentTypeDocumentAttribute, platform::RTFTextDocumentType}};
    return attributes;
}

bool present(const AttributedString& text, const QString& name, Range range)
{
    return JXAttributedStringAttributeUtilities::firstAttribute_inRange_effectiveRange(text, name, range, nullptr)
        .isValid();
}

// Whether the range holds an attachment (images and linked images among them) or a broken image link.
bool holdsImages(const AttributedString& text, Range range)
{
    return present(text, platform::AttachmentAttributeName, range)
        || present(text, JXBrokenImageLinkAttributeName, range);
}

// Decides between the tagged route and the direct one. An attribute that the tag conversion learns
// to handle must be listed here too; otherwise a text carrying nothing but that attribute is
// written directly and loses it.
bool needsTags(const AttributedString& text, Range range, bool isMainText)
{
    static const QStringList mainTextAttributes {JXAnnotationAttributeName, JXFootnoteAttributeName,
        JXCommentAttributeName, platform::LinkAttributeName, JXPreserveFormattingAttributeName,
        JXKeepWithNextAttributeName, JXParagraphStyleIDAttributeName, JXCharacterStyleIDAttributeName};
    static const QStringList notesTextAttributes {JXParagraphStyleIDAttributeName, JXCharacterStyleIDAttributeName};
    for (const QString& name : isMainText ? mainTextAttributes : notesTextAttributes) {
        if (present(text, name, range))
            return true;
    }
    return JXAttributedStringAttributeUtilities::containsHeaderLevels(text);
}

// Plain text of bytes that are not RTF: UTF-8 when they are valid UTF-8, else Windows-1252.
QString plainText(const QByteArray& data)
{
    // Stateless makes an incomplete sequence at the end an error instead of holding it back for a
    // next call. The bytes 63 61 66 E9 end in a UTF-8 lead byte with nothing after it, so they
    // fail here and read as "café" in Windows-1252. Storing the result in a QString runs the
    // decoding, so hasError is meaningful afterwards.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(data);
    if (!utf8.hasError())
        return text;
    // Qt may lack this codec. Latin-1 then stands in; it maps every byte, but 80 to 9F become
    // control characters instead of curly quotes and dashes.
    QStringDecoder windows("windows-1252");
    return windows.isValid() ? QString(windows.decode(data)) : QString::fromLatin1(data);
}

// Writes only on a failure and leaves the caller's error untouched otherwise, so a caller that
// tests it should pass in a fresh one.
void report(platform::Error* error, int code, const QString& description)
{
    if (error)
        *error = platform::Error(JXPackageRTFErrorDomain, code, {{platform::LocalizedDescriptionKey, description}});
}

// A backslash in the text itself is written doubled in RTF, so the source \\pict is visible text,
// not a picture. A plain search would find \pict inside it; this one does not.
bool containsWord(const QString& source, const QString& word)
{
    return !StringEscapeParsing::rangeOfUnescapedString(source, word).isNotFound();
}

} // namespace packagecodec

namespace JXAttributedStringPlumener {

using namespace packagecodec;

QByteArray plumenerPackageRTFFromRange_options_stylesString(
    const AttributedString& text, Range range, const QVariantMap& options, QString* stylesString)
{
    const CodecOptions settings = codecOptions(options);
    // Cleared up front, so the direct route, which never fills it, hands back a null string.
    if (stylesString)
        *stylesString = QString();
    // All later steps use the clamped range, so a range reaching past the end covers only what
    // exists.
    const Range bounded = platform::clampRange(range, text.length());
    QString styles;
    if (holdsImages(text, bounded)) {
        // The inner call runs first and inserts the tags, then the outer one sets the comment
        // links on the tagged copy. The local styles string is always passed, because the
        // converter writes style tags only when it has a string to fill, whether or not the caller
        // wants it.
        MutableAttributedString prepared = attributedStringBySavingCommentAndPlumenerLinkIDsAsLinkAttributes(
            attributedStringByConvertingAttributesToTagsUsingHexadecimalAnnotations_isMainText_stylesString(
                text.attributedSubstring(bounded), false, settings.isMainText, &styles),
            settings.isMainText);
        // Linked images become text tags before the pictures are prepared, since they travel as
        // paths relative to the project and not as picture groups.
        prepared = JXAttributedStringAdditions::
            attributedStringByConvertingSymbolicLinkImageAttachmentsToLinkedImageTagsWithProjectPath(
                prepared, settings.projectPath);
        // images carries the picture information across the write: it is collected from the
        // attributed text here and put into the finished RTF string below, so the three steps must
        // keep this order.
        const JXRTFImageInfo images
            = JXMutableAttributedStringRTFHelperMethods::prepareImagesForRTFExportOnly_pageWidth(prepared, false, 0);
        // The writer's output is 7-bit ASCII, so one character per byte keeps it exactly.
        QString rtf = QString::fromLatin1(platform::RtfWriter::write(prepared, rtfDocumentAttributes()));
        JXMutableStringRTFHelperMethods::insertImageInfoIntoRTF_includeFilenames_useTemporaryDataPlaceholders(
            rtf, images, true, false);
        if (stylesString)
            *stylesString = styles;
        return rtf.toLatin1();
    }
    // Without tags or images the writer can take the range directly, with no copy made.
    if (!needsTags(text, bounded, settings.isMainText))
        return platform::RtfWriter::write(text, bounded, rtfDocumentAttributes());
    const MutableAttributedString tagged = attributedStringBySavingCommentAndPlumenerLinkIDsAsLinkAttributes(
        attributedStringByConvertingAttributesToTagsUsingHexadecimalAnnotations_isMainText_stylesString(
            text.attributedSubstring(bounded), false, settings.isMainText, &styles),
        settings.isMainText);
    if (stylesString)
        *stylesString = styles;
    return platform::RtfWriter::write(tagged, rtfDocumentAttributes());
}

QByteArray plumenerPackageRTFFromRange_options(const AttributedString& text, Range range, const QVariantMap& options)
{
    return plumenerPackageRTFFromRange_options_stylesString(text, range, options, nullptr);
}

MutableAttributedString initWithPlumenerPackageRTF_options(
    const QByteArray& data, const QVariantMap& options, platform::Error* error)
{
    const CodecOptions settings = codecOptions(options);
    if (!platform::RtfReader::looksLikeRTF(data)) {
        // Empty data is an ordinary empty text and raises no error.
        if (!data.isEmpty())
            report(
                error, JXPackageRTFNotRTFError, QStringLiteral("The text file is not RTF; it was read as plain text."));
        return MutableAttributedString(plainText(data));
    }
    // One character per byte: the surgery below sees the RTF as written, and bytes beyond ASCII go back to
    // the reader unchanged, which reads them in the document's code page.
    // Most texts hold neither pictures nor hyphenation: the bytes are searched first, and only a text that holds
    // the word at all is widened to characters and searched again for it unescaped.
    const bool mayHavePictures = data.contains("\\pict") || data.contains("\\plumenerpdf");
    const bool mayHaveHyphenation = data.contains("\\parhyphenfactor");
    // Stays empty when neither search hits; the flags below are then false without looking at it.
    QString source = mayHavePictures || mayHaveHyphenation ? QString::fromLatin1(data) : QString();
    // The byte search can hit an escaped word, so this second search decides whether there really
    // are pictures.
    const bool pictures = mayHavePictures
        && (containsWord(source, QStringLiteral("\\pict")) || containsWord(source, QStringLiteral("\\plumenerpdf")));
    const bool hyphenation = mayHaveHyphenation && containsWord(source, QStringLiteral("\\parhyphenfactor"));
    // Filled while the source is rewritten and needed again after parsing, when insertRTFImages
    // puts the pictures into the text.
    JXRTFImageInfo images;
    if (pictures) {
        JXMutableStringRTFHelperMethods::
            convertRTFImageTagsToPlumenerTagsWithoutLoadingImages_includeCustomPDFData_imageInfo(
                source, false, true, &images);
    }
    // Without pictures the original bytes are parsed. With them it is the rewritten source, turned
    // back into one byte per character.
    const std::optional<AttributedString> read
        = platform::RtfReader::read(pictures ? source.toLatin1() : data, readerOptions(settings), nullptr, nullptr);
    if (!read) {
        report(error, JXPackageRTFUnreadableRTFError,
            QStringLiteral("The text file could not be read as RTF; its source was read as plain text."));
        return MutableAttributedString(plainText(pictures ? source.toLatin1() : data));
    }
    MutableAttributedString text(*read);
    text.beginEditing();
    if (pictures)
        JXMutableAttributedStringRTFHelperMethods::insertRTFImages(text, images);
    // Looks up style numbers in the styles string from the options. With an empty one, style tags
    // are removed and set no style.
    text = attributedStringByConvertingTagsToAttributesWithStylesString_isMainText(
        text, settings.stylesString, settings.isMainText);
    text = JXAttributedStringAdditions::
        attributedStringByConvertingLinkedImageTagsToSymbolicLinkImageAttachmentsWithProjectPath(
            text, settings.projectPath);
    JXMutableAttributedStringRTFHelperMethods::removeWhiteHighlightsIfNecessary(text);
    // Tied to the unescaped control word in the source, so texts whose RTF never mentions
    // hyphenation skip this step.
    if (hyphenation)
        JXMutableAttributedStringPlumenerPrivateMethods::removeParagraphHyphenation(text);
    text.endEditing();
    return text;
}

MutableAttributedString attributedStringBySavingCommentAndPlumenerLinkIDsAsLinkAttributes(
    const AttributedString& text, bool saveLinks)
{
    MutableAttributedString result(text);
    if (!saveLinks)
        return result;
    // The runs are collected first and the links set afterwards, so the text does not change while
    // it is being enumerated.
    QList<std::pair<Range, QString>> links;
    result.enumerateAttribute(JXCommentAttributeName, Range(0, result.length()), platform::EnumerationOption::None,
        [&links](const QVariant& value, Range run, bool&) {
            const JXCommentRef comment = platform::identityObject<JXComment>(value);
            // A comment without an ID could not be found again from its link, so its anchor keeps
            // whatever link it has.
            if (comment && !comment->uniqueID().isEmpty())
                links.append({run, comment->linkURL()});
        });
    if (links.isEmpty())
        return result;
    result.beginEditing();
    // Any link already on the anchor is replaced by the comment's.
    for (const auto& [run, link] : links)
        result.addAttribute(platform::LinkAttributeName, link, run);
    result.endEditing();
    return result;
}

} // namespace JXAttributedStringPlumener
