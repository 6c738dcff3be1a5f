/*
 * Turns property-list values into one agreed set of types, compares them, and passes them between
 * callers and the XML and binary codecs. Writing first runs the value through a recursive
 * conversion that refuses what the chosen format can't hold, so the codecs receive converted
 * values only. Reading picks the codec from the leading bytes. The file functions wrap these with
 * reading and atomic writing, and failures travel as an empty result with the reason in error.
 */
#include "PropertyList.h"

#include "platform/foundation/FileReading.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PropertyListPrivate.h"

#include <QFile>
#include <cmath>
#include <limits>

namespace platform {

namespace plistdetail {

// Sorts the many QVariant types into the few kinds a property list knows. The conversion, the
// comparison and the binary writer all branch on this, so a type added here has to be handled in
// each of them.
ValueKind kindOf(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash:
        return ValueKind::Dictionary;
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        return ValueKind::Array;
    case QMetaType::QString:
        return ValueKind::String;
    case QMetaType::QByteArray:
        return ValueKind::Data;
    case QMetaType::QDateTime:
        return ValueKind::Date;
    case QMetaType::Bool:
        return ValueKind::Boolean;
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return ValueKind::Integer;
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        // An unsigned value counts as a plain integer while it fits qint64: 5 held as quint64 is
        // Integer, 2^63 is UnsignedInteger. So one number has one kind, whatever type carries it.
        return value.toULongLong() > quint64(std::numeric_limits<qint64>::max()) ? ValueKind::UnsignedInteger
                                                                                 : ValueKind::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return ValueKind::Real;
    // A default QVariant and a nullptr both count as null, which only the binary form can store.
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return ValueKind::Null;
    default:
        return ValueKind::Other;
    }
}

// Binary dates are stored as seconds from this instant, so the reader and the writer must share
// it.
QDateTime referenceDate()
{
    return QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
}

// The description is the general sentence for the user; reason says what exactly was wrong with
// the data.
Error readCorruptError(const QString& reason)
{
    return Error(CocoaErrorDomain, PropertyListReadCorruptError,
        {{LocalizedDescriptionKey, localized("The data couldn’t be read because it isn’t in the correct format.")},
            {LocalizedFailureReasonErrorKey, reason}});
}

Error writeInvalidError(const QString& reason)
{
    return Error(CocoaErrorDomain, PropertyListWriteInvalidError,
        {{LocalizedDescriptionKey, localized("The data couldn’t be written because it isn’t in the correct format.")},
            {LocalizedFailureReasonErrorKey, reason}});
}

} // namespace plistdetail

namespace {

using plistdetail::ValueKind;

// What the target format can hold. xmlText limits strings, keys and the years of dates to what XML
// can express; allowNull lets empty values through and is set for binary writing alone.
struct PlistCanonicalOptions {
    bool xmlText = false;
    bool allowNull = false;
};

// Rebuilds the value from the leaves up in the types the readers answer. The first thing that
// can't be stored sets error and ends the whole conversion, so no partial result comes out. depth
// is the number of containers around the value, 0 at the top.
std::optional<QVariant> plistCanonical(
    const QVariant& value, const PlistCanonicalOptions& options, int depth, Error* error)
{
    // Checked before the value is looked at, so the recursion stays bounded: a value inside 512
    // containers passes, one inside 513 is refused.
    if (depth > PropertyListMaximumDepth) {
        setError(error, plistdetail::writeInvalidError(localized("The property list is nested too deeply.")));
        return std::nullopt;
    }
    const auto textOK = [&](const QString& text) {
        if (!options.xmlText || isValidXMLText(text))
            return true;
        // Only the first 40 characters are quoted, to keep the message short.
        setError(error,
            plistdetail::writeInvalidError(
                localized("The text “%1” holds characters an XML property list cannot store.").arg(text.left(40))));
        return false;
    };
    switch (plistdetail::kindOf(value)) {
    case ValueKind::Dictionary: {
        QVariantMap result;
        // Shared by the map and hash branches below. The key is checked as text like any string,
        // and its value is converted one level deeper.
        const auto add = [&](const QString& key, const QVariant& item) {
            if (!textOK(key))
                return false;
            auto canonical = plistCanonical(item, options, depth + 1, error);
            if (!canonical)
                return false;
            result.insert(key, *canonical);
            return true;
        };
        // A hash has no fixed order; inserting into the QVariantMap sorts the keys, so equal
        // dictionaries come out in the same order.
        if (value.metaType().id() == QMetaType::QVariantHash) {
            const QVariantHash hash = value.toHash();
            for (auto it = hash.cbegin(); it != hash.cend(); ++it)
                if (!add(it.key(), it.value()))
                    return std::nullopt;
        } else {
            const QVariantMap map = value.toMap();
            for (auto it = map.cbegin(); it != map.cend(); ++it)
                if (!add(it.key(), it.value()))
                    return std::nullopt;
        }
        return QVariant(result);
    }
    case ValueKind::Array: {
        // toList also takes a QStringList, whose items then go through the same string check.
        const QVariantList list = value.toList();
        QVariantList result;
        result.reserve(list.size());
        for (const QVariant& item : list) {
            auto canonical = plistCanonical(item, options, depth + 1, error);
            if (!canonical)
                return std::nullopt;
            result.append(*canonical);
        }
        return QVariant(result);
    }
    case ValueKind::String: {
        const QString text = value.toString();
        if (!textOK(text))
            return std::nullopt;
        return QVariant(text);
    }
    case ValueKind::Data:
        return value;
    case ValueKind::Date: {
        const QDateTime date = value.toDateTime();
        if (!date.isValid()) {
            setError(error, plistdetail::writeInvalidError(localized("A date of the property list is not valid.")));
            return std::nullopt;
        }
        // The year is judged in UTC, since that is what gets stored: 00:30 on 1 January 10000 at
        // +01:00 is still 23:30 on 31 December 9999 and passes.
        const QDateTime utc = date.toUTC();
        if (options.xmlText && (utc.date().year() < 1 || utc.date().year() > 9999)) {
            setError(error,
                plistdetail::writeInvalidError(
                    localized("An XML property list cannot hold dates before year 1 or after 9999.")));
            return std::nullopt;
        }
        return QVariant(utc);
    }
    case ValueKind::Boolean:
        return QVariant(value.toBool());
    case ValueKind::Integer:
        // Building a new QVariant is what changes the type: an int 5 leaves as a qint64 5, just as
        // a float leaves as a double below.
        return QVariant(value.toLongLong());
    case ValueKind::UnsignedInteger:
        return QVariant(value.toULongLong());
    case ValueKind::Real:
        return QVariant(value.toDouble());
    case ValueKind::Null:
        // The result here is a filled optional holding an empty QVariant, which callers must keep
        // apart from nullopt, the failure.
        if (options.allowNull)
            return QVariant();
        setError(error, plistdetail::writeInvalidError(localized("A property list cannot hold an empty value.")));
        return std::nullopt;
    case ValueKind::Other:
        break;
    }
    setError(error,
        plistdetail::writeInvalidError(localized("A value of type %1 cannot be stored in a property list.")
                                           .arg(QString::fromLatin1(value.metaType().name()))));
    return std::nullopt;
}

// A dictionary value as a map, whether it holds a map or a hash.
QVariantMap plistAsMap(const QVariant& value)
{
    if (value.metaType().id() != QMetaType::QVariantHash)
        return value.toMap();
    QVariantMap map;
    const QVariantHash hash = value.toHash();
    for (auto it = hash.cbegin(); it != hash.cend(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

} // namespace

std::optional<QVariant> canonicalPropertyList(const QVariant& value, bool xmlText, Error* error)
{
    // Empty values are refused here even without xmlText, unlike in writeBinaryPropertyList.
    return plistCanonical(value, {xmlText, false}, 0, error);
}

bool isValidXMLText(QStringView text)
{
    // Walks UTF-16 units, not characters. A character above U+FFFF takes two units, such as D83D
    // DE00 for U+1F600, and is accepted as a pair.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x20) {
            if (c != u'\t' && c != u'\n' && c != u'\r')
                return false;
        } else if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= text.size() || !QChar::isLowSurrogate(text[i + 1].unicode()))
                return false;
            // Steps over the low half, so a low surrogate met by the loop itself is unpaired and
            // is refused below.
            ++i;
        } else if (QChar::isLowSurrogate(c) || c == 0xFFFE || c == 0xFFFF) {
            return false;
        }
    }
    return true;
}

// Compares kinds, not QVariant types, so an int 1 equals a qint64 1 and a QStringList equals a
// QVariantList with the same strings, while 1 and 1.0 differ.
bool propertyListsEqual(const QVariant& a, const QVariant& b)
{
    const ValueKind kind = plistdetail::kindOf(a);
    if (kind != plistdetail::kindOf(b))
        return false;
    switch (kind) {
    case ValueKind::Dictionary: {
        const QVariantMap left = plistAsMap(a);
        const QVariantMap right = plistAsMap(b);
        if (left.size() != right.size())
            return false;
        // Both maps are sorted by key, so equal ones line up pair by pair. The size check above
        // keeps other from running past the end.
        for (auto it = left.cbegin(), other = right.cbegin(); it != left.cend(); ++it, ++other) {
            if (it.key() != other.key() || !propertyListsEqual(it.value(), other.value()))
                return false;
        }
        return true;
    }
    case ValueKind::Array: {
        const QVariantList left = a.toList();
        const QVariantList right = b.toList();
        if (left.size() != right.size())
            return false;
        for (qsizetype i = 0; i < left.size(); ++i)
            if (!propertyListsEqual(left[i], right[i]))
                return false;
        return true;
    }
    case ValueKind::String:
        return a.toString() == b.toString();
    case ValueKind::Data:
        return a.toByteArray() == b.toByteArray();
    case ValueKind::Date:
        return a.toDateTime() == b.toDateTime();
    case ValueKind::Boolean:
        return a.toBool() == b.toBool();
    case ValueKind::Integer:
        return a.toLongLong() == b.toLongLong();
    case ValueKind::UnsignedInteger:
        return a.toULongLong() == b.toULongLong();
    case ValueKind::Real: {
        const double x = a.toDouble();
        const double y = b.toDouble();
        // NaN is unequal to itself under ==, so without the second test a list holding one would
        // differ from its own copy.
        return x == y || (std::isnan(x) && std::isnan(y));
    }
    case ValueKind::Null:
        return true;
    case ValueKind::Other:
        return a == b;
    }
    return false;
}

std::optional<QVariant> readPropertyList(const QByteArray& bytes, Error* error, PropertyListFormat* format)
{
    // Anything without this signature, empty data included, goes to the XML reader. format is set
    // before parsing, so it is filled in even when reading fails.
    if (bytes.startsWith("bplist")) {
        if (format)
            *format = PropertyListFormat::Binary;
        return plistdetail::readBinary(bytes, error);
    }
    if (format)
        *format = PropertyListFormat::XML;
    return plistdetail::readXML(bytes, error);
}

QByteArray writeXMLPropertyList(const QVariant& value, Error* error)
{
    // Converting first is what allows writeXML to work without an error of its own: unsuitable
    // values have been refused by then.
    const auto canonical = plistCanonical(value, {true, false}, 0, error);
    return canonical ? plistdetail::writeXML(*canonical) : QByteArray();
}

QByteArray writeBinaryPropertyList(const QVariant& value, Error* error)
{
    // Allows empty values, which the binary form has a marker for, and skips the XML text and year
    // limits.
    const auto canonical = plistCanonical(value, {false, true}, 0, error);
    return canonical ? plistdetail::writeBinary(*canonical) : QByteArray();
}

std::optional<QVariant> readPropertyListFile(const QString& path, Error* error, PropertyListFormat* format)
{
    const std::optional<QByteArray> bytes = readFileContents(path, error);
    if (!bytes)
        return std::nullopt;
    // Collected apart from the caller's error, so that the path can be added before it is handed
    // on.
    Error readError;
    auto value = readPropertyList(*bytes, &readError, format);
    if (!value) {
        readError.userInfo.insert(FilePathErrorKey, path);
        setError(error, readError);
    }
    return value;
}

bool writePropertyListFile(const QVariant& value, const QString& path, PropertyListFormat format, Error* error)
{
    const QByteArray bytes = format == PropertyListFormat::XML ? writeXMLPropertyList(value, error)
                                                               : writeBinaryPropertyList(value, error);
    // Empty bytes are the writers' sign of failure, with error already set. Returning here leaves
    // the existing file untouched.
    if (bytes.isEmpty())
        return false;
    return writeDataToFileAtomically(bytes, path, error);
}

} // namespace platform
