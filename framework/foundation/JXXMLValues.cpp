/*
 * Turns colours, URLs, ranges, points, sizes, booleans, numbers and index lists into short texts
 * for XML and reads them back. Decimal writers go through JXStringFromDouble, so they share one
 * number form, while the parsing of numbers is left to the platform helpers. Index sets and index
 * lists share one run writer and one bounded reader. Colours are the one kind with state: reading
 * a colour records its text in a table guarded by a mutex, and writing looks there before it
 * computes a text.
 */
#include "JXXMLValues.h"

#include "JXStringUtilities.h"
#include "platform/foundation/StringNumbers.h"
#include "platform/foundation/VariantNumbers.h"
#include "platform/text/Colors.h"

#include <QHash>
#include <QMutex>

#include <charconv>
#include <cmath>

using platform::Range;

namespace {

// The index-list walk shared by the set and the list writers: a run of consecutive indexes is written
// "first-last", anything else on its own, separated by ", ".
class IndexTextWriter {
public:
    // The caller passes for each index whether the next one directly follows it. For 1, 2, 3, 5
    // the calls append "1-", nothing, "3" and ", 5", giving "1-3, 5". The last index must come
    // with false, or an open run would end in a bare dash.
    void add(qint64 index, bool followedByNext)
    {
        if (followedByNext) {
            if (m_inRun)
                return;
            separate();
            m_text += QString::number(index) + QLatin1Char('-');
            m_inRun = true;
            return;
        }
        if (m_inRun) {
            m_text += QString::number(index);
            m_inRun = false;
            return;
        }
        separate();
        m_text += QString::number(index);
    }
    QString text() const { return m_text; }

private:
    void separate()
    {
        if (!m_text.isEmpty())
            m_text += QLatin1String(", ");
    }
    QString m_text;
    bool m_inRun = false;
};

// Reads the index text, handing each value to add, which answers false once no more values are wanted.
template <typename Add, typename Count> void readIndexText(const QString& text, const Add& add, const Count& count)
{
    // Splitting an empty text still yields one empty part, which would be handed to add as a
    // value.
    if (text.isEmpty())
        return;
    for (const QString& part : text.split(QStringLiteral(", "))) {
        if (count() >= JXXMLMaximumIndexesRead)
            return;
        const qsizetype dash = part.indexOf(QLatin1Char('-'));
        if (dash < 0) {
            add(platform::longLongValue(part));
            continue;
        }
        const qint64 lower = platform::longLongValue(QStringView(part).left(dash));
        const qint64 upper = platform::longLongValue(QStringView(part).mid(dash + 1));
        // Reversed bounds such as "7-3" give nothing. Leaving here also means the unsigned
        // subtraction below is the true distance, even between bounds of opposite sign.
        // "1-1000000" has distance 999999 and is read; "1-1000001" has 1000000 and is skipped
        // whole.
        if (lower > upper)
            continue;
        // A run longer than anything the system writes comes from a damaged file: skip it.
        if (quint64(upper) - quint64(lower) >= quint64(JXXMLMaximumIndexesRead))
            continue;
        // The count is asked again before each value, so a run that is acceptable by itself is
        // still cut short when earlier parts have nearly used up the limit.
        for (qint64 value = lower; value <= upper && count() < JXXMLMaximumIndexesRead; ++value)
            add(value);
    }
}

} // namespace

QString JXStringFromDouble(double value)
{
    // The longest fixed form of a double has 309 digits before the point, so with sign, point and
    // six decimals it fits in 400 characters. The conversion adds no terminator and ignores the
    // locale, hence the explicit length and the certain '.'.
    char buffer[400];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    const QString text = QString::fromLatin1(buffer, error == std::errc() ? end - buffer : 0);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point < 0)
        return text; // infinities and not-a-number
    // Walks back to the last non-zero decimal: "2.500000" is cut to "2.5". Stopping at the point
    // protects the zeros of the whole part, so "100.000000" finds no such digit and becomes
    // "100.0".
    for (qsizetype i = text.size() - 1; i > point; --i) {
        if (text.at(i) >= u'1' && text.at(i) <= u'9')
            return text.left(i + 1);
    }
    return text.left(point) + QStringLiteral(".0");
}

QString JXStringFromFloat(float value)
{
    // Widening shows the float's inexact tail, but rounding to six decimals hides it for small
    // values: 0.1f becomes about 0.1000000015 and is written "0.1".
    return JXStringFromDouble(double(value));
}

namespace xmlcolortexts {

// A colour holds 16 bits a component, so most texts do not come back from their colour as they were
// written ("0.96" would come back "0.960006"). Each colour read keeps the text it was read from, by its
// components: written again unchanged it gives that text, and a changed one the shortest text that reads
// back to it. The table is shared (readers and writers may run on other threads) and kept small.
constexpr qsizetype maximumRemembered = 8192;

QMutex& mutex()
{
    static QMutex shared;
    return shared;
}

// Hold mutex() for as long as the returned reference, or an iterator from it, is in use.
QHash<quint64, QString>& readTexts()
{
    static QHash<quint64, QString> texts;
    return texts;
}

quint64 keyOfColor(const QColor& color)
{
    // Alpha is not part of the key, so colours that differ only in opacity share one remembered
    // text, just as they share one written form.
    const QRgba64 rgb = color.toRgb().rgba64();
    return (quint64(rgb.red()) << 32) | (quint64(rgb.green()) << 16) | quint64(rgb.blue());
}

// Whether the text is a colour's exact form: three numbers from 0 to 1 and nothing else (a text the reader
// has to mend, such as "x 1 nan" or "1.5 0 0", is written anew).
bool isExactColorText(const QStringList& parts)
{
    for (const QString& part : parts) {
        bool ok = false;
        const double value = part.toDouble(&ok);
        // Stated as a negated range so that not-a-number, for which both comparisons are false, is
        // refused too.
        if (!ok || !(value >= 0 && value <= 1))
            return false;
    }
    return true;
}

QColor colorFromText(const QString& text, bool* exact)
{
    // Empty parts are kept, so a doubled or trailing space makes a fourth part and the text gives
    // an invalid colour. In that case exact is left untouched, so the caller must set it
    // beforehand.
    const QStringList parts = text.split(QLatin1Char(' '));
    if (parts.size() != 3)
        return {};
    *exact = isExactColorText(parts);
    auto component = [](const QString& part) {
        const double value = platform::doubleValue(part);
        return std::isnan(value) ? 0.0 : value;
    };
    return platform::calibratedRGBColor(component(parts[0]), component(parts[1]), component(parts[2]), 1.0);
}

// The shortest number text, in the writer's form, that reads back as the 16-bit component.
QString shortestComponentText(quint16 component)
{
    // Tries one to five decimals and takes the first that survives the round trip. Component 62914
    // is 0.960006 of full scale: one decimal gives "1.0", which is a different component, and two
    // give "0.96", which reads back to 62914.
    const double value = component / 65535.0;
    for (int decimals = 1; decimals < 6; ++decimals) {
        char buffer[64];
        const auto [end, error]
            = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
        if (error != std::errc())
            break;
        const QString text = JXStringFromDouble(platform::doubleValue(QString::fromLatin1(buffer, end - buffer)));
        // The candidate goes through the same conversion as the reader's, in the red place
        // whichever component it is for.
        if (platform::calibratedRGBColor(platform::doubleValue(text), 0, 0).rgba64().red() == component)
            return text;
    }
    return JXStringFromDouble(value);
}

} // namespace xmlcolortexts

QString JXXMLStringValueFromColor(const QColor& color)
{
    if (!color.isValid())
        return QStringLiteral("");
    const quint64 key = xmlcolortexts::keyOfColor(color);
    {
        // The text is copied out before the lock is released, because an insert or clear on
        // another thread could invalidate the iterator.
        const QMutexLocker locker(&xmlcolortexts::mutex());
        if (const auto found = xmlcolortexts::readTexts().constFind(key); found != xmlcolortexts::readTexts().cend())
            return *found;
    }
    const QRgba64 rgb = color.toRgb().rgba64();
    return xmlcolortexts::shortestComponentText(rgb.red()) + QLatin1Char(' ')
        + xmlcolortexts::shortestComponentText(rgb.green()) + QLatin1Char(' ')
        + xmlcolortexts::shortestComponentText(rgb.blue());
}

QColor JXColorFromXMLStringValue(const QString& text)
{
    if (text.isEmpty())
        return {};
    bool exact = false;
    const QColor color = xmlcolortexts::colorFromText(text, &exact);
    if (exact) {
        const QMutexLocker locker(&xmlcolortexts::mutex());
        QHash<quint64, QString>& texts = xmlcolortexts::readTexts();
        // A full table is emptied at once rather than trimmed. Colours read before that are then
        // written with their shortest text until they are read again.
        if (texts.size() >= xmlcolortexts::maximumRemembered)
            texts.clear();
        // When two texts give the same components, such as "0.5 0 0" and "0.50 0 0", the one read
        // last is the one written.
        texts.insert(xmlcolortexts::keyOfColor(color), text);
    }
    return color;
}

QString JXXMLStringValueFromURL(const QUrl& url)
{
    if (url.isEmpty())
        return QStringLiteral("");
    return url.toString(QUrl::FullyEncoded);
}

QString JXXMLStringValueFromURL(const QString& urlString)
{
    if (urlString.isEmpty())
        return QStringLiteral("");
    // Escaping has to come first: strict parsing rejects characters such as spaces instead of
    // mending them.
    const QUrl url(JXStringUtilities::percentEscapedURLString(urlString), QUrl::StrictMode);
    return url.isValid() ? JXXMLStringValueFromURL(url) : QStringLiteral("");
}

QString JXXMLStringValueFromURL(const QVariant& value)
{
    // The stored type is compared exactly, so a number is not written even though QVariant could
    // convert it to a string.
    if (value.metaType().id() == QMetaType::QUrl)
        return JXXMLStringValueFromURL(value.toUrl());
    if (value.metaType().id() == QMetaType::QString)
        return JXXMLStringValueFromURL(value.toString());
    return QStringLiteral("");
}

QUrl JXURLFromXMLStringValue(const QString& text)
{
    if (text.isEmpty())
        return {};
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() ? url : QUrl();
}

QString JXXMLStringValueFromRange(Range range)
{
    // One negative part discards both: location 5 with length -1 is written "0,0", whereas the
    // reader turns "5,-1" into location 5, length 0.
    if (range.location < 0 || range.length < 0)
        return QStringLiteral("0,0");
    return QString::number(range.location) + QLatin1Char(',') + QString::number(range.length);
}

namespace {

// "location,length": exactly one comma.
Range rangeFromText(QStringView text)
{
    const qsizetype comma = text.indexOf(u',');
    // A second comma voids the whole text, so "1,2,3" reads as the zero range, not as 1,2.
    if (comma < 0 || text.indexOf(u',', comma + 1) >= 0)
        return Range(0, 0);
    const qint64 location = platform::longLongValue(text.left(comma));
    const qint64 length = platform::longLongValue(text.mid(comma + 1));
    if (location < 0)
        return Range(0, 0);
    return Range(location, std::max<qint64>(length, 0));
}

} // namespace

Range JXRangeFromXMLStringValue(const QString& text)
{
    return rangeFromText(text);
}

QString JXXMLStringValueFromRangeArray(const QList<Range>& ranges)
{
    // An empty list does not survive a round trip: "0,0" reads back as a list with one zero range.
    if (ranges.isEmpty())
        return QStringLiteral("0,0");
    QStringList parts;
    parts.reserve(ranges.size());
    for (const Range& range : ranges)
        parts << JXXMLStringValueFromRange(range);
    return parts.join(QLatin1Char(';'));
}

QList<Range> JXRangeArrayFromXMLStringValue(const QString& text)
{
    // Each part between semicolons, empty ones too (as a split keeps them).
    QList<Range> ranges;
    const QStringView all(text);
    for (qsizetype from = 0;;) {
        const qsizetype semicolon = all.indexOf(u';', from);
        // "1,2;;3,4" gives three ranges with a zero one in the middle. A trailing semicolon adds a
        // zero range, and an empty text gives exactly one.
        ranges << rangeFromText(semicolon < 0 ? all.mid(from) : all.mid(from, semicolon - from));
        if (semicolon < 0)
            return ranges;
        from = semicolon + 1;
    }
}

QString JXXMLStringValueFromPoint(QPointF point)
{
    return JXStringFromDouble(point.x()) + QLatin1Char(',') + JXStringFromDouble(point.y());
}

QPointF JXPointFromXMLStringValue(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return {};
    return QPointF(platform::doubleValue(parts[0]), platform::doubleValue(parts[1]));
}

QString JXXMLStringValueFromSize(QSizeF size)
{
    return JXStringFromDouble(size.width()) + QLatin1Char(',') + JXStringFromDouble(size.height());
}

QSizeF JXSizeFromXMLStringValue(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    // The zeros are spelled out because a default QSizeF is -1 by -1, unlike a default QPointF,
    // which is the origin.
    if (parts.size() != 2)
        return QSizeF(0, 0);
    return QSizeF(platform::doubleValue(parts[0]), platform::doubleValue(parts[1]));
}

QString JXXMLStringValueFromBool(bool value)
{
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}

bool JXBoolFromXMLStringValue(const QString& text)
{
    // ASCII text, nearly all there is, upper-cases letter by letter: compared without a copy.
    bool ascii = true;
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii)
        return text.size() == 3 && text.compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0;
    // Letters outside ASCII can upper-case to ASCII ones: the long s (U+017F) becomes "S", so a
    // "yes" spelled with it is true here.
    return text.toUpper() == QLatin1String("YES");
}

QString JXXMLStringValueFromFloat(float value)
{
    return JXStringFromFloat(value);
}

float JXFloatFromXMLStringValue(const QString& text)
{
    return text.isEmpty() ? 0.0f : platform::floatValue(text);
}

QString JXXMLStringValueFromInteger(qint64 value)
{
    return QString::number(value);
}

qint64 JXIntegerFromXMLStringValue(const QString& text)
{
    return text.isEmpty() ? 0 : platform::longLongValue(text);
}

QString JXXMLStringValueFromUnsigned(quint64 value)
{
    return QString::number(value);
}

quint64 JXUnsignedFromXMLStringValue(const QString& text)
{
    return text.isEmpty() ? 0 : quint64(platform::longLongValue(text));
}

QString JXXMLStringValueFromDouble(double value)
{
    return JXStringFromDouble(value);
}

double JXDoubleFromXMLStringValue(const QString& text)
{
    return text.isEmpty() ? 0.0 : platform::doubleValue(text);
}

QString JXXMLStringValueFromIndexes(const platform::IndexSet& indexes)
{
    IndexTextWriter writer;
    for (auto it = indexes.begin(); it != indexes.end(); ++it) {
        const auto next = std::next(it);
        // The end test must come before next is dereferenced, and the NotFound test before one is
        // added. The last index gets false, which closes an open run.
        writer.add(*it, next != indexes.end() && *it < Range::NotFound && *next == *it + 1);
    }
    return writer.text();
}

platform::IndexSet JXIndexesFromXMLStringValue(const QString& text)
{
    platform::IndexSet indexes;
    readIndexText(
        text, [&indexes](qint64 value) { indexes.add(value); }, [&indexes] { return indexes.count(); });
    return indexes;
}

QString JXXMLStringValueFromArrayOfIndexes(const QVariantList& indexes)
{
    IndexTextWriter writer;
    for (qsizetype i = 0; i < indexes.size(); ++i) {
        if (!platform::isNumberVariant(indexes[i]))
            continue;
        const qint64 index = indexes[i].toLongLong();
        bool followedByNext = false;
        // Only direct neighbours in the list form a run, so a non-number between 1 and 2 gives "1,
        // 2". Duplicates split runs: 5, 6, 6, 7 is written "5-6, 6-7".
        if (i + 1 < indexes.size() && platform::isNumberVariant(indexes[i + 1])) {
            const qint64 next = indexes[i + 1].toLongLong();
            followedByNext = next != Range::NotFound && index < Range::NotFound && next == index + 1;
        }
        writer.add(index, followedByNext);
    }
    return writer.text();
}

QVariantList JXArrayOfIndexesFromStringValue(const QString& text)
{
    QVariantList indexes;
    // Values are appended as read, so repeated indexes stay in the list and each one counts
    // towards the limit.
    readIndexText(
        text, [&indexes](qint64 value) { indexes.append(QVariant(value)); }, [&indexes] { return indexes.size(); });
    return indexes;
}
