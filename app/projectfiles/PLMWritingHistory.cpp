/*
 * Converts between a list of day records, held as variant maps, and the XML kept in the project.
 * One table, kCountAttributes, drives both writing and reading, so a count added there goes both
 * ways. Dates pass through dayStringFromDate and dateFromDayString, and a record or element
 * without a valid date is left out in either direction. The session target is handled apart from
 * the counts because it is written only when positive and brings its type with it.
 */
#include "PLMWritingHistory.h"

#include "app/projectfiles/PLMXMLElementReading.h"
#include "framework/foundation/JXXMLDocumentAdditions.h"
#include "framework/foundation/JXXMLElementAdditions.h"
#include "framework/foundation/JXXMLValues.h"
#include "platform/foundation/FileReading.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/xml/XMLDocument.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace PLMWritingHistory {

namespace {

// Pairs an XML attribute name with the record key it stands for. The key is a reference to the
// constant in the header, not a copy.
struct CountAttribute {
    const char16_t* attribute;
    const QString& key;
};

// Written in this order whenever the record holds the value.
const CountAttribute kCountAttributes[] = {
    {u"dwc", PLMWritingHistoryDraftWordCountKey},
    {u"dcc", PLMWritingHistoryDraftCharCountKey},
    {u"dtwc", PLMWritingHistoryDraftTotalWordsKey},
    {u"owc", PLMWritingHistoryOtherWordCountKey},
    {u"occ", PLMWritingHistoryOtherCharCountKey},
    {u"dtcc", PLMWritingHistoryDraftTotalCharactersKey},
};

QString digits(int value, int width)
{
    // Pads with zeros on the left, so 5 at width 2 gives "05". A number already wider than the
    // width is not cut.
    return QString::number(value).rightJustified(width, QLatin1Char('0'));
}

// A run of ASCII digits at position; nothing when there is none.
std::optional<int> dayNumberAt(QStringView text, qsizetype& position, int maximumDigits)
{
    int value = 0;
    int count = 0;
    // Comparing with '0' to '9' shuts out the digits of other scripts, which QChar::isDigit would
    // accept. The limit on digits, at most four in the calls here, also keeps the value far from
    // overflowing. On return position stands after the last digit taken.
    while (position < text.size() && count < maximumDigits && text[position] >= u'0' && text[position] <= u'9') {
        value = value * 10 + (text[position].unicode() - u'0');
        ++position;
        ++count;
    }
    return count > 0 ? std::optional<int>(value) : std::nullopt;
}

} // namespace

QString writingHistoryPath(const QString& projectPath)
{
    return QDir(projectPath).filePath(QStringLiteral("Files/writing.history"));
}

QString dayStringFromDate(const QDateTime& date)
{
    // The conversion to local time must come before the date is taken: 23:30 UTC on 1 May is
    // already 2 May two hours east.
    const QDate day = date.toLocalTime().date();
    return digits(day.year(), 4) + QLatin1Char('-') + digits(day.month(), 2) + QLatin1Char('-') + digits(day.day(), 2);
}

QDateTime dateFromDayString(const QString& text)
{
    const QStringView view = QStringView(text).trimmed();
    qsizetype position = 0;
    const auto year = dayNumberAt(view, position, 4);
    // The bounds test comes before the increment, which steps over the hyphen as it is checked.
    // "20240501" fails here, because after four digits the next character is "0".
    if (!year || position >= view.size() || view[position++] != u'-')
        return {};
    const auto month = dayNumberAt(view, position, 2);
    if (!month || position >= view.size() || view[position++] != u'-')
        return {};
    const auto day = dayNumberAt(view, position, 2);
    // The day must end the text, so "2024-05-01x" is refused, while "2024-5-1" passes because one
    // digit is enough for month and day.
    if (!day || position != view.size())
        return {};
    const QDate date(*year, *month, *day);
    // Dates that do not exist, such as 2024-02-30, are refused. startOfDay is used instead of a
    // fixed midnight because some time zones skip midnight when clocks change.
    return date.isValid() ? date.startOfDay() : QDateTime();
}

QByteArray writingHistoryXMLData(const QVariantList& history)
{
    platform::XMLElement root = platform::XMLElement::create(QStringLiteral("WritingHistory"));
    for (const QVariant& value : history) {
        const QVariantMap record = value.toMap();
        const QDateTime date = record.value(PLMWritingHistoryDateKey).toDateTime();
        if (!date.isValid())
            continue;
        platform::XMLElement day = JXXMLElementAdditions::addChildElementWithName_stringValue(
            root, QStringLiteral("Day"), dayStringFromDate(date));
        for (const CountAttribute& count : kCountAttributes) {
            // Presence decides, not the value: a count of zero is written, and a missing one gets
            // no attribute.
            if (record.contains(count.key))
                JXXMLElementAdditions::addAttributeWithName_stringValue(day, QString::fromUtf16(count.attribute),
                    JXXMLStringValueFromInteger(record.value(count.key).toLongLong()));
        }
        const qint64 target = record.value(PLMWritingHistorySessionTargetKey).toLongLong();
        // A missing target converts to 0, so this one test leaves out absent, zero and negative
        // targets, together with their type.
        if (target > 0) {
            JXXMLElementAdditions::addAttributeWithName_stringValue(
                day, QStringLiteral("s"), JXXMLStringValueFromInteger(target));
            if (record.contains(PLMWritingHistorySessionTargetTypeKey)) {
                const qint64 type = record.value(PLMWritingHistorySessionTargetTypeKey).toLongLong();
                // Type 2 is written as "p", 1 as "c" and any other number as "w", which reads back
                // as 0.
                JXXMLElementAdditions::addAttributeWithName_stringValue(day, QStringLiteral("st"),
                    type == 2       ? QStringLiteral("p")
                        : type == 1 ? QStringLiteral("c")
                                    : QStringLiteral("w"));
            }
        }
    }
    platform::XMLDocument document = platform::XMLDocument::create(root);
    document.setVersion(QStringLiteral("1.0"));
    document.setCharacterEncoding(QStringLiteral("UTF-8"));
    return JXXMLDocumentAdditions::XMLDataWithPrettyPrintAndInvalidSequencesEscaped(document);
}

bool saveWritingHistory(const QVariantList& history, const QString& path, platform::Error* error)
{
    return platform::writeDataToFileAtomically(writingHistoryXMLData(history), path, error);
}

std::optional<QVariantList> writingHistoryFromData(const QByteArray& data)
{
    const platform::XMLDocument document = JXXMLDocumentAdditions::XMLDocumentWithDataPreservingWhitespace_error(data);
    const platform::XMLElement root = document.rootElement();
    // A null root means that parsing failed, which callers can tell from a history without days,
    // answered as an empty list.
    if (root.isNull())
        return std::nullopt;
    QVariantList history;
    for (const platform::XMLElement& day : root.childElements()) {
        // Neither the root's name nor the child's is checked; a child counts as a day when its
        // text is a valid date.
        const QDateTime date = dateFromDayString(PLMXMLElementReading::text(day));
        if (!date.isValid())
            continue;
        QVariantMap record {{PLMWritingHistoryDateKey, date}};
        for (const CountAttribute& count : kCountAttributes) {
            // An attribute that is absent adds no key, so the record keeps the difference between
            // an unknown count and zero.
            if (const auto text = PLMXMLElementReading::attribute(day, QString::fromUtf16(count.attribute)))
                record.insert(count.key, JXIntegerFromXMLStringValue(*text));
        }
        if (const auto target = PLMXMLElementReading::attribute(day, QStringLiteral("s"))) {
            record.insert(PLMWritingHistorySessionTargetKey, JXIntegerFromXMLStringValue(*target));
            const QString type = PLMXMLElementReading::attributeOrEmpty(day, QStringLiteral("st")).toLower();
            // The type is set whenever there is a target, so a record saved with a target but no
            // type comes back with type 0. Lowering the text first lets "P" count as "p".
            record.insert(PLMWritingHistorySessionTargetTypeKey,
                type == QLatin1String("p")       ? qint64(2)
                    : type == QLatin1String("c") ? qint64(1)
                                                 : qint64(0));
        }
        history.append(record);
    }
    return history;
}

std::optional<QVariantList> wrtingHistoryFromFile(const QString& path)
{
    const std::optional<QByteArray> data = platform::readFileContents(path);
    if (!data)
        return std::nullopt;
    return writingHistoryFromData(*data);
}

} // namespace PLMWritingHistory
