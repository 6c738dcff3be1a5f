#include "framework/conversion/JXMutableStringRTFHelperMethods.h"

#include "framework/conversion/JXStringRTFHelperMethods.h"
#include "framework/foundation/JXDataHexAdditions.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/StringEscapeParsing.h"
#include "framework/foundation/images/JXImageAdditions.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/ImageRep.h"
#include "platform/appkit/Metafile.h"

#include <QRegularExpression>
#include <QSizeF>
#include <cmath>
#include <functional>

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

// The size a metafile picture is shown at, in points: its goals (twips) with their scales; without goals its
// extent ("\picw", "\pich": hundredths of a millimetre for metafiles); without either the drawing's own size.
// The size an RTF metafile picture is shown at, in points, before its scale: its goal size, else its extent
// (hundredths of a millimetre); empty when it gives neither, which leaves the drawing's own size.
QSizeF metafileFixedSize(const QString& rtf, Range group)
{
    const double widthGoal = double(numberAfter(rtf, QStringLiteral("\\picwgoal"), group));
    const double heightGoal = double(numberAfter(rtf, QStringLiteral("\\pichgoal"), group));
    // "\picw" and "\pich" followed by their number, not the goal words that begin with them.
    static const QRegularExpression extentWords(QStringLiteral("\\\\pic([wh])(\\d{1,9})(?![0-9])"));
    double width = 0;
    double height = 0;
    for (const QRegularExpressionMatch& match :
        extentWords.globalMatch(QStringView(rtf).mid(group.location, group.length))) {
        double& side = match.capturedView(1) == u"w" ? width : height;
        if (side == 0)
            side = match.capturedView(2).toDouble();
    }
    if (widthGoal > 0 && heightGoal > 0)
        return QSizeF(widthGoal / 20, heightGoal / 20);
    if (width > 0 && height > 0)
        return QSizeF(width / 2540 * 72, height / 2540 * 72);
    return {};
}

QSizeF metafileScale(const QString& rtf, Range group)
{
    const qint64 scaleX = numberAfter(rtf, QStringLiteral("\\picscalex"), group);
    const qint64 scaleY = numberAfter(rtf, QStringLiteral("\\picscaley"), group);
    return QSizeF(
        scaleX >= 1 && scaleX <= 99 ? scaleX / 100.0 : 1.0, scaleY >= 1 && scaleY <= 99 ? scaleY / 100.0 : 1.0);
}

// A Windows metafile picture whose tag stands in the text while the walk goes on: all of them are drawn together
// once it ends, within one budget.
struct PendingMetafile {
    QString tag;
    QString name; // without its extension
    bool enhanced = false;
    QString mathML;
    Range group; // with the shape or object group around it
    platform::Metafile::Picture picture;
};

// The metafile kind a picture group says its data is ("\emfblip", "\wmetafile8"), whatever its bytes hold; None
// for the other kinds. Looked for before the data, which holds no backslash.
platform::Metafile::Kind declaredMetafileKind(const QString& rtf, Range picture, Range data)
{
    const Range header(picture.location, data.location - picture.location);
    if (!find(rtf, QStringLiteral("\\emfblip"), header).isNotFound())
        return platform::Metafile::Kind::EMF;
    if (!find(rtf, QStringLiteral("\\wmetafile"), header).isNotFound())
        return platform::Metafile::Kind::WMF;
    return platform::Metafile::Kind::None;
}

QString imageTag(qint64 number)
{
    return QStringLiteral("<IMG%1_PLMV_TAG>").arg(number);
}

bool isASCIILetter(QChar character)
{
    return (character >= u'a' && character <= u'z') || (character >= u'A' && character <= u'Z');
}

// A control word or symbol as the walks pass over it.
struct ControlRead {
    qsizetype end = 0; // after it, and after the raw bytes of "\binN"
    bool binary = false; // "\bin"
    // A "\bin" count that is negative or larger than what is left: damage. Its bytes are not passed over, so
    // that the group around it still closes where its brace stands and what follows is read.
    bool damagedBinary = false;
    qsizetype dataStart = 0; // of "\binN": where its bytes begin
    qint64 count = 0; // of "\binN"
};

// The control word or symbol at position (a backslash).
ControlRead readControl(const QString& rtf, qsizetype position)
{
    ControlRead read;
    const qsizetype size = rtf.size();
    if (position + 1 >= size) {
        read.end = size;
        return read;
    }
    const QChar next = rtf.at(position + 1);
    if (!isASCIILetter(next)) {
        read.end = std::min(size, position + (next == u'\'' ? 4 : 2));
        return read;
    }
    qsizetype end = position + 1;
    while (end < size && isASCIILetter(rtf.at(end)))
        ++end;
    read.binary = QStringView(rtf).mid(position + 1, end - position - 1) == u"bin";
    const bool negative = end < size && rtf.at(end) == u'-';
    qsizetype digits = negative ? end + 1 : end;
    const qsizetype firstDigit = digits;
    qint64 value = 0;
    // Every digit belongs to the word, however many; the count stops growing once it passes anything a text holds.
    while (digits < size && rtf.at(digits).isDigit()) {
        if (value <= size)
            value = value * 10 + rtf.at(digits).digitValue();
        ++digits;
    }
    end = digits > firstDigit || !negative ? digits : end;
    if (end < size && rtf.at(end) == u' ')
        ++end;
    read.end = end;
    if (read.binary && digits > firstDigit) {
        read.dataStart = end;
        read.count = negative ? -value : value;
        read.damagedBinary = negative || value > size - end;
        if (!read.damagedBinary)
            read.end = end + qsizetype(value); // raw bytes, which may look like anything
    }
    return read;
}

// One walk over RTF text in which whole groups are replaced as they are met, so that the cost grows with
// the length of the text, however many groups are replaced: the text is copied once into a new string.
class GroupWalk {
public:
    // An open group: where its brace stands and the first control word in it ("\*" passed over).
    struct OpenGroup {
        qsizetype start;
        QStringView firstWord;
    };
    enum class Outcome { Continue, Stop };
    // Called for every control word; may replace a group that holds it through replace().
    using WordHandler = std::function<Outcome(QStringView word, const std::vector<OpenGroup>& open)>;

    explicit GroupWalk(const QString& rtf)
        : m_rtf(rtf)
    {
    }

    // Where the group opening at start ends (after its closing brace), escapes and "\binN" data passed
    // over; the end of the text when the group never closes.
    qsizetype groupEnd(qsizetype start) const
    {
        qsizetype depth = 0;
        qsizetype position = start;
        const qsizetype size = m_rtf.size();
        while (position < size) {
            const QChar character = m_rtf.at(position);
            if (character == u'{') {
                ++depth;
            } else if (character == u'}') {
                if (--depth == 0)
                    return position + 1;
            } else if (character == u'\\') {
                position = afterControl(position);
                continue;
            }
            ++position;
        }
        return size;
    }

    // Puts text in place of the range (which must lie after every earlier replacement) and continues the
    // walk after it.
    void replace(Range range, QStringView text)
    {
        m_result.append(QStringView(m_rtf).mid(m_copied, range.location - m_copied));
        m_result.append(text);
        m_copied = range.max();
        m_replacedFrom = range.location;
        m_resumeAt = range.max();
    }
    qsizetype copiedUpTo() const { return m_copied; }

    QString run(const WordHandler& handler)
    {
        std::vector<OpenGroup> open;
        std::vector<bool> named; // whether each open group has met its first control word
        const qsizetype size = m_rtf.size();
        qsizetype position = 0;
        while (position < size) {
            const QChar character = m_rtf.at(position);
            if (character == u'{') {
                open.push_back({position, QStringView()});
                named.push_back(false);
                ++position;
                continue;
            }
            if (character == u'}') {
                if (!open.empty()) {
                    open.pop_back();
                    named.pop_back();
                }
                ++position;
                continue;
            }
            if (character != u'\\' || position + 1 >= size || !isASCIILetter(m_rtf.at(position + 1))) {
                position = character == u'\\' ? afterControl(position) : position + 1;
                continue;
            }
            qsizetype nameEnd = position + 1;
            while (nameEnd < size && isASCIILetter(m_rtf.at(nameEnd)))
                ++nameEnd;
            const QStringView word = QStringView(m_rtf).mid(position + 1, nameEnd - position - 1);
            if (!open.empty() && !named.back()) {
                named.back() = true;
                open.back().firstWord = word;
            }
            m_resumeAt = -1;
            if (handler(word, open) == Outcome::Stop)
                break;
            if (m_resumeAt >= 0) {
                // A group was replaced: the groups from it inward are gone.
                while (!open.empty() && open.back().start >= m_replacedFrom) {
                    open.pop_back();
                    named.pop_back();
                }
                position = m_resumeAt;
                continue;
            }
            position = afterControl(position);
        }
        m_result.append(QStringView(m_rtf).mid(m_copied));
        return m_result;
    }

private:
    qsizetype afterControl(qsizetype position) const { return readControl(m_rtf, position).end; }

    const QString& m_rtf;
    QString m_result;
    qsizetype m_copied = 0;
    qsizetype m_replacedFrom = 0;
    qsizetype m_resumeAt = -1;
};

// The range of the group opening at start.
Range groupRange(const GroupWalk& walk, qsizetype start)
{
    return Range(start, walk.groupEnd(start) - start);
}

// Where the shape starts whose picture the innermost open group is: "{\shp{\*\shpinst ... {\sp{\sn pib}{\sv
// {\pict ...}}} ...}}", the form a drawing object (a floating picture) takes. The whole shape goes with its
// picture: the reader skips the shape's instructions, and with them the picture.
std::optional<qsizetype> pictureShapeStart(const QString& rtf, const std::vector<GroupWalk::OpenGroup>& open)
{
    const size_t count = open.size();
    if (count < 5 || open[count - 2].firstWord != u"sv" || open[count - 3].firstWord != u"sp"
        || open[count - 4].firstWord != u"shpinst" || open[count - 5].firstWord != u"shp")
        return std::nullopt;
    const QStringView property
        = QStringView(rtf).mid(open[count - 3].start, open[count - 2].start - open[count - 3].start);
    static const QRegularExpression pictureProperty(QStringLiteral("^\\{\\\\sp\\s*\\{\\\\sn\\s+pib\\s*\\}\\s*$"));
    if (!pictureProperty.match(property).hasMatch())
        return std::nullopt;
    return open[count - 5].start;
}

// The "\binN" word of a picture group itself (not of a group inside it), when it has one.
std::optional<ControlRead> pictureBinaryWord(const QString& rtf, Range picture)
{
    qsizetype depth = 0;
    qsizetype position = picture.location;
    while (position < picture.max()) {
        const QChar character = rtf.at(position);
        if (character == u'{') {
            ++depth;
        } else if (character == u'}') {
            if (--depth == 0)
                break;
        } else if (character == u'\\') {
            const ControlRead read = readControl(rtf, position);
            if (read.binary && depth == 1 && read.dataStart > 0)
                return read;
            position = read.end;
            continue;
        }
        ++position;
    }
    return std::nullopt;
}

// The file name extension a picture group declares its data to be of, for the mark of one that cannot be read.
QString declaredPictureExtension(const QString& rtf, Range picture)
{
    if (!find(rtf, QStringLiteral("\\jpegblip"), picture).isNotFound())
        return QStringLiteral(".jpg");
    if (!find(rtf, QStringLiteral("\\emfblip"), picture).isNotFound())
        return QStringLiteral(".emf");
    if (!find(rtf, QStringLiteral("\\wmetafile"), picture).isNotFound())
        return QStringLiteral(".wmf");
    return QStringLiteral(".png");
}

// Bitmap pictures, and the alternatives of "\nonshppict" groups, which are deleted.
QString convertBitmaps(const QString& rtf, bool withoutLoadingImages, JXRTFImageInfo& info, qint64& number)
{
    GroupWalk walk(rtf);
    std::vector<PendingMetafile> metafiles;
    QString converted = walk.run([&](QStringView word, const std::vector<GroupWalk::OpenGroup>& open) {
        if (open.empty() || open.back().start < walk.copiedUpTo())
            return GroupWalk::Outcome::Continue;
        if (word == u"nonshppict" && open.back().firstWord.data() == word.data()) {
            walk.replace(groupRange(walk, open.back().start), {});
            return GroupWalk::Outcome::Continue;
        }
        // A picture is a group of its own that opens with the word; a stray "\pict" elsewhere would
        // otherwise take its whole enclosing group, the document itself included, for the picture.
        if (word != u"pict" || open.back().firstWord.data() != word.data())
            return GroupWalk::Outcome::Continue;
        const Range picture = groupRange(walk, open.back().start);
        // The picture with the shape or object group around it.
        Range group = picture;
        if (open.size() >= 2 && open[open.size() - 2].firstWord == u"shppict")
            group = groupRange(walk, open[open.size() - 2].start);
        else if (const std::optional<qsizetype> shape = pictureShapeStart(rtf, open))
            group = groupRange(walk, *shape);
        for (auto enclosing = open.rbegin(); enclosing != open.rend(); ++enclosing) {
            if (enclosing->firstWord == u"object") {
                if (enclosing->start >= walk.copiedUpTo())
                    group = groupRange(walk, enclosing->start);
                break;
            }
        }
        const std::optional<ControlRead> binary = pictureBinaryWord(rtf, picture);
        if (binary && binary->damagedBinary) {
            // Its bytes cannot be told from the text after it: the broken-picture mark, named damaged, stands in
            // its place, and the text goes on after the picture's group.
            if (withoutLoadingImages) {
                walk.replace(group, u"?");
                return GroupWalk::Outcome::Continue;
            }
            const QString tag = imageTag(number);
            QString name = wordGroupText(rtf, QStringLiteral("\\nisusfilename"), group, true);
            if (name.isEmpty())
                name = QStringLiteral("Image%1").arg(number);
            ++number;
            const QSizeF fixed = metafileFixedSize(rtf, picture);
            const QSizeF scale = metafileScale(rtf, picture);
            info.insert(tag,
                QVariantMap {{JXRTFImageFilenameKey, QString(name + declaredPictureExtension(rtf, picture))},
                    {JXRTFImageUndrawableSizeKey,
                        QSizeF(fixed.width() * scale.width(), fixed.height() * scale.height())},
                    {JXRTFImageUndrawableReasonKey, JXRTFImageDamagedReason}});
            walk.replace(group, tag);
            return GroupWalk::Outcome::Continue;
        }
        // Raw bytes ("\binN") or, as usual, hexadecimal digits.
        const std::optional<Range> dataRange = binary
            ? std::optional<Range>(Range(binary->dataStart, qsizetype(binary->count)))
            : pictureDataRange(rtf, picture);
        if (!dataRange)
            return GroupWalk::Outcome::Continue; // not a picture that can be read: left as it is
        if (withoutLoadingImages) {
            walk.replace(group, u"?");
            return GroupWalk::Outcome::Continue;
        }
        const std::optional<QByteArray> bytes = binary
            ? std::optional<QByteArray>(rtf.mid(dataRange->location, dataRange->length).toLatin1())
            : JXDataHexAdditions::dataWithHexadecimalRepresentation(rtf.mid(dataRange->location, dataRange->length));
        const std::optional<DecodedPicture> decoded = bytes ? decodedPicture(*bytes) : std::nullopt;
        const platform::Metafile::Kind held
            = bytes ? platform::Metafile::kindOfData(*bytes) : platform::Metafile::Kind::None;
        const platform::Metafile::Kind declared = declaredMetafileKind(rtf, picture, *dataRange);
        if (!decoded && (held != platform::Metafile::Kind::None || declared != platform::Metafile::Kind::None)) {
            // Word processors write equations, clip art and drawings as metafiles: drawn once the walk ends; one
            // whose bytes lost their header gets the broken-picture mark at once.
            const QString tag = imageTag(number);
            QString name = wordGroupText(rtf, QStringLiteral("\\nisusfilename"), group, true);
            if (name.isEmpty())
                name = QStringLiteral("Image%1").arg(number);
            const bool enhanced
                = (held != platform::Metafile::Kind::None ? held : declared) == platform::Metafile::Kind::EMF;
            ++number;
            const platform::Metafile::Picture drawn {
                bytes ? *bytes : QByteArray(), metafileFixedSize(rtf, picture), metafileScale(rtf, picture)};
            if (held != platform::Metafile::Kind::None) {
                metafiles.push_back({tag, name, enhanced,
                    wordGroupText(rtf, QStringLiteral("\\mathmlequation"), group, true), group, drawn});
            } else {
                const QSizeF shown(
                    drawn.fixedSize.width() * drawn.scale.width(), drawn.fixedSize.height() * drawn.scale.height());
                // Its header lost: damaged.
                info.insert(tag,
                    QVariantMap {{JXRTFImageFilenameKey, QString(name + (enhanced ? u".emf" : u".wmf"))},
                        {JXRTFImageUndrawableSizeKey, shown},
                        {JXRTFImageUndrawableReasonKey, JXRTFImageDamagedReason}});
            }
            walk.replace(group, tag);
            return GroupWalk::Outcome::Continue;
        }
        if (!decoded || decoded->size.width() < 1 || decoded->size.height() < 1) {
            walk.replace(group, {});
            return GroupWalk::Outcome::Continue;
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
        walk.replace(group, tag);
        return GroupWalk::Outcome::Continue;
    });
    if (metafiles.empty())
        return converted;
    // Drawn where they can be, else (damaged, cut short, or too much for the converters or the time) the
    // broken-picture mark stands in their place, so that no picture goes without a word.
    QList<platform::Metafile::Picture> pictures;
    for (const PendingMetafile& metafile : metafiles)
        pictures.append(metafile.picture);
    const QList<platform::Metafile::Drawing> drawings = platform::Metafile::drawnAsPNGs(pictures);
    for (size_t at = 0; at < metafiles.size(); ++at) {
        const PendingMetafile& metafile = metafiles[at];
        const platform::Metafile::Drawing& drawing = drawings.at(qsizetype(at));
        if (drawing.png.isEmpty()) {
            QVariantMap entry {
                {JXRTFImageFilenameKey, QString(metafile.name + (metafile.enhanced ? u".emf" : u".wmf"))},
                {JXRTFImageUndrawableSizeKey, drawing.shownSize}};
            // Without the drawer nothing is known of the picture.
            if (drawing.outcome == platform::Metafile::Drawing::Outcome::OutOfTime)
                entry.insert(JXRTFImageUndrawableReasonKey, JXRTFImageTimedOutReason);
            else if (platform::Metafile::canDraw())
                entry.insert(JXRTFImageUndrawableReasonKey, JXRTFImageDamagedReason);
            info.insert(metafile.tag, entry);
            continue;
        }
        if (drawing.shownSize.width() < 1 || drawing.shownSize.height() < 1) {
            converted.replace(metafile.tag, QString());
            continue;
        }
        QVariantMap entry {{JXRTFImageDataKey, drawing.png}, {JXRTFImageFilenameKey, QString(metafile.name + u".png")},
            {JXRTFImageMathMLKey, metafile.mathML}};
        if (const std::optional<QSizeF> shown = displaySize(rtf, metafile.group, drawing.shownSize))
            entry.insert(JXRTFImageDisplaySizeKey, *shown);
        info.insert(metafile.tag, entry);
    }
    return converted;
}

QString convertPDFs(const QString& rtf, JXRTFImageInfo& info, qint64& number)
{
    GroupWalk walk(rtf);
    return walk.run([&](QStringView word, const std::vector<GroupWalk::OpenGroup>& open) {
        if (word != u"plumenerpdf" || open.empty() || open.back().start < walk.copiedUpTo()
            || open.back().firstWord.data() != word.data())
            return GroupWalk::Outcome::Continue;
        const Range group = groupRange(walk, open.back().start);
        const std::optional<Range> dataRange = pictureDataRange(rtf, group);
        if (!dataRange) {
            walk.replace(group, {});
            return GroupWalk::Outcome::Stop;
        }
        const std::optional<QByteArray> bytes
            = JXDataHexAdditions::dataWithHexadecimalRepresentation(rtf.mid(dataRange->location, dataRange->length));
        if (!bytes) {
            walk.replace(group, {});
            return GroupWalk::Outcome::Continue;
        }
        const QString tag = imageTag(number);
        QString name = wordGroupText(rtf, QStringLiteral("\\pdffilename"), group, true);
        if (name.startsWith(mathTypePrefix))
            name = mathTypePrefix + JXStringUtilities::uniqueString();
        if (name.isEmpty())
            name = QStringLiteral("Image%1").arg(number);
        ++number;
        // Without a converter of its own, an EPS picture or a Windows metafile travels in the PDF group and
        // keeps its kind.
        const bool isEPS = bytes->startsWith("%!PS-Adobe") || bytes->startsWith("\xc5\xd0\xd3\xc6");
        const QString metafile = JXImageAdditions::metafileExtensionForData(*bytes);
        const QString extension
            = isEPS ? QStringLiteral("eps") : (metafile.isEmpty() ? QStringLiteral("pdf") : metafile);
        info.insert(tag,
            QVariantMap {{JXRTFImagePDFDataKey, *bytes}, {JXRTFImageFilenameKey, QString(name + u'.' + extension)}});
        walk.replace(group, tag);
        return GroupWalk::Outcome::Continue;
    });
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
    rtf = convertBitmaps(rtf, withoutLoadingImages, info, number);
    if (includeCustomPDFData)
        rtf = convertPDFs(rtf, info, number);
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
