/*
 * Turns the first top-level value of a decoded archive into a map of text attributes. The
 * dictionary's stated count is checked against its contents, then each key is read as a string and
 * picks the conversion for the value after it: font and colour go to the shared value functions,
 * paragraph style is read here from its run of numbers. Failure has two levels: a malformed
 * dictionary or key gives nothing at all, while a value that does not convert costs just its own
 * entry.
 */
#include "NonKeyedArchive.h"

#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextAlignment.h"

#include <cmath>

namespace platform::NonKeyedArchive {

namespace {

// Indents, spacings and line heights beyond this many points are taken as damage.
constexpr double MaximumParagraphLength = 10000;

std::optional<QString> stringFromValue(const Value& value)
{
    if (value.kind == Value::Kind::Bytes)
        return QString::fromUtf8(value.bytes);
    // An attributed string's class name also ends in "String", so it has to be ruled out by name.
    if (value.kind == Value::Kind::Object && value.className.endsWith(QLatin1String("String"))
        && !value.className.contains(QLatin1String("Attributed")) && !value.contents.isEmpty()
        && value.contents.first().kind == Value::Kind::Bytes)
        return QString::fromUtf8(value.contents.first().bytes);
    return std::nullopt;
}

std::optional<double> numberFromValue(const Value& value)
{
    if (value.kind == Value::Kind::Real)
        return value.real;
    if (value.kind == Value::Kind::Integer)
        return double(value.integer);
    return std::nullopt;
}

// The paragraph style's fields in their archived order: alignment and line break mode, then seven lengths.
std::optional<ParagraphStyle> paragraphStyleFromValue(const Value& style)
{
    if (style.className != QLatin1String("NSParagraphStyle")
        && style.className != QLatin1String("NSMutableParagraphStyle"))
        return std::nullopt;
    QList<double> numbers;
    // Contents that are not numbers are skipped, so the indices below count numbers, not positions
    // in the object.
    for (const Value& value : style.contents) {
        if (const std::optional<double> number = numberFromValue(value))
            numbers.append(*number);
        if (numbers.size() == 9)
            break;
    }
    if (numbers.size() < 9)
        return std::nullopt;
    // One damaged length rejects the whole style: 20000 or a NaN gives nothing, whereas a small
    // negative is clamped further down.
    for (qsizetype i = 2; i < numbers.size(); ++i) {
        if (!std::isfinite(numbers[i]) || std::abs(numbers[i]) > MaximumParagraphLength)
            return std::nullopt;
    }
    ParagraphStyle paragraph;
    const qint64 alignment = qint64(numbers[0]);
    // An alignment outside 0 to 4, such as 7, leaves the style's default in place.
    if (alignment >= 0 && alignment <= 4)
        paragraph.setAlignment(TextAlignment(alignment));
    paragraph.setFirstLineHeadIndent(std::max(0.0, numbers[2]));
    paragraph.setHeadIndent(std::max(0.0, numbers[3]));
    paragraph.setLineSpacing(std::max(0.0, numbers[4]));
    paragraph.setMaximumLineHeight(std::max(0.0, numbers[5]));
    paragraph.setMinimumLineHeight(std::max(0.0, numbers[6]));
    paragraph.setParagraphSpacing(std::max(0.0, numbers[7]));
    // The tail indent keeps its sign: -20 stays -20, where a head indent of -20 becomes 0.
    paragraph.setTailIndent(numbers[8]);
    return paragraph;
}

QVariant attributeValue(const QString& key, const Value& value)
{
    if (key == FontAttributeName) {
        if (const std::optional<QFont> font = fontFromValue(value))
            return QVariant::fromValue(*font);
    } else if (key == ForegroundColorAttributeName || key == BackgroundColorAttributeName) {
        if (const std::optional<QColor> color = colorFromValue(value))
            return QVariant::fromValue(*color);
    } else if (key == ParagraphStyleAttributeName) {
        if (const std::optional<ParagraphStyle> style = paragraphStyleFromValue(value))
            return QVariant::fromValue(*style);
    }
    return {};
}

} // namespace

std::optional<QVariantMap> attributesFromArchivedAttributes(const QByteArray& data)
{
    const std::optional<QList<Value>> values = decode(data);
    if (!values || values->isEmpty())
        return std::nullopt;
    const Value& dictionary = values->first();
    if (!dictionary.className.endsWith(QLatin1String("Dictionary")) || dictionary.contents.isEmpty()
        || dictionary.contents.first().kind != Value::Kind::Integer)
        return std::nullopt;
    const qint64 count = dictionary.contents.first().integer;
    // The cap is tested before 2 * count is used, and the size test keeps the at() calls below in
    // range: 2 entries need 5 values. A count of 0 passes and gives an empty map.
    if (count < 0 || count > MaximumDictionaryEntries || dictionary.contents.size() < 1 + 2 * count)
        return std::nullopt;
    QVariantMap attributes;
    for (qint64 i = 0; i < count; ++i) {
        // Entry 1 has its key at index 3 and its value at 4.
        const std::optional<QString> key = stringFromValue(dictionary.contents.at(1 + 2 * i));
        if (!key)
            return std::nullopt;
        const QVariant value = attributeValue(*key, dictionary.contents.at(2 + 2 * i));
        if (value.isValid())
            attributes.insert(*key, value);
    }
    return attributes;
}

} // namespace platform::NonKeyedArchive
