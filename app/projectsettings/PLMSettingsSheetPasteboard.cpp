// The settings sheet's pasteboard forms: property lists written from the entries' keys, read back with
// every key checked.
#include "app/projectsettings/PLMSettingsSheetPasteboard.h"

#include "app/projectfiles/PLMDefaultLabelAndStatusLists.h"
#include "app/projectfiles/PLMCustomMetaDataKeys.h"
#include "framework/foundation/JXXMLValues.h"
#include "platform/foundation/PropertyList.h"

#include <QColor>
#include <QVariantMap>
#include <optional>
#include <vector>

namespace plmsettingssheetpasteboard {

// Turns the settings sheet's labels, statuses, custom metadata fields and dragged row positions
// into bytes and back. For the first three, a table of key specifications drives one shared writer
// and one shared reader, so both directions agree on keys and value types. Writing is lenient: it
// converts what it can and leaves out the rest. Reading is strict: an entry with a missing
// required key or a wrongly typed value is dropped, while its neighbours stay. Row positions
// bypass the tables and travel as comma-separated text.
enum class Kind { String, Integer, Boolean, Color, Options };

// Describes one key of an entry. The key is held by reference, so the string it names has to
// outlive the static tables below. The required flag matters only when reading; the writer does
// not look at it.
struct KeySpec {
    const QString& key;
    Kind kind;
    bool required;
};

// The in-memory entries may hold numbers in several integer types. The writer takes these four and
// stores them all as 64-bit signed values, the one integer type read accepts.
bool isInteger(const QVariant& value)
{
    const int type = value.typeId();
    return type == QMetaType::LongLong || type == QMetaType::ULongLong || type == QMetaType::Int
        || type == QMetaType::UInt;
}

// The value as the property list holds it; invalid when the kind cannot hold it.
QVariant written(const QVariant& value, Kind kind)
{
    switch (kind) {
    case Kind::String:
        return value.typeId() == QMetaType::QString ? value : QVariant();
    case Kind::Integer:
        // A boolean is accepted as a number too: true is written as 1.
        return isInteger(value) || value.typeId() == QMetaType::Bool ? QVariant(value.toLongLong()) : QVariant();
    case Kind::Boolean:
        // An integer becomes a real boolean here, 0 as false and others as true, because read
        // refuses numbers for this kind.
        return value.typeId() == QMetaType::Bool || isInteger(value) ? QVariant(value.toBool()) : QVariant();
    case Kind::Color: {
        const QColor color = value.value<QColor>();
        // The type is tested as well as the color, since QVariant can also convert a string to a
        // QColor and only a stored color should pass.
        return value.typeId() == QMetaType::QColor && color.isValid() ? QVariant(JXXMLStringValueFromColor(color))
                                                                      : QVariant();
    }
    case Kind::Options: {
        QVariantList options;
        // Each option is reduced to its identifier and name, both as strings, and other keys are
        // lost. An empty list is still a valid value, so the key is written even without options.
        for (const QVariant& option : value.toList()) {
            const QVariantMap map = option.toMap();
            options.append(
                QVariantMap {{PLMCustomMetaDataListItemIDKey, map.value(PLMCustomMetaDataListItemIDKey).toString()},
                    {PLMCustomMetaDataListItemNameKey, map.value(PLMCustomMetaDataListItemNameKey).toString()}});
        }
        return options;
    }
    }
    return {};
}

// The value read for the kind; nothing when its type is wrong.
std::optional<QVariant> read(const QVariant& value, Kind kind)
{
    switch (kind) {
    case Kind::String:
        if (value.typeId() == QMetaType::QString)
            return value;
        return std::nullopt;
    // Stricter than the writer, which has already brought every integer to this type.
    case Kind::Integer:
        if (value.typeId() == QMetaType::LongLong)
            return value;
        return std::nullopt;
    case Kind::Boolean:
        if (value.typeId() == QMetaType::Bool)
            return value;
        return std::nullopt;
    case Kind::Color: {
        if (value.typeId() != QMetaType::QString)
            return std::nullopt;
        // The text has to parse to a valid color. A present but unreadable color is an error and
        // not a missing value, so it costs the whole entry.
        const QColor color = JXColorFromXMLStringValue(value.toString());
        if (!color.isValid())
            return std::nullopt;
        return QVariant(color);
    }
    case Kind::Options: {
        if (value.typeId() != QMetaType::QVariantList)
            return std::nullopt;
        QVariantList options;
        // One malformed option rejects the whole list, and with it the entry, so a field never
        // arrives with some of its options missing.
        for (const QVariant& option : value.toList()) {
            if (option.typeId() != QMetaType::QVariantMap)
                return std::nullopt;
            const QVariantMap map = option.toMap();
            const QVariant identifier = map.value(PLMCustomMetaDataListItemIDKey);
            const QVariant name = map.value(PLMCustomMetaDataListItemNameKey);
            if (identifier.typeId() != QMetaType::QString || name.typeId() != QMetaType::QString)
                return std::nullopt;
            options.append(
                QVariantMap {{PLMCustomMetaDataListItemIDKey, identifier}, {PLMCustomMetaDataListItemNameKey, name}});
        }
        return QVariant(options);
    }
    }
    return std::nullopt;
}

// Each entry gives one dictionary holding just the listed keys. Absent or unconvertible values are
// left out without failing, so a label whose tag is a string is written without a tag and then
// dropped by readEntries.
QByteArray write(const QVariantList& entries, const std::vector<KeySpec>& keys)
{
    QVariantList list;
    for (const QVariant& entry : entries) {
        const QVariantMap map = entry.toMap();
        QVariantMap out;
        for (const KeySpec& field : keys) {
            if (!map.contains(field.key))
                continue;
            const QVariant value = written(map.value(field.key), field.kind);
            if (value.isValid())
                out.insert(field.key, value);
        }
        list.append(out);
    }
    return platform::writeXMLPropertyList(list);
}

// Data that is no property list, or whose top level is no array, gives an empty list. Keys outside
// the table are ignored, and the order of the accepted entries is kept.
QVariantList readEntries(const QByteArray& data, const std::vector<KeySpec>& keys)
{
    QVariantList entries;
    const std::optional<QVariant> plist = platform::readPropertyList(data);
    if (!plist || plist->typeId() != QMetaType::QVariantList)
        return entries;
    for (const QVariant& item : plist->toList()) {
        if (item.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap map = item.toMap();
        QVariantMap entry;
        bool valid = true;
        for (const KeySpec& field : keys) {
            const auto found = map.constFind(field.key);
            if (found == map.cend()) {
                // A missing optional key is simply absent from the result, with no default filled
                // in. A missing required one spoils the entry.
                valid = valid && !field.required;
                continue;
            }
            const std::optional<QVariant> value = read(*found, field.kind);
            if (!value) {
                // A wrong type spoils the entry even for an optional key: a label with a good name
                // and tag but a number as its color is dropped.
                valid = false;
                break;
            }
            entry.insert(field.key, *value);
        }
        if (valid)
            entries.append(entry);
    }
    return entries;
}

using KeySpecs = std::vector<KeySpec>;

// The table is built on first use and shared by both directions, so a key added here is written
// and read alike.
const KeySpecs& labelKeys()
{
    static const KeySpecs keys {
        {PLMLabelName, Kind::String, true}, {PLMLabelTag, Kind::Integer, true}, {PLMLabelColor, Kind::Color, false}};
    return keys;
}

const KeySpecs& statusKeys()
{
    static const KeySpecs keys {{PLMStatusName, Kind::String, true}, {PLMStatusTag, Kind::Integer, true}};
    return keys;
}

// Only the title and the type are required. The remaining keys may be missing, but are
// type-checked when present.
const KeySpecs& fieldKeys()
{
    static const KeySpecs keys {{PLMCustomMetaDataTitleKey, Kind::String, true},
        {PLMCustomMetaDataTypeKey, Kind::Integer, true}, {PLMCustomMetaDataIdentifierKey, Kind::String, false},
        {PLMCustomMetaDataWrapsTextKey, Kind::Boolean, false},
        {PLMCustomMetaDataTextAlignmentKey, Kind::Integer, false}, {PLMCustomMetaDataColorKey, Kind::Color, false},
        {PLMCustomMetaDataColorTextKey, Kind::Boolean, false},
        {PLMCustomMetaDataDefaultCheckboxStateKey, Kind::Boolean, false},
        {PLMCustomMetaDataDateFormatTypeKey, Kind::Integer, false},
        {PLMCustomMetaDataDateIsAbsoluteKey, Kind::Boolean, false},
        {PLMCustomMetaDataUsesCustomDateKey, Kind::Boolean, false},
        {PLMCustomMetaDataCustomDateFormatKey, Kind::String, false},
        {PLMCustomMetaDataListOptionsKey, Kind::Options, false},
        {PLMCustomMetaDataListNoneItemNameKey, Kind::String, false}};
    return keys;
}

} // namespace plmsettingssheetpasteboard

namespace PLMSettingsSheetPasteboard {

using plmsettingssheetpasteboard::Kind;

QByteArray dataForLabels(const QVariantList& labels)
{
    return plmsettingssheetpasteboard::write(labels, plmsettingssheetpasteboard::labelKeys());
}

QVariantList labelsFromData(const QByteArray& data)
{
    return plmsettingssheetpasteboard::readEntries(data, plmsettingssheetpasteboard::labelKeys());
}

QByteArray dataForStatuses(const QVariantList& statuses)
{
    return plmsettingssheetpasteboard::write(statuses, plmsettingssheetpasteboard::statusKeys());
}

QVariantList statusesFromData(const QByteArray& data)
{
    return plmsettingssheetpasteboard::readEntries(data, plmsettingssheetpasteboard::statusKeys());
}

QByteArray dataForCustomMetaDataFields(const QVariantList& fields)
{
    return plmsettingssheetpasteboard::write(fields, plmsettingssheetpasteboard::fieldKeys());
}

// The shared reader checks only that the type is an integer, so its range is checked here: fields
// of type 0 to 3 pass, and one of type 4 or -1 is left out.
QVariantList customMetaDataFieldsFromData(const QByteArray& data)
{
    QVariantList fields;
    for (const QVariant& entry :
        plmsettingssheetpasteboard::readEntries(data, plmsettingssheetpasteboard::fieldKeys())) {
        const qint64 type = entry.toMap().value(PLMCustomMetaDataTypeKey).toLongLong();
        if (type >= 0 && type <= 3)
            fields.append(entry);
    }
    return fields;
}

// Rows 0, 2 and 5 become "0,2,5", in the order given. No rows give empty data.
QByteArray dataForRows(const QList<qsizetype>& rows)
{
    QStringList positions;
    for (qsizetype row : rows)
        positions << QString::number(row);
    return positions.join(u',').toUtf8();
}

// Parts that are not numbers, or are negative, are skipped: "3, 5,x,-1" gives 3 and 5. Empty data
// splits into one empty part, which fails to parse and leaves the list empty. There is no upper
// limit here, so callers have to compare the positions with their own row count.
QList<qsizetype> rowsFromData(const QByteArray& data)
{
    QList<qsizetype> rows;
    for (const QByteArray& part : data.split(',')) {
        bool ok = false;
        const qsizetype row = part.trimmed().toLongLong(&ok);
        if (ok && row >= 0)
            rows.append(row);
    }
    return rows;
}

} // namespace PLMSettingsSheetPasteboard
