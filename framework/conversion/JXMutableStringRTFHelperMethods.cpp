#include "framework/conversion/JXMutableStringRTFHelperMethods.h"

#include "framework/conversion/JXStringRTFHelperMethods.h"
#include "framework/foundation/JXDataHexAdditions.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/StringEscapeParsing.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/ImageRep.h"

#include <QSizeF>
#include <cmath>

namespace rtfpictures {

using platform::Range;
using StringEscapeParsing::expandedRangeToIncludeCurlyBracketsAroundRange;
using StringEscapeParsing::rangeOfUnescapedString_options_range;

const QString mathTypePrefix = QStringLiteral("MathTypeEdEq24373-");
const QString placeholderPrefix = QStringLiteral("abcdefgh98765132aatmpimgplaceholdertag");

bool isASCIIAlphanumeric(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isSpaceOrLineBreak(QChar c)
{
    return c == u' ' || c == u'\n' || c == u'\r';
}

Range find(const QString& rtf, const QString& word, Range within, bool caseInsensitive = false)
{
    return rangeOfUnescapedString_options_range(rtf, word,
        caseInsensitive ? platform::StringCompareOptions(platform::CaseInsensitiveSearch) : 0u,
        platform::clampRange(within, rtf.size()));
}

// The group of the last unescaped word before a position, when that group holds the range.
std::optional<Range> enclosingWordGroup(const QString& rtf, const QString& word, Range inner)
{
    const Range found
        = rangeOfUnescapedString_options_range(rtf, word, platform::BackwardsSearch, Range(0, inner.location));
    if (found.isNotFound())
        return std::nullopt;
    const Range group = expandedRangeToIncludeCurlyBracketsAroundRange(rtf, found);
    if (group.isNotFound() || group.location > inner.location || group.max() < inner.max())
        return std::nullopt;
    return group;
}

// Where the hexadecimal data of a picture group lies: after the last control word's space (and after a
// group such as "{\*\blipuid ...}" that follows it), up to the last letter or digit. Nothing when the data
// cannot be located.
std::optional<Range> pictureDataRange(const QString& rtf, Range group)
{
    qsizetype end = group.max();
    while (end > group.location && !isASCIIAlphanumeric(rtf.at(end - 1)))
        --end;
    const qsizetype lastBackslash = rtf.lastIndexOf(u'\\', end - 1);
    if (lastBackslash < group.location)
        return std::nullopt;
    qsizetype space = lastBackslash;
    while (space < end && !isSpaceOrLineBreak(rtf.at(space)))
        ++space;
    if (space >= end)
        return std::nullopt;
    qsizetype start = space + 1;
    const Range brace = find(rtf, QStringLiteral("}"), Range(space, end - space));
    if (!brace.isNotFound())
        start = brace.max();
    // A group opened before the data without a name in it ("{\*\plumenerpdf {" + data) is no data.
    while (start < end && (rtf.at(start) == u'{' || isSpaceOrLineBreak(rtf.at(start))))
        ++start;
    return Range(start, end - start);
}

// The text of a "{\*\<word> text}" group inside the range, trimmed; RTF-decoded when asked and it holds
// a backslash.
QString wordGroupText(const QString& rtf, const QString& word, Range within, bool decode)
{
    const Range found = find(rtf, word, within, true);
    if (found.isNotFound())
        return QString();
    const Range group = expandedRangeToIncludeCurlyBracketsAroundRange(rtf, found);
    if (group.isNotFound() || group.max() <= found.max())
        return QString();
    const Range closing = find(rtf, QStringLiteral("}"), Range(found.max(), group.max() - found.max()), false);
    // The group's own closing brace: the last unescaped one inside it.
    const Range last = rangeOfUnescapedString_options_range(
        rtf, QStringLiteral("}"), platform::BackwardsSearch, Range(found.max(), group.max() - found.max()));
    if (closing.isNotFound() || last.isNotFound())
        return QString();
    QString text = rtf.mid(found.max(), last.location - found.max()).trimmed();
    if (decode && text.contains(u'\\'))
        text = JXStringRTFHelperMethods::stringFromRTFFragment(text).value_or(QString()).trimmed();
    return text;
}

qint64 numberAfter(const QString& rtf, const QString& word, Range group)
{
    return StringEscapeParsing::integerAtEndOfUnescapedString_options_range(
        rtf, word, platform::CaseInsensitiveSearch, group);
}

struct DecodedPicture {
    QByteArray data;
    bool isJPEG = false;
    QSizeF size; // points
};

// PNG and JPEG data stay as they are; a picture of another format this platform reads becomes PNG.
std::optional<DecodedPicture> decodedPicture(const QByteArray& data)
{
    if (const std::optional<platform::ImageRep::BitmapHeader> header = platform::ImageRep::bitmapHeaderFromData(data))
        return DecodedPicture {data, header->format == "jpeg", header->size};
    const platform::ImageRep rep = platform::ImageRep::fromData(data);
    if (!rep.isBitmap())
        return std::nullopt;
    const QByteArray png = rep.representationUsingType(platform::BitmapImageFileType::PNG);
    if (png.isEmpty())
        return std::nullopt;
    return DecodedPicture {png, false, rep.size()};
}

double roundedHalfAwayFromZero(double value)
{
    return std::round(value);
}

// The size the RTF shows the picture at, when it is not the picture's own (goals in twips, scales in
// percent from 1 to 99).
std::optional<QSizeF> displaySize(const QString& rtf, Range group, QSizeF own)
{
    double widthGoal = double(numberAfter(rtf, QStringLiteral("\\picwgoal"), group));
    double heightGoal = double(numberAfter(rtf, QStringLiteral("\\pichgoal"), group));
    const qint64 scaleX = numberAfter(rtf, QStringLiteral("\\picscalex"), group);
    const qint64 scaleY = numberAfter(rtf, QStringLiteral("\\picscaley"), group);
    if (widthGoal > 0 && heightGoal == 0 && own.width() > 0)
        heightGoal = own.height() / own.width() * widthGoal;
    if (heightGoal > 0 && widthGoal == 0 && own.height() > 0)
        widthGoal = own.width() / own.height() * heightGoal;
    const QSizeF target = widthGoal > 0 && heightGoal > 0 ? QSizeF(widthGoal / 20, heightGoal / 20) : own;
    const double x = scaleX >= 1 && scaleX <= 99 ? scaleX / 100.0 : 1.0;
    const double y = scaleY >= 1 && scaleY <= 99 ? scaleY / 100.0 : 1.0;
    const QSizeF shown(target.width() * x, target.height() * y);
    // Shown at its own size unless both sides differ once rounded to whole points.
    if (roundedHalfAwayFromZero(shown.width()) == roundedHalfAwayFromZero(own.width())
        || roundedHalfAwayFromZero(shown.height()) == roundedHalfAwayFromZero(own.height()))
        return std::nullopt;
    return shown;
}

QString imageTag(qint64 number)
{
    return QStringLiteral("<IMG%1_PLMV_TAG>").arg(number);
}

// Bitmap pictures; answers false when the walk had to stop.
void convertBitmaps(QString& rtf, bool withoutLoadingImages, JXRTFImageInfo& info, qint64& number)
{
    qsizetype searchFrom = 0;
    while (searchFrom < rtf.size()) {
        const Range word = find(rtf, QStringLiteral("\\pict"), Range(searchFrom, rtf.size() - searchFrom));
        if (word.isNotFound())
            return;
        const Range picture = expandedRangeToIncludeCurlyBracketsAroundRange(rtf, word);
        if (picture.isNotFound() || picture.length == 0)
            return;
        Range group = picture;
        if (const std::optional<Range> shape = enclosingWordGroup(rtf, QStringLiteral("\\shppict"), group))
            group = *shape;
        if (const std::optional<Range> object = enclosingWordGroup(rtf, QStringLiteral("\\object"), group))
            group = *object;
        const std::optional<Range> dataRange = pictureDataRange(rtf, picture);
        if (!dataRange) {
            searchFrom = group.max();
            continue;
        }
        if (dataRange->location < 0 || dataRange->max() > rtf.size()) {
            rtf.remove(group.location, group.length);
            return;
        }
        if (withoutLoadingImages) {
            rtf.replace(group.location, group.length, QStringLiteral("?"));
            searchFrom = group.location + 1;
            continue;
        }
        const std::optional<QByteArray> bytes
            = JXDataHexAdditions::dataWithHexadecimalRepresentation(rtf.mid(dataRange->location, dataRange->length));
        const std::optional<DecodedPicture> decoded = bytes ? decodedPicture(*bytes) : std::nullopt;
        if (!decoded || decoded->size.width() < 1 || decoded->size.height() < 1) {
            rtf.remove(group.location, group.length);
            searchFrom = group.location;
            continue;
        }
        const QString tag = imageTag(number);
        QString name = wordGroupText(rtf, QStringLiteral("\\nisusfilename"), group, true);
        if (name.isEmpty())
            name = QStringLiteral("Image%1").arg(number);
        QVariantMap entry {{JXRTFImageDataKey, decoded->data},
            {JXRTFImageFilenameKey,
                QString(name + (decoded->isJPEG ? QStringLiteral(".jpg") : QStringLiteral(".png")))},
            {JXRTFImageMathMLKey, wordGroupText(rtf, QStringLiteral("\\mathmlequation"), group, true)}};
        if (const std::optional<QSizeF> shown = displaySize(rtf, group, decoded->size))
            entry.insert(JXRTFImageDisplaySizeKey, *shown);
        ++number;
        info.insert(tag, entry);
        rtf.replace(group.location, group.length, tag);
        searchFrom = group.location + tag.size();
    }
}

void convertPDFs(QString& rtf, JXRTFImageInfo& info, qint64& number)
{
    qsizetype searchFrom = 0;
    while (true) {
        const Range word = find(rtf, QStringLiteral("\\plumenerpdf"), Range(searchFrom, rtf.size() - searchFrom));
        if (word.isNotFound())
            return;
        const Range group = expandedRangeToIncludeCurlyBracketsAroundRange(rtf, word);
        if (group.isNotFound() || group.length == 0)
            return;
        const std::optional<Range> dataRange = pictureDataRange(rtf, group);
        if (!dataRange || dataRange->max() > rtf.size()) {
            rtf.remove(group.location, group.length);
            return;
        }
        const std::optional<QByteArray> bytes
            = JXDataHexAdditions::dataWithHexadecimalRepresentation(rtf.mid(dataRange->location, dataRange->length));
        if (!bytes) {
            rtf.remove(group.location, group.length);
            searchFrom = group.location;
            continue;
        }
        const QString tag = imageTag(number);
        QString name = wordGroupText(rtf, QStringLiteral("\\pdffilename"), group, true);
        if (name.startsWith(mathTypePrefix))
            name = mathTypePrefix + JXStringUtilities::uniqueString();
        if (name.isEmpty())
            name = QStringLiteral("Image%1").arg(number);
        ++number;
        // Without a converter of its own, an EPS picture travels in the PDF group and keeps its kind.
        const bool isEPS = bytes->startsWith("%!PS-Adobe") || bytes->startsWith("\xc5\xd0\xd3\xc6");
        info.insert(tag,
            QVariantMap {{JXRTFImagePDFDataKey, *bytes},
                {JXRTFImageFilenameKey, QString(name + (isEPS ? QStringLiteral(".eps") : QStringLiteral(".pdf")))}});
        rtf.replace(group.location, group.length, tag);
        searchFrom = group.location + tag.size();
    }
}

QString writerTag(qint64 number)
{
    return QStringLiteral("<<**ZRT_IMG_TAG%1**>>").arg(number);
}

} // namespace rtfpictures

namespace JXMutableStringRTFHelperMethods {

using namespace rtfpictures;

void convertRTFImageTagsToPlumenerTagsWithoutLoadingImages_includeCustomPDFData_imageInfo(
    QString& rtf, bool withoutLoadingImages, bool includeCustomPDFData, JXRTFImageInfo* imageInfo)
{
    JXRTFImageInfo info;
    qint64 number = 0;
    while (true) {
        const Range alternative = find(rtf, QStringLiteral("\\nonshppict"), Range(0, rtf.size()));
        if (alternative.isNotFound())
            break;
        const Range group = expandedRangeToIncludeCurlyBracketsAroundRange(rtf, alternative);
        if (group.isNotFound() || group.length == 0)
            break;
        rtf.remove(group.location, group.length);
    }
    convertBitmaps(rtf, withoutLoadingImages, info, number);
    if (includeCustomPDFData)
        convertPDFs(rtf, info, number);
    if (imageInfo)
        *imageInfo = info;
}

QMap<QString, QString> insertImageInfoIntoRTF_includeFilenames_useTemporaryDataPlaceholders(
    QString& rtf, const JXRTFImageInfo& imageInfo, bool includeFilenames, bool useTemporaryDataPlaceholders)
{
    QMap<QString, QString> placeholders;
    for (qint64 index = 0; index < imageInfo.size(); ++index) {
        const QString tag = writerTag(index);
        const qsizetype at = rtf.indexOf(tag);
        if (at < 0)
            continue;
        const QVariantMap entry = imageInfo.value(tag);
        const bool isPDF = entry.contains(QStringLiteral("pdfData"));
        const QByteArray data
            = entry.value(isPDF ? QStringLiteral("pdfData") : QStringLiteral("imgData")).toByteArray();
        const QString hex = JXDataHexAdditions::hexadecimalRepresentation(data);
        QString dataText = hex;
        if (useTemporaryDataPlaceholders) {
            dataText = placeholderPrefix + QString::number(index);
            placeholders.insert(dataText, hex);
        }
        const QString filename = entry.value(QStringLiteral("filename")).toString();
        QString group;
        if (isPDF) {
            const QString nameGroup
                = filename.isEmpty() ? QString() : QStringLiteral("{\\*\\pdffilename %1} ").arg(filename);
            group = QStringLiteral("{\\*\\plumenerpdf {") + nameGroup + dataText + QStringLiteral("}}");
        } else {
            const bool isJPEG = entry.value(QStringLiteral("isJPEG")).toBool();
            const QString mathML = entry.value(QStringLiteral("MathML")).toString();
            const qint64 scale = entry.value(QStringLiteral("picscale")).toLongLong();
            group = QStringLiteral("{\\*\\shppict{\\pict");
            if (includeFilenames && !filename.isEmpty())
                group += QStringLiteral(" {\\*\\nisusfilename ") + filename + u'}';
            if (!isJPEG && !mathML.isEmpty())
                group += QStringLiteral("{\\*\\mathmlequation ")
                    + JXStringRTFHelperMethods::RTFFragmentFromString(mathML) + u'}';
            group += QStringLiteral("\\picw%1\\pich%2\\picwgoal%3\\pichgoal%4\\")
                         .arg(entry.value(QStringLiteral("picw")).toLongLong())
                         .arg(entry.value(QStringLiteral("pich")).toLongLong())
                         .arg(entry.value(QStringLiteral("picwgoal")).toLongLong())
                         .arg(entry.value(QStringLiteral("pichgoal")).toLongLong());
            if (entry.contains(QStringLiteral("picscale")) && scale != 0)
                group += QStringLiteral("picscalex%1\\picscaley%1\\").arg(scale);
            group += (isJPEG ? QStringLiteral("jpegblip ") : QStringLiteral("pngblip ")) + dataText
                + QStringLiteral("}}");
        }
        rtf.replace(at, tag.size(), group);
    }
    return placeholders;
}

void replaceRTFImageDataPlaceholdersWithData(QString& rtf, const QMap<QString, QString>& placeholders)
{
    for (auto entry = placeholders.cbegin(); entry != placeholders.cend(); ++entry) {
        const qsizetype at = rtf.indexOf(entry.key());
        if (at >= 0)
            rtf.replace(at, entry.key().size(), entry.value());
    }
}

} // namespace JXMutableStringRTFHelperMethods
