/*
 * Turns pictures and notes in attributed text into plain-text tags that can travel through RTF,
 * and puts pictures back at their tags after reading. Most of the work has two phases: a walk over
 * the unchanged text collects ranges with what shall stand in their place, then replacePieces
 * rebuilds the text in one go, so the offsets found in the walk stay valid. The image functions
 * share a map from tag to description, which prepareImagesForRTFExportOnly_pageWidth fills and
 * insertRTFImages reads. The note functions all end in encloseRunsLeadingWith, which writes a tag
 * before and after each run, and switchesAt supplies the formatting words inside those tags. Notes
 * are handled one attribute after another, so tags written in one pass must not look like runs to
 * the next.
 */
#include "framework/conversion/JXMutableAttributedStringRTFHelperMethods.h"

#include "framework/conversion/JXAttributedStringAdditions.h"
#include "framework/conversion/JXAttributedStringDiffExtensions.h"
#include "framework/conversion/JXStringRTFHelperMethods.h"
#include "framework/foundation/JXAttributedStringTrimming.h"
#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/images/JXImageAdditions.h"
#include "framework/text/JXAttributedStringAttachments.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/ImageRep.h"
#include "platform/foundation/PathUtilities.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/JoinedAttributedString.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/io/DocumentAttributes.h"

#include <QBuffer>
#include <QSet>
#include <cmath>

namespace rtfplaceholders {

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::Range;
using platform::TextAttachment;

// The range counts in the text as it stands before the rebuild, not after earlier replacements. An
// empty replacement deletes the range, and an empty range inserts without removing anything.
struct PieceReplacement {
    Range range;
    AttributedString replacement;
};

// Replaces ranges given in text order and apart from one another by rebuilding the text once, so that the
// cost does not grow with the number of ranges times the length of the text. The text takes the rebuilt one as
// it is: its callers hold no reference to its string across the rebuild.
void replacePieces(MutableAttributedString& text, const std::vector<PieceReplacement>& replacements)
{
    if (replacements.empty())
        return;
    std::vector<platform::JoinedAttributedString::Stretch> stretches;
    // Each piece adds at most one kept stretch before it and its own replacement, and one kept
    // tail may follow: 2n + 1 in all.
    stretches.reserve(2 * replacements.size() + 1);
    // Marks how far the old text has been dealt with, whether kept or replaced. With a text of 10
    // characters and the ranges 2 to 5 and 5 to 6, the stretches are old 0 to 2, the first
    // replacement, the second replacement and old 6 to 10. Nothing is kept between the two, since
    // the second range starts where copied already stands.
    qsizetype copied = 0;
    for (const PieceReplacement& piece : replacements) {
        if (piece.range.location > copied)
            stretches.push_back({&text, Range(copied, piece.range.location - copied)});
        // The stretch points to the replacement inside the caller's vector, so that vector must
        // stay as it is until the join has been built.
        stretches.push_back({&piece.replacement, Range(0, piece.replacement.length())});
        copied = piece.range.max();
    }
    if (copied < text.length())
        stretches.push_back({&text, Range(copied, text.length() - copied)});
    // The join reads from text through the stretches' pointers, so it has to be made before text
    // takes on its new contents.
    const platform::JoinedAttributedString result(stretches);
    text.beginEditing();
    text.adoptAttributedString(result);
    text.endEditing();
}

// The marker may stand anywhere in the first 1024 bytes, so data with some bytes ahead of the PDF
// header still counts as PDF.
bool isPDFData(const QByteArray& data)
{
    return data.left(1024).contains("%PDF-");
}

// The text form needs both marks: plain PostScript starts with the same words but lacks "EPSF" in
// its first 64 bytes and is not taken for EPS. The other form is known by its first four bytes
// alone.
bool isEPSData(const QByteArray& data)
{
    return (data.startsWith("%!PS-Adobe") && data.left(64).contains("EPSF")) || data.startsWith("\xc5\xd0\xd3\xc6");
}

// The preferred name wins over the actual one. The result is a null string without a wrapper and
// may also be empty with one, so callers test isEmpty.
QString attachmentFilename(const TextAttachment& attachment)
{
    const auto& wrapper = attachment.fileWrapper();
    if (!wrapper)
        return QString();
    return wrapper->preferredFilename().isEmpty() ? wrapper->filename() : wrapper->preferredFilename();
}

// The description of one image for the package codec, or nothing when it is no image or gives no data.
std::optional<QVariantMap> codecDescription(const TextAttachment& attachment, const QString& escapedName)
{
    const auto& wrapper = attachment.fileWrapper();
    // A wrapper that is not a regular file counts as having no data, which leaves the attachment's
    // own image as the only source further down.
    const QByteArray data = wrapper && wrapper->isRegularFile() ? wrapper->regularFileContents() : QByteArray();
    // PDF pictures stay PDF; so do EPS and Windows metafiles, which this platform cannot draw and so cannot
    // convert.
    if (isPDFData(data) || isEPSData(data) || !JXImageAdditions::metafileExtensionForData(data).isEmpty())
        return QVariantMap {{QStringLiteral("pdfData"), data}, {QStringLiteral("filename"), escapedName}};
    QByteArray encoded;
    bool isJPEG = false;
    QSize pixels;
    QSizeF own;
    // When the header is recognised, the bytes go through unchanged and only format, pixel count
    // and size are read from it. Encoding such a picture again would cost time and, for JPEG,
    // quality.
    if (const std::optional<platform::ImageRep::BitmapHeader> header = platform::ImageRep::bitmapHeaderFromData(data)) {
        encoded = data;
        isJPEG = header->format == "jpeg";
        pixels = header->pixels;
        own = header->size;
    } else {
        platform::ImageRep rep = platform::ImageRep::fromData(data);
        // Data that gives no bitmap falls back on the image the attachment holds in memory. What
        // comes out of this branch is PNG, so isJPEG stays false.
        if (!rep.isBitmap() && !attachment.image().isNull())
            rep = platform::ImageRep::bitmap(attachment.image());
        if (!rep.isBitmap())
            return std::nullopt;
        encoded = rep.representationUsingType(platform::BitmapImageFileType::PNG);
        pixels = rep.pixels().size();
        own = rep.size();
    }
    if (encoded.isEmpty())
        return std::nullopt;
    // Bounds set on the attachment are the size the picture is shown at and win over its own size.
    // Empty bounds mean that no size was set.
    const QSizeF shown = attachment.bounds().isEmpty() ? own : attachment.bounds().size();
    // picw and pich count pixels, while picwgoal and pichgoal are twips, 20 to a point, with the
    // fraction cut off: a width of 100.33 points gives 2006.6 and is stored as 2006.
    return QVariantMap {{QStringLiteral("imgData"), encoded}, {QStringLiteral("filename"), escapedName},
        {QStringLiteral("isJPEG"), isJPEG}, {QStringLiteral("picw"), qint64(pixels.width())},
        {QStringLiteral("pich"), qint64(pixels.height())},
        {QStringLiteral("picwgoal"), qint64(std::trunc(shown.width() * 20))},
        {QStringLiteral("pichgoal"), qint64(std::trunc(shown.height() * 20))}};
}

// The description of one image for export to other programs: JPEG or PNG, PDF pages rasterised.
std::optional<QVariantMap> exportDescription(
    const TextAttachment& attachment, const QString& escapedName, const QString& extension, double pageWidth)
{
    const auto& wrapper = attachment.fileWrapper();
    // The file's bytes come first and the image in memory is used only when they give no picture.
    platform::Image image = wrapper && wrapper->isRegularFile()
        ? platform::Image::fromData(wrapper->regularFileContents())
        : platform::Image();
    if (image.isNull() && !attachment.image().isNull())
        image = platform::Image::fromQImage(attachment.image());
    if (image.isNull())
        return std::nullopt;
    // The shown size is set before the conversion, since the twips written below are the ones the
    // conversion reports for this image.
    if (!attachment.bounds().isEmpty())
        image.setSize(attachment.bounds().size());
    // The choice follows the file name's extension and not the data. The caller passes the
    // extension in lower case, so "JPG" matches too.
    const bool jpeg = extension == u"jpg" || extension == u"jpeg";
    const QVariant setting = platform::UserDefaults::standard().objectForKey(JXRTFConvertPDFToPNGResolution);
    // The default counts as set as soon as an object is stored for it, so a stored 0 is used as 0
    // and only a missing value gives 600.
    const double resolution = setting.isValid()
        ? double(platform::UserDefaults::standard().integerForKey(JXRTFConvertPDFToPNGResolution))
        : 600.0;
    // Either the name or the bytes can mark a PDF, so one with a missing or different extension is
    // still rasterised at the chosen resolution. Other pictures pass 0 as their resolution.
    const bool pdf = extension == u"pdf" || isPDFData(wrapper ? wrapper->regularFileContents() : QByteArray());
    // Filled by the conversion below. The sizes in the description come from here because the
    // converted picture can differ in pixels from its source, for example when it is limited to
    // pageWidth.
    QVariantMap info;
    const QByteArray data = JXImageAdditions::representationUsingType_PDFResolution_maxPDFWidth_useJPEGCompression_info(
        image, jpeg ? platform::BitmapImageFileType::JPEG : platform::BitmapImageFileType::PNG, pdf ? resolution : 0,
        pageWidth, true, &info);
    if (data.isEmpty())
        return std::nullopt;
    QVariantMap description {{QStringLiteral("imgData"), data}, {QStringLiteral("filename"), escapedName},
        {QStringLiteral("isJPEG"), jpeg},
        {QStringLiteral("picw"), info.value(JXImageAdditions::JXConvertedImagePixelsWidth).toLongLong()},
        {QStringLiteral("pich"), info.value(JXImageAdditions::JXConvertedImagePixelsHeight).toLongLong()},
        {QStringLiteral("picwgoal"), info.value(JXImageAdditions::JXConvertedImageTwipsWidth).toLongLong()},
        {QStringLiteral("pichgoal"), info.value(JXImageAdditions::JXConvertedImageTwipsHeight).toLongLong()}};
    // The scale goes in only when the conversion reported one, so a reader of the description can
    // tell "no scale" from a value of 0.
    if (info.contains(JXImageAdditions::JXConvertedImagePDFScalePercentage))
        description.insert(
            QStringLiteral("picscale"), info.value(JXImageAdditions::JXConvertedImagePDFScalePercentage));
    return description;
}

// Whether the image data gives a picture of at least a point and a pixel each way.
bool isVisiblePicture(const QByteArray& data)
{
    // A recognised header settles the question without building an image from the data.
    if (const std::optional<platform::ImageRep::BitmapHeader> header = platform::ImageRep::bitmapHeaderFromData(data))
        return header->size.width() >= 1 && header->size.height() >= 1;
    const platform::Image image = platform::Image::fromData(data);
    if (image.isNull() || image.size().width() < 1 || image.size().height() < 1)
        return false;
    const platform::ImageRep rep = JXImageAdditions::bitmapImageRep(image);
    // A picture that has no bitmap form has no pixels to count and passes on its size in points
    // alone.
    return !rep.isBitmap() || (rep.pixelsWide() >= 1 && rep.pixelsHigh() >= 1);
}

QString switchesAt(const AttributedString& text, qsizetype index)
{
    // An index equal to the length is normal here: it is asked for when a run ends with the text.
    // No character exists there to read attributes from, so everything is switched off.
    if (index >= text.length())
        return QStringLiteral("\\b0 \\i0 \\ul0 ");
    const Attributes attributes = text.attributesAtIndex(index);
    const QFont font = attributes.value(platform::FontAttributeName).value<QFont>();
    // A character without a font attribute counts as neither bold nor italic, whatever the default
    // QFont says.
    const bool hasFont = attributes.contains(platform::FontAttributeName);
    const bool bold = hasFont && font.bold();
    const bool italic = hasFont && font.italic();
    const bool underlined = attributes.value(platform::UnderlineStyleAttributeName).toLongLong() != 0;
    return QString(bold ? QStringLiteral("\\b1") : QStringLiteral("\\b0"))
        + (italic ? QStringLiteral("\\i1") : QStringLiteral("\\i0"))
        + (underlined ? QStringLiteral("\\ul") : QStringLiteral("\\ul0"));
}

// Finds the text that fills "%@". With a propertyKey, a comment answers only to "uniqueID" and
// "author" and a map is looked up by the key; any other value or key leaves the text empty.
// Without a key, a comment gives its unique ID and other values their string form.
QString valueText(const QVariant& value, const QString& propertyKey, const QString& fallback)
{
    QString text;
    if (!propertyKey.isEmpty()) {
        if (const JXCommentRef comment = platform::identityObject<JXComment>(value)) {
            if (propertyKey == u"uniqueID")
                text = comment->uniqueID();
            else if (propertyKey == u"author")
                text = comment->author();
        } else if (value.metaType() == QMetaType::fromType<QVariantMap>()) {
            text = value.toMap().value(propertyKey).toString();
        }
    } else if (const JXCommentRef comment = platform::identityObject<JXComment>(value)) {
        text = comment->uniqueID();
    } else {
        text = value.toString();
    }
    // A null fallback means that none was given, and the text then stays empty.
    return text.isEmpty() && !fallback.isNull() ? fallback : text;
}

// The enclosing of every run of the attribute, with leading (when given) put before the whole text in the
// same rebuild once a run is found: a text put in front of a long text on its own moves all of it.
bool encloseRunsLeadingWith(MutableAttributedString& text, const QString& name, const QString& startTagName,
    const QString& endTagName, bool trimWhitespace, bool formatTagsWithAttributeValue, const QString& propertyKey,
    const QString& fallbackPropertyValue, const AttributedString* leading)
{
    static const QStringList noteAttributes {JXFootnoteAttributeName, JXAnnotationAttributeName, JXCommentAttributeName,
        JXLinkedCommentAttributeName, platform::LinkAttributeName};
    // Tags borrow attributes from neighbouring characters, which may belong to a note or a link.
    // If those attributes stayed, the tag would join that run, and a later pass for another kind
    // of note would enclose the tag along with the note's text.
    const auto withoutNotes = [](Attributes attributes) {
        for (const QString& note : noteAttributes)
            attributes.remove(note);
        return attributes;
    };
    // Every run is enclosed in one pass over the text as it is and the text is rebuilt once: one insertion per
    // tag would move the rest of a long text for each note. The tags take the attributes of the character
    // that precedes them once the earlier runs are enclosed, which is the end tag of a run just before.
    bool found = false;
    // The outer editing group holds the link removals in the loop and the rebuild at the end
    // together as one change.
    text.beginEditing();
    std::vector<PieceReplacement> pieces;
    // No run can start at -1, so the first run never counts as following another.
    qsizetype previousRunEnd = -1;
    Attributes previousEndTagAttributes;
    qsizetype position = 0;
    while (position < text.length()) {
        Range run;
        const QVariant value = text.attribute(name, position, &run, Range(position, text.length() - position));
        // The position moves on before the value is tested, because stretches without the
        // attribute are reported as runs too and must be stepped over.
        position = run.max();
        if (!value.isValid())
            continue;
        found = true;
        // The link is taken off before the body is copied below, so the enclosed text no longer
        // carries it. Only attributes change here, so the length and the offsets of the walk stay
        // the same.
        if (name == JXCommentAttributeName)
            text.removeAttribute(platform::LinkAttributeName, run);
        const QString tagValue
            = formatTagsWithAttributeValue ? valueText(value, propertyKey, fallbackPropertyValue) : QString();
        const auto tagText = [&](const QString& tagName, const QString& switches) -> QString {
            QString filled = tagName;
            if (formatTagsWithAttributeValue)
                filled.replace(QStringLiteral("%@"), tagValue);
            return QStringLiteral("<<**") + filled + u'(' + switches + QStringLiteral(")**>>");
        };
        // The start tag carries the formatting of the run's first character and the end tag that
        // of the first character after the run, so the note's own formatting does not leak into
        // what follows. Both are read from the untrimmed run.
        const QString startTag = tagText(startTagName, switchesAt(text, run.location));
        const QString endTag = tagText(endTagName, switchesAt(text, run.max()));
        AttributedString body = text.attributedSubstring(run);
        // Only the copy is trimmed, while the piece still covers the whole run, so white space at
        // the edges of the note disappears from the text. A run of nothing but white space leaves
        // an empty body between its two tags.
        if (trimWhitespace)
            body = JXAttributedStringTrimming::attributedStringByTrimmingWhitespace(body);
        Attributes before;
        // For the touching runs 4 to 7 and 7 to 9, the second takes over the attributes of the
        // first one's end tag. Character 6 would be the wrong source, since after the rebuild that
        // end tag stands between the two.
        if (run.location > 0)
            before
                = run.location == previousRunEnd ? previousEndTagAttributes : text.attributesAtIndex(run.location - 1);
        // Inside the text the end tag follows the character before the run, without its paragraph
        // style. At the very start it follows the last character of the body. When the body is
        // empty it gets no attributes at all.
        Attributes endAttributes;
        if (run.location > 0 && !body.isEmpty()) {
            endAttributes = before;
            endAttributes.remove(platform::ParagraphStyleAttributeName);
        } else if (!body.isEmpty()) {
            endAttributes = body.attributesAtIndex(body.length() - 1);
        }
        endAttributes = withoutNotes(endAttributes);
        // At the very start the start tag goes before the run itself, or before the end tag of an empty one.
        const Attributes startAttributes = withoutNotes(run.location > 0 ? before
                : body.isEmpty()                                         ? endAttributes
                                                                         : body.attributesAtIndex(0));
        MutableAttributedString enclosed(startTag, startAttributes);
        enclosed.append(body);
        enclosed.append(AttributedString(endTag, endAttributes));
        // The walk goes forward and runs do not overlap, which gives the pieces the order that
        // replacePieces relies on.
        pieces.push_back({run, enclosed});
        previousRunEnd = run.max();
        previousEndTagAttributes = endAttributes;
    }
    // The empty range at 0 comes first in the list, so the leading text lands ahead of a run that
    // also starts at 0. The tags' attributes were worked out without it, which is why such a first
    // run would not take its attributes from the leading text.
    if (found && leading)
        pieces.insert(pieces.begin(), {Range(0, 0), *leading});
    replacePieces(text, pieces);
    text.endEditing();
    return found;
}

} // namespace rtfplaceholders

namespace JXMutableAttributedStringRTFHelperMethods {

using namespace rtfplaceholders;

// The enumeration only reads the text and notes what to do; the replacing happens afterwards in
// one rebuild. Each run with an attachment ends in one of three ways: left alone, removed, or
// replaced by a tag whose description goes into the result.
JXRTFImageInfo prepareImagesForRTFExportOnly_pageWidth(MutableAttributedString& text, bool exportOnly, double pageWidth)
{
    // An empty tag stands for removing the run.
    struct Replacement {
        Range range;
        QString tag;
    };
    JXRTFImageInfo info;
    QList<Replacement> replacements;
    text.enumerateAttribute(platform::AttachmentAttributeName, Range(0, text.length()),
        platform::EnumerationOption::None, [&](const QVariant& value, Range run, bool&) {
            const auto attachment = platform::identityObject<TextAttachment>(value);
            if (!attachment)
                return;
            const auto& wrapper = attachment->fileWrapper();
            if (wrapper && wrapper->isSymbolicLink())
                return;
            if (!wrapper && attachment->image().isNull())
                return;
            const QString filename = attachmentFilename(*attachment);
            // The extension is dropped and the rest is escaped for RTF, so "photo.png" is
            // described as "photo". An attachment without a name gets an empty string.
            const QString escapedName = filename.isEmpty()
                ? QString(QLatin1String(""))
                : JXStringRTFHelperMethods::RTFFragmentFromString(platform::deletingPathExtension(filename));
            std::optional<QVariantMap> description = exportOnly
                ? exportDescription(*attachment, escapedName, platform::pathExtension(filename).toLower(), pageWidth)
                : codecDescription(*attachment, escapedName);
            if (!description) {
                // Not an image at all (a file of another kind) stays; an image without data goes.
                const bool isImage = !attachment->image().isNull()
                    || !platform::Image::fromData(wrapper ? wrapper->regularFileContents() : QByteArray()).isNull();
                if (isImage)
                    replacements.append({run, QString()});
                return;
            }
            const QString mathML = text.attribute(JXImageMathMLAttributeName, run.location).toString();
            // The formula is read at the run's first character, the place where insertRTFImages
            // puts it back. Descriptions that keep their original data under "pdfData", which
            // include EPS and metafiles, do not carry it.
            if (!mathML.isEmpty() && !description->contains(QStringLiteral("pdfData")))
                description->insert(QStringLiteral("MathML"), mathML);
            // The number is the count of descriptions so far, so a skipped or removed attachment
            // uses none up. If the second of three images has no data, the other two get the
            // numbers 0 and 1.
            const QString tag = QStringLiteral("<<**ZRT_IMG_TAG%1**>>").arg(info.size());
            info.insert(tag, *description);
            replacements.append({run, tag});
        });
    std::vector<PieceReplacement> pieces;
    pieces.reserve(size_t(replacements.size()));
    for (const Replacement& replacement : replacements) {
        // The tag looks like the text around the image, but it must lose the attachment attribute,
        // or its characters would still stand for the picture.
        Attributes attributes = text.attributesAtIndex(replacement.range.location);
        attributes.remove(platform::AttachmentAttributeName);
        pieces.push_back({replacement.range, AttributedString(replacement.tag, attributes)});
    }
    replacePieces(text, pieces);
    return info;
}

void insertRTFImages(MutableAttributedString& text, const JXRTFImageInfo& imageInfo)
{
    if (imageInfo.isEmpty())
        return;
    // One walk from tag to tag, each tag replaced at its first occurrence; the text is rebuilt piece by
    // piece, so that many pictures cost no more than one pass.
    const QString& string = text.string();
    const QLatin1StringView opening("<IMG");
    const QLatin1StringView closing("_PLMV_TAG>");
    std::vector<PieceReplacement> replacements;
    // Holds the tags already met, so a second copy of the same tag stays in the text as it is.
    QSet<QString> done;
    qsizetype position = 0;
    while (true) {
        const qsizetype at = string.indexOf(opening, position);
        if (at < 0)
            break;
        // In "<IMG12_PLMV_TAG>" at position 0 the digits end at 6 and the closing part takes 10
        // characters, so the tag's range is 0 to 16. Only the digits 0 to 9 count, and at least
        // one is needed.
        qsizetype digitsEnd = at + opening.size();
        while (digitsEnd < string.size() && string.at(digitsEnd) >= u'0' && string.at(digitsEnd) <= u'9')
            ++digitsEnd;
        // After a failed match the search goes on one character further. This keeps the loop
        // moving and still finds a real tag that begins inside a false start, as in
        // "<IMG<IMG3_PLMV_TAG>".
        position = at + 1;
        if (digitsEnd == at + opening.size() || !QStringView(string).mid(digitsEnd).startsWith(closing))
            continue;
        const Range tagRange(at, digitsEnd + closing.size() - at);
        const QString tag = string.mid(tagRange.location, tagRange.length);
        const auto entry = imageInfo.constFind(tag);
        if (entry == imageInfo.cend() || done.contains(tag))
            continue;
        done.insert(tag);
        // From here on the tag is recognised, and the search resumes behind it whichever case
        // below applies.
        position = tagRange.max();
        Attributes attributes = text.attributesAtIndex(at);
        attributes.remove(platform::AttachmentAttributeName);
        const QVariantMap& description = entry.value();
        const QString filename = description.value(JXRTFImageFilenameKey).toString();
        // The order of the cases matters: PDF data wins over an undrawable size, and both win over
        // plain image data.
        if (description.contains(JXRTFImagePDFDataKey)) {
            replacements.push_back({tagRange,
                JXAttributedStringAttachments::initWithImageData_attributes_preferredFilename_fallBackExtension(
                    description.value(JXRTFImagePDFDataKey).toByteArray(), attributes, filename,
                    QStringLiteral("pdf"))});
            continue;
        }
        // A picture that cannot be drawn is stood in for by the mark used for missing pictures in
        // HTML, with its size rounded to whole units.
        if (description.contains(JXRTFImageUndrawableSizeKey)) {
            const QSizeF size = description.value(JXRTFImageUndrawableSizeKey).toSizeF();
            platform::HtmlReader::MissingPicture missing;
            missing.url = QUrl(filename);
            missing.width = int(std::lround(size.width()));
            missing.height = int(std::lround(size.height()));
            MutableAttributedString mark(
                JXAttributedStringAdditions::missingImageTextForHTMLPicture_attributes(missing, attributes));
            // This map is a copy of the attribute's value, so the additions take effect only when
            // it is set again over the whole mark below.
            QVariantMap markValue = mark.attribute(JXBrokenImageLinkAttributeName, 0).toMap();
            markValue.insert(JXAttributedStringAdditions::JXBrokenImageUndrawableKey, true);
            if (const QString reason = description.value(JXRTFImageUndrawableReasonKey).toString(); !reason.isEmpty())
                markValue.insert(JXAttributedStringAdditions::JXBrokenImageUndrawableReasonKey, reason);
            mark.addAttribute(JXBrokenImageLinkAttributeName, markValue, Range(0, mark.length()));
            replacements.push_back({tagRange, AttributedString(mark)});
            continue;
        }
        const QByteArray data = description.value(JXRTFImageDataKey).toByteArray();
        if (data.isEmpty())
            continue;
        if (!isVisiblePicture(data)) {
            replacements.push_back({tagRange, AttributedString()});
            continue;
        }
        AttributedString image
            = JXAttributedStringAttachments::initWithImageData_attributes_preferredFilename_fallBackExtension(
                data, attributes, filename, QString());
        const QString mathML = description.value(JXRTFImageMathMLKey).toString();
        // A changeable copy is made only when there is a display size or a formula to add;
        // otherwise the image goes in as it was built.
        if (description.contains(JXRTFImageDisplaySizeKey) || !mathML.isEmpty()) {
            MutableAttributedString shown(image);
            const auto attachment
                = platform::identityObject<TextAttachment>(shown.attribute(platform::AttachmentAttributeName, 0));
            // The size is set on the attachment object that the attribute refers to, so the
            // attribute itself need not be written again.
            if (attachment && description.contains(JXRTFImageDisplaySizeKey))
                attachment->setBounds(QRectF(QPointF(0, 0), description.value(JXRTFImageDisplaySizeKey).toSizeF()));
            if (!mathML.isEmpty() && shown.length() > 0)
                shown.addAttribute(JXImageMathMLAttributeName, mathML, Range(0, 1));
            image = shown;
        }
        replacements.push_back({tagRange, image});
    }
    replacePieces(text, replacements);
}

bool encloseAttribute_withStartTagName_endTagName_trimWhitespace_formatTagsWithAttributeValue_propertyKey_fallbackPropertyValue(
    MutableAttributedString& text, const QString& name, const QString& startTagName, const QString& endTagName,
    bool trimWhitespace, bool formatTagsWithAttributeValue, const QString& propertyKey,
    const QString& fallbackPropertyValue)
{
    // Passing no leading text makes this the plain form: nothing is put in front, whether or not a
    // run is found.
    return encloseRunsLeadingWith(text, name, startTagName, endTagName, trimWhitespace, formatTagsWithAttributeValue,
        propertyKey, fallbackPropertyValue, nullptr);
}

bool encloseAttribute_withStartTagName_endTagName_trimWhitespace_formatTagsWithAttributeValue(
    MutableAttributedString& text, const QString& name, const QString& startTagName, const QString& endTagName,
    bool trimWhitespace, bool formatTagsWithAttributeValue)
{
    // The null key makes the tags use the value's own text, and the null fallback leaves "%@"
    // filled with nothing when that text is empty.
    return encloseAttribute_withStartTagName_endTagName_trimWhitespace_formatTagsWithAttributeValue_propertyKey_fallbackPropertyValue(
        text, name, startTagName, endTagName, trimWhitespace, formatTagsWithAttributeValue, QString(), QString());
}

bool encloseAttribute_withStartTagName_endTagName_trimWhitespace(MutableAttributedString& text, const QString& name,
    const QString& startTagName, const QString& endTagName, bool trimWhitespace)
{
    // With value formatting off, a "%@" in either name would stay in the tag as it stands.
    return encloseAttribute_withStartTagName_endTagName_trimWhitespace_formatTagsWithAttributeValue(
        text, name, startTagName, endTagName, trimWhitespace, false);
}

void replaceCommentsAndFootnotesWithTemporaryTagsForRTFWithStartTagAttributes_containsAnnotations_containsFootnotes_footnoteFont_documentAttributes_commentInfo(
    MutableAttributedString& text, const Attributes& startTagAttributes, bool* containsAnnotations,
    bool* containsFootnotes, std::optional<QFont>* footnoteFont, const QVariantMap& documentAttributes,
    QMap<QString, JXCommentRef>* commentInfo, const AttributedString& leading, const AttributedString& trailing)
{
    // One editing group spans all the passes, so the several rebuilds inside it belong to a single
    // change.
    text.beginEditing();
    // Keyed by unique ID, so a comment spread over several runs is listed once.
    QMap<QString, JXCommentRef> comments;
    text.enumerateAttribute(JXCommentAttributeName, Range(0, text.length()), platform::EnumerationOption::None,
        [&comments](const QVariant& value, Range, bool&) {
            if (const JXCommentRef comment = platform::identityObject<JXComment>(value))
                comments.insert(comment->uniqueID(), comment);
        });
    if (commentInfo)
        *commentInfo = comments;
    // Stands in for the unique ID in a tag when a comment has none.
    const QString author = documentAttributes.value(platform::AuthorDocumentAttribute).toString();
    // The text a comment is attached to keeps its white space, since trimming here would change
    // the document's own words. The pass for JXLinkedCommentAttributeName does trim, and it runs
    // only when this one found something.
    const bool linked
        = encloseAttribute_withStartTagName_endTagName_trimWhitespace_formatTagsWithAttributeValue_propertyKey_fallbackPropertyValue(
            text, JXCommentAttributeName, QStringLiteral("ZRT_CMMTLNK_START_TAG[%@]"),
            QStringLiteral("ZRT_CMMTLNK_END_TAG[%@]"), false, true, QStringLiteral("uniqueID"), author);
    if (linked) {
        encloseAttribute_withStartTagName_endTagName_trimWhitespace_formatTagsWithAttributeValue_propertyKey_fallbackPropertyValue(
            text, JXLinkedCommentAttributeName, QStringLiteral("ZRT_CMMTTXT_START_TAG[%@]"),
            QStringLiteral("ZRT_CMMTTXT_END_TAG[%@]"), true, true, QStringLiteral("uniqueID"), author);
    }
    const bool annotations = encloseAttribute_withStartTagName_endTagName_trimWhitespace(text,
        JXAnnotationAttributeName, QStringLiteral("ZRT_ANNOT_START_TAG"), QStringLiteral("ZRT_ANNOT_END_TAG"), true);
    if (containsAnnotations)
        *containsAnnotations = annotations;
    if (footnoteFont) {
        // The footnotes are joined into one text so that the most used font is measured over all
        // of them together, apart from the body text.
        MutableAttributedString footnotes;
        text.enumerateAttribute(JXFootnoteAttributeName, Range(0, text.length()), platform::EnumerationOption::None,
            [&](const QVariant& value, Range run, bool&) {
                if (value.isValid())
                    footnotes.append(text.attributedSubstring(run));
            });
        *footnoteFont = JXAttributedStringDiffExtensions::mostUsedFont(footnotes);
    }
    // The notes' tag line (after what leads) goes in front of the text in the same rebuild as the notes' tags.
    MutableAttributedString tagLines(leading);
    tagLines.append(AttributedString(QStringLiteral("<<**JX_FN_OR_ENDN_TAG**>>\n"), startTagAttributes));
    tagLines.append(trailing);
    const bool footnotes = encloseRunsLeadingWith(text, JXFootnoteAttributeName, QStringLiteral("ZRT_FN%@_START_TAG"),
        QStringLiteral("ZRT_FN%@_END_TAG"), true, true, QString(), QString(), &tagLines);
    // encloseRunsLeadingWith puts its leading text in only when it finds a run. Without footnotes
    // the settings line is left out, but leading and trailing must still reach the front of the
    // text, in the same order.
    if (!footnotes && (!leading.isEmpty() || !trailing.isEmpty())) {
        MutableAttributedString lines(leading);
        lines.append(trailing);
        text.insert(lines, 0);
    }
    if (containsFootnotes)
        *containsFootnotes = footnotes;
    text.endEditing();
}

// Lets a caller check, before handing over leading text, that the first character carries no note.
// A link alone does not count.
bool startsInNote(const AttributedString& text)
{
    if (text.isEmpty())
        return false;
    const Attributes first = text.attributesAtIndex(0);
    return first.contains(JXCommentAttributeName) || first.contains(JXLinkedCommentAttributeName)
        || first.contains(JXAnnotationAttributeName) || first.contains(JXFootnoteAttributeName);
}

void removeWhiteHighlightsIfNecessary(MutableAttributedString& text)
{
    // The text system's RTF reader gives text a white background where the RTF says no highlight; a white
    // highlight is never meant, and would hide the text's own background colour.
    QList<Range> white;
    // The runs are gathered first and cleared afterwards, so the text does not change while it is
    // being enumerated.
    text.enumerateAttribute(platform::BackgroundColorAttributeName, Range(0, text.length()),
        platform::EnumerationOption::None, [&white](const QVariant& value, Range run, bool&) {
            if (value.canConvert<QColor>() && JXColorAdditions::isWhite(value.value<QColor>()))
                white.append(run);
        });
    // A text without white highlights is left without even an empty editing group.
    if (white.isEmpty())
        return;
    text.beginEditing();
    for (const Range& run : std::as_const(white))
        text.removeAttribute(platform::BackgroundColorAttributeName, run);
    text.endEditing();
}

} // namespace JXMutableAttributedStringRTFHelperMethods

namespace JXAttributedStringRTFHelperMethods {

// Gives callers elsewhere the same words that the note tags carry, so both stay in step when
// switchesAt changes.
QString formatPlaceholderRTFStringForAttributesAtIndex(const platform::AttributedString& text, qsizetype index)
{
    return rtfplaceholders::switchesAt(text, index);
}

} // namespace JXAttributedStringRTFHelperMethods
