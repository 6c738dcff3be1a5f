/*
 * Turns RTF bytes and RTFD packages into text with the framework's attributes, and ranges of such
 * text back into RTFD packages. Plain RTF goes through surgery on the raw string, then the
 * platform reader, then steps on the text that read the tags and flags the surgery left, so the
 * order of the steps matters. RTFD goes to the platform reader without that surgery, and its
 * comments travel in a separate XML file inside the package. Two user defaults decide whether
 * comments and footnotes stay inline. The pasteboard codec at the end joins the plain RTF reader
 * to the extended writer.
 */
#include "framework/conversion/JXExtendedRTFReader.h"

#include "framework/conversion/JXAttributedStringPlumener.h"
#include "framework/conversion/JXExtendedRTFOptions.h"
#include "framework/conversion/JXExtendedRTFWriter.h"
#include "framework/conversion/JXMutableAttributedStringFormatting.h"
#include "framework/conversion/JXMutableAttributedStringRTFHelperMethods.h"
#include "framework/conversion/JXMutableStringRTFHelperMethods.h"
#include "framework/conversion/JXPackageRTFCodec.h"
#include "framework/conversion/JXRTFStyleSheetImport.h"
#include "framework/conversion/JXRTFTagMarkers.h"
#include "framework/notes/JXCommentedTextAdditions.h"
#include "framework/notes/JXNoteConversion.h"
#include "framework/text/JXXMLFiles.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/xml/XMLDocument.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextView.h"
#include "platform/text/io/DocumentAttributes.h"
#include "platform/text/io/RtfReader.h"
#include "platform/text/io/RtfWriter.h"

#include <vector>

namespace extendedrtfreader {

using platform::MutableAttributedString;
using platform::Range;

// Whether the control word at the position is itself a word: not escaped, not continued by a digit.
bool isWholeControlWord(const QString& rtf, qsizetype at, qsizetype length)
{
    const qsizetype end = at + length;
    if (end < rtf.size() && rtf.at(end).isDigit())
        return false;
    qsizetype backslashes = 0;
    for (qsizetype i = at - 1; i >= 0 && rtf.at(i) == u'\\'; --i)
        ++backslashes;
    // Backslashes pair up as escaped ones from the left. With one more before the match, as in
    // "\\ri0", the word's own backslash is the second half of a pair and "ri0" is plain text; with
    // two more, the word is real again.
    return backslashes % 2 == 0;
}

bool containsControlWord(const QString& rtf, const QString& word)
{
    // A rejected match does not end the search, since a real control word may follow an escaped
    // one.
    for (qsizetype at = rtf.indexOf(word); at >= 0; at = rtf.indexOf(word, at + 1)) {
        if (isWholeControlWord(rtf, at, word.size()))
            return true;
    }
    return false;
}

// The private-use bullet of the Symbol font becomes the bullet U+2022; a fallback character after the word
// stays and is skipped by the reader as usual.
void replaceSymbolBullets(QString& rtf)
{
    const QString symbolBullet = QStringLiteral("\\u-3913");
    const QString bullet = QStringLiteral("\\u8226");
    if (!rtf.contains(symbolBullet))
        return;
    QString result;
    result.reserve(rtf.size());
    // Start of the source not yet copied to the result. A rejected match leaves it where it is, so
    // that text goes over unchanged with the next piece.
    qsizetype copied = 0;
    for (qsizetype at = rtf.indexOf(symbolBullet); at >= 0; at = rtf.indexOf(symbolBullet, at + symbolBullet.size())) {
        if (!isWholeControlWord(rtf, at, symbolBullet.size()))
            continue;
        result.append(QStringView(rtf).mid(copied, at - copied));
        result.append(bullet);
        copied = at + symbolBullet.size();
    }
    result.append(QStringView(rtf).mid(copied));
    rtf = std::move(result);
}

// The RTF as bytes, one per character. Characters beyond one byte can only come from inserted tag texts
// (an outline format); they go in as Unicode words of a group of their own.
QByteArray rtfBytes(const QString& rtf)
{
    const bool narrow = std::all_of(rtf.cbegin(), rtf.cend(), [](QChar c) { return c.unicode() < 256; });
    if (narrow)
        return rtf.toLatin1();
    QByteArray bytes;
    // The extra room is only a guess at what the Unicode groups add; the array still grows when
    // they need more.
    bytes.reserve(rtf.size() + 64);
    for (const QChar c : rtf) {
        if (c.unicode() < 256)
            bytes.append(char(c.unicode()));
        else
            bytes.append(QStringLiteral("{\\uc1\\u%1?}").arg(qint16(c.unicode())).toLatin1());
    }
    return bytes;
}

// In long texts the right-margin fix-up is not made; a "\ri0" there shows as the platform reader's tail
// indent of 432 points, which is taken back.
void clearRightMarginTailIndents(MutableAttributedString& text)
{
    // The changes are gathered first and applied after the enumeration, so the attribute runs are
    // not altered while they are being walked.
    std::vector<std::pair<Range, platform::ParagraphStyle>> changes;
    text.enumerateAttribute(platform::ParagraphStyleAttributeName, Range(0, text.length()), {},
        [&changes](const QVariant& value, Range run, bool&) {
            if (!value.canConvert<platform::ParagraphStyle>())
                return;
            platform::ParagraphStyle style = qvariant_cast<platform::ParagraphStyle>(value);
            if (style.tailIndent() != 432.0)
                return;
            style.setTailIndent(0);
            changes.emplace_back(run, style);
        });
    for (const auto& [run, style] : changes)
        text.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(style), run);
}

bool defaultIsOn(const QString& key)
{
    return platform::UserDefaults::standard().boolForKey(key);
}

// The linked comments of an RTFD package, beside its text as a project item's comments file is beside its
// text file: the text keeps each anchor as a comment link, this file the comments.
const QString RTFDCommentsFileName = QStringLiteral("TXT.comments");

} // namespace extendedrtfreader

namespace JXAttributedStringAdditions {

using namespace extendedrtfreader;
namespace Surgery = JXMutableStringRTFHelperMethods;
namespace TextSteps = JXMutableAttributedStringRTFHelperMethods;

std::optional<MutableAttributedString> initWithExtendedRTF_documentAttributes_RTFAttributes(
    const QByteArray& data, QVariantMap* documentAttributes, const QVariantMap& RTFAttributes)
{
    // Data that is not RTF is turned away before documentAttributes is touched.
    if (!platform::RtfReader::looksLikeRTF(data))
        return std::nullopt;
    // One character per byte: the surgery sees the RTF as written and gives bytes beyond ASCII back as
    // they were, for the platform reader to read in the document's code page.
    QString rtf = QString::fromLatin1(data);
    // This has to run before any step puts in tags of its own, or those would be protected too.
    // Its counterpart, restoreTagMarkersInText, runs once the tags have become attributes.
    JXRTFTagMarkers::protectTagMarkersInRTF(rtf);

    JXRTFImageInfo images;
    const bool pictures = rtf.contains(QStringLiteral("\\pict")) || rtf.contains(QStringLiteral("\\object"));
    if (pictures) {
        Surgery::convertRTFImageTagsToPlumenerTagsWithoutLoadingImages_includeCustomPDFData_imageInfo(
            rtf, false, false, &images);
    }
    // Measured after the picture step, so a file of 30 million bytes with 25 million of picture
    // data still counts as small. A text of exactly the limit does too.
    const bool small = rtf.size() <= JXExtendedRTFReaderSizeLimit;
    Surgery::fixUpRTFDefaultFont(rtf);
    bool hasRightMarginWords = false;
    if (small) {
        Surgery::fixUpRTFRightMargins(rtf);
        Surgery::changeRTFHighlightsToRTFBackgroundColors(rtf);
        Surgery::fixUpPlumenerHyperlinks(rtf);
    } else {
        // Noted now because the RTF string is released before the text that needs the correction
        // exists.
        hasRightMarginWords = containsControlWord(rtf, QStringLiteral("\\ri0"));
    }
    replaceSymbolBullets(rtf);
    const bool commentsInline = defaultIsOn(JXRTFImportCommentsInline);
    Surgery::convertRTFCommentsAndFootnotesToPlumenerTagsWithCommentsInline(rtf, commentsInline);

    // Stays empty for long texts and when the caller passes no styles; the replacing step further
    // down takes it either way.
    std::optional<QVariantMap> styleTable;
    if (small) {
        const QVariant styles = RTFAttributes.value(JXRTFStyles);
        if (styles.isValid()) {
            styleTable = JXStringRTFExtensions::stylesImportInfoFromRTFStylesheetForStyles(rtf, styles.toList());
            if (styleTable && !styleTable->isEmpty())
                Surgery::processRTFStylesTableInfoAndAddTags(rtf, *styleTable);
        }
        const QString outlineFormat = RTFAttributes.value(JXRTFOutlineTagFormat).toString();
        if (!outlineFormat.isEmpty())
            Surgery::insertOutlineTagsWithFormat(rtf, outlineFormat);
    }

    const QByteArray prepared = rtfBytes(rtf);
    // The bytes now hold everything, so the string is dropped before the platform reader builds
    // its own copy of a possibly large text.
    rtf = QString();
    std::optional<platform::AttributedString> read = platform::RtfReader::read(prepared, documentAttributes);
    if (!read)
        return std::nullopt;
    MutableAttributedString text(*read);
    read.reset();

    text.beginEditing();
    // Takes off one final newline only: "a\n\n" becomes "a\n". The length test comes first because
    // back() needs a non-empty string.
    if (text.length() > 0 && text.string().back() == u'\n')
        text.deleteCharacters(Range(text.length() - 1, 1));
    if (hasRightMarginWords)
        clearRightMarginTailIndents(text);
    if (pictures)
        TextSteps::insertRTFImages(text, images);
    if (small)
        JXMutableAttributedStringAdditions::replaceStyleImportTagsWithStyleAttributesFromStyleTableInfo(
            text, styleTable);
    // Editing is closed here because the next step returns a new text that replaces this one; the
    // later changes open a pair of their own.
    text.endEditing();
    text = JXAttributedStringPlumener::
        attributedStringByConvertingTagsToAttributesAndRemovingNewlinesAroundAnnotations_stylesString_isMainText(
            text, true, QString(), true);
    text.beginEditing();
    JXMutableAttributedStringAdditions::resizeSuperscriptTextForImport(text);
    TextSteps::deletePeriodsFromStartOfImportedNisusFootnotes(text);
    // Works on the inline annotations that the tag conversion has just made, so it cannot move
    // ahead of it. An absent default counts as no, which makes linked comments the normal result.
    if (!defaultIsOn(JXRTFImportCommentsInline))
        TextSteps::convertInlineAnnotationsToMarginCommentsApplyingRangesUsingImportTags(text);
    if (!defaultIsOn(JXRTFImportFootnotesInline)) {
        // Without the option the marker is an empty string.
        JXMutableAttributedStringPlumener::convertInlineFootnotesToMarginFootnotesWithMarker_standardizeTaggedFootnotes(
            text, RTFAttributes.value(JXRTFFootnoteMarker).toString(), false);
    }
    JXRTFTagMarkers::restoreTagMarkersInText(text);
    text.endEditing();
    return text;
}

std::optional<MutableAttributedString> initWithExtendedRTFDFileWrapper_documentAttributes(
    const platform::FileWrapper& package, QVariantMap* documentAttributes)
{
    const std::optional<platform::AttributedString> read = platform::RtfReader::readRTFD(package, documentAttributes);
    if (!read)
        return std::nullopt;
    MutableAttributedString text
        = JXAttributedStringPlumener::attributedStringByConvertingTagsToAttributesWithStylesString_isMainText(
            *read, QString(), true);
    // A package without the comments file gives a null pointer here, and the text is returned with
    // its anchors alone.
    const std::shared_ptr<platform::FileWrapper> comments = package.fileWrappers().value(RTFDCommentsFileName);
    if (comments && comments->isRegularFile()) {
        // The comment texts are stored as package RTF, so the codec must be in place before they
        // are loaded.
        JXPackageRTFCodec::ensureInstalled();
        // Whitespace is kept because it can be part of a comment's text.
        const platform::XMLDocument document = platform::XMLDocument::fromData(comments->regularFileContents(),
            platform::XMLNodeOption::PreserveWhitespace | platform::XMLNodeOption::PreserveCDATA);
        // A comments file that cannot be read leaves the anchors as plain links rather than losing the text.
        if (const platform::XMLElement root = document.rootElement(); root.name() == QLatin1String("Comments"))
            JXTextStorageCommentedTextStorageAdditions::loadCommentsFromDictionary(
                text, JXTextStorageCommentedTextStorageAdditions::commentsInfoFromXMLRepresentation(root));
    }
    return text;
}

std::shared_ptr<platform::FileWrapper> extendedRTFDFileWrapperFromRange_documentAttributes(
    const platform::AttributedString& text, Range range, const QVariantMap& documentAttributes)
{
    // An empty range is accepted, even at the very end: location 10 and length 0 in a text of 10
    // characters.
    if (range.location < 0 || range.length < 0 || range.max() > text.length())
        return nullptr;
    const QVariantMap attributes = documentAttributes.isEmpty()
        ? QVariantMap {{platform::DocumentTypeDocumentAttribute, platform::RTFDTextDocumentType}}
        : documentAttributes;
    const platform::AttributedString part = text.attributedSubstring(range);
    // The comments as they are before the text's notes become tags; their texts travel as package RTF.
    JXPackageRTFCodec::ensureInstalled();
    const platform::XMLElement comments = JXAttributedStringCommentedTextAdditions::commentsXMLRepresentation(part);
    // The inner call writes attributes as tags, and the outer one then stores the comment and link
    // IDs as link attributes, which is how the anchors survive in the package.
    const MutableAttributedString tagged
        = JXAttributedStringPlumener::attributedStringBySavingCommentAndPlumenerLinkIDsAsLinkAttributes(
            JXAttributedStringPlumener::
                attributedStringByConvertingAttributesToTagsUsingHexadecimalAnnotations_isMainText_stylesString(
                    part, false, true, nullptr),
            true);
    // The range covers the tagged text, whose length differs from the caller's range once tags are
    // in it.
    std::shared_ptr<platform::FileWrapper> package
        = platform::RtfWriter::writeRTFD(tagged, Range(0, tagged.length()), attributes);
    // A text without comments gets no comments file, which the reader accepts.
    if (package && !comments.isNull())
        package->addRegularFile(JXXMLFiles::documentData(comments), RTFDCommentsFileName);
    return package;
}

void installExtendedRTFPasteboardCodec()
{
    platform::RichTextPasteboardCodec codec;
    codec.mimeType = QStringLiteral("text/rtf");
    // When the writer gives nothing, the pasteboard receives empty data.
    codec.write = [](const platform::AttributedString& text) {
        return extendedRTFFromRange_documentAttributes(text, Range(0, text.length()), {}).value_or(QByteArray());
    };
    // Pasting passes no options, so pasted text gets no style IDs from a style sheet and no
    // outline tags; the two user defaults for notes still apply.
    codec.read = [](const QByteArray& data) -> std::optional<platform::AttributedString> {
        std::optional<MutableAttributedString> read
            = initWithExtendedRTF_documentAttributes_RTFAttributes(data, nullptr, {});
        if (!read)
            return std::nullopt;
        return platform::AttributedString(*read);
    };
    platform::TextView::setRichTextPasteboardCodec(codec);
}

} // namespace JXAttributedStringAdditions
