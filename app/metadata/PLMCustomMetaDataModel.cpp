/*
 * Derives each typed value, display string and cell value from two things: the field's map, found
 * by identifier in m_fields, and the string the item holds under that identifier. No value is
 * cached, so a replaced list takes effect at the next lookup. presentValue reads and
 * setCustomMetaDataObjectValue_identifier_binderDocument writes, both switching on the field's
 * type, and the undoable setter is built on that pair. setCustomMetaDataList posts, stores, posts
 * again and then prunes item values; importing values from another project ends there too when it
 * had to add options.
 */
#include "app/metadata/PLMCustomMetaDataModel.h"

#include "app/metadata/PLMMetadataModelSupport.h"
#include "app/metadata/PLMMetadataNotifications.h"
#include "app/ports/PLMMetadataProjectPort.h"

#include "framework/foundation/JXStringUtilities.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Localized.h"
#include "platform/text/AttributedString.h"

#include <QTimeZone>

namespace custommetadata {

qint64 typeOf(const QVariantMap& field)
{
    // A missing type entry reads as 0, which is TextField, so an empty map looks like a text field
    // here. Code that needs the difference tests the map for emptiness first, as
    // customMetaDataTypeForIdentifier does.
    return field.value(PLMCustomMetaDataTypeKey).toLongLong();
}

QString identifierOf(const QVariant& field)
{
    return field.toMap().value(PLMCustomMetaDataIdentifierKey).toString();
}

QVariantList optionsOf(const QVariantMap& field)
{
    return field.value(PLMCustomMetaDataListOptionsKey).toList();
}

bool defaultCheckboxState(const QVariantMap& field)
{
    return field.value(PLMCustomMetaDataDefaultCheckboxStateKey).toBool();
}

bool isAbsolute(const QVariantMap& field)
{
    return field.value(PLMCustomMetaDataDateIsAbsoluteKey).toBool();
}

QVariantMap fieldWithIdentifier(const QVariantList& fields, const QString& identifier)
{
    for (const QVariant& field : fields) {
        if (identifierOf(field) == identifier)
            return field.toMap();
    }
    return {};
}

// The field of this project that a value keyed by another project's identifier belongs to: the same
// identifier, or a title whose base identifier it is.
qsizetype indexOfMatchingField(const QVariantList& fields, const QString& otherIdentifier)
{
    // Both tests run on one field before the next is looked at, so an earlier field that matches
    // by title wins over a later one with the same identifier. A field titled "Due Date" is found
    // by "duedate" even when its own identifier is different.
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const QVariantMap field = fields.at(i).toMap();
        if (field.value(PLMCustomMetaDataIdentifierKey).toString() == otherIdentifier
            || PLMCustomMetaDataModel::baseUniqueCustomMetaDataIdentifierFromTitle(
                   field.value(PLMCustomMetaDataTitleKey).toString())
                == otherIdentifier)
            return i;
    }
    return -1;
}

// One formatter for every date field, configured before each use.
platform::DateFormatter& sharedDateFormatter()
{
    // Created on first use and then kept, so the settings of the last field stay in it. A caller
    // has to configure it and format with it in one go. It carries no lock and relies on the model
    // being used on the main thread only.
    static platform::DateFormatter formatter;
    return formatter;
}

} // namespace custommetadata

QString PLMCustomMetaDataModel::baseUniqueCustomMetaDataIdentifierFromTitle(const QString& title)
{
    return JXStringUtilities::stringByStrippingWhitespace(title).toLower();
}

void PLMCustomMetaDataModel::setFormatForDateFormatter_formatType_customFormat_absolute(
    platform::DateFormatter& formatter, qint64 formatType, const QString& customFormat, bool absolute)
{
    using Style = platform::DateFormatter::Style;
    // Both styles are cleared first because the formatter may be the shared one, still set up for
    // another field. For a format type outside 0 to 9 they stay cleared.
    formatter.setDateStyle(Style::None);
    formatter.setTimeStyle(Style::None);
    formatter.setTimeZone(absolute ? QTimeZone::systemTimeZone() : QTimeZone());
    static constexpr Style dateStyles[] = {Style::Short, Style::Medium, Style::Long, Style::Full};
    // The remainder lets types 0 to 3 and 4 to 7 share the four date styles: type 5 gives 5 % 4 =
    // 1, the medium date, and adds the short time because it is at least 4, while type 1 gives the
    // medium date alone. The range test also keeps the index inside the array.
    if (formatType >= 0 && formatType <= 7) {
        formatter.setDateStyle(dateStyles[formatType % 4]);
        formatter.setTimeStyle(formatType >= 4 ? Style::Short : Style::None);
    } else if (formatType == 8) {
        formatter.setTimeStyle(Style::Short);
    } else if (formatType == 9) {
        formatter.setDateFormat(customFormat.isNull() ? QStringLiteral("") : customFormat);
    }
}

std::optional<QDateTime> PLMCustomMetaDataModel::dateFromStringForDateField(
    const QVariantMap& field, const QString& text)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return std::nullopt;
    platform::DateFormatter formatter;
    setFormatForDateFormatter_formatType_customFormat_absolute(formatter,
        field.value(PLMCustomMetaDataDateFormatTypeKey).toLongLong(),
        field.value(PLMCustomMetaDataCustomDateFormatKey).toString(), custommetadata::isAbsolute(field));
    // The field's own format goes first, so text the field displayed is read back by the same
    // rules. A result that is present but invalid counts as a failure and falls through to the ISO
    // reading.
    if (const std::optional<QDateTime> date = formatter.dateFromString(typed); date && date->isValid())
        return date;
    const QDateTime iso = QDateTime::fromString(typed, Qt::ISODate);
    return iso.isValid() ? std::optional<QDateTime>(iso) : std::nullopt;
}

QString PLMCustomMetaDataModel::stringForDateField(const QVariantMap& field, const QDateTime& date)
{
    platform::DateFormatter formatter;
    setFormatForDateFormatter_formatType_customFormat_absolute(formatter,
        field.value(PLMCustomMetaDataDateFormatTypeKey).toLongLong(),
        field.value(PLMCustomMetaDataCustomDateFormatKey).toString(), custommetadata::isAbsolute(field));
    return formatter.stringFromDate(date);
}

PLMCustomMetaDataModel::PLMCustomMetaDataModel(PLMMetadataProjectPort& document)
    : m_document(document)
{
}

void PLMCustomMetaDataModel::setCustomMetaDataList(const QVariantList& fields)
{
    // isSharedWith looks at the storage, not the contents, so handing back the list from
    // customMetaDataList() ends here without a notification. An equal list with its own storage
    // goes on and is announced, but skips the clean-up. An empty list goes on too.
    if (!fields.isEmpty() && fields.isSharedWith(m_fields))
        return;
    const bool keepValues = m_fields.isEmpty() || fields == m_fields;
    QSet<QString> changedTypes;
    if (!keepValues) {
        // The old types are known only while m_fields still holds the old list, so this comparison
        // has to run before the assignment below. A new identifier gives -1 and is no type change;
        // a field going from text (0) to date (3) is one.
        for (const QVariant& entry : fields) {
            const QVariantMap field = entry.toMap();
            const QString identifier = field.value(PLMCustomMetaDataIdentifierKey).toString();
            const qint64 oldType = customMetaDataTypeForIdentifier(identifier);
            if (oldType >= 0 && oldType != custommetadata::typeOf(field))
                changedTypes.insert(identifier);
        }
    }
    PLMMetadataModelSupport::post(m_document, PLMCustomMetaDataSettingsWillChangeNotification);
    m_fields = fields;
    PLMMetadataModelSupport::post(m_document, PLMCustomMetaDataSettingsDidChangeNotification);
    // The clean-up judges values by m_fields, so it must come after the new list is stored.
    if (!keepValues)
        removeOrphanedCustomMetaDataWithChangedTypeIdents(changedTypes);
}

void PLMCustomMetaDataModel::removeOrphanedCustomMetaDataWithChangedTypeIdents(
    const QSet<QString>& changedTypeIdentifiers)
{
    // Indexing the fields by identifier once spares a search through the list for each value of
    // each item.
    QHash<QString, QVariantMap> fields;
    for (const QVariant& field : std::as_const(m_fields))
        fields.insert(custommetadata::identifierOf(field), field.toMap());
    for (const PLMBinderDocumentPointer& item : PLMMetadataModelSupport::allBinderDocuments(m_document)) {
        if (item->customMetaData().isEmpty())
            continue;
        // keys() returns a separate list, so entries can be removed from the map inside the loop
        // without disturbing the iteration.
        const QStringList keys = item->customMetaData().keys();
        for (const QString& key : keys) {
            // The test against cend() has to stay first in the condition below, since the later
            // parts dereference this iterator and a missing field has nothing to dereference.
            const auto field = fields.constFind(key);
            // Values are never converted between types; a list value whose option is gone goes too.
            const bool orphaned = field == fields.cend() || changedTypeIdentifiers.contains(key)
                || (custommetadata::typeOf(*field) == ListField
                    && item->tagForCustomMetaDataKey_metaDataInfo(key, *field) < 0);
            if (orphaned)
                item->mutableCustomMetaData().remove(key);
        }
    }
}

QStringList PLMCustomMetaDataModel::customMetaDataIdentifiers() const
{
    QStringList identifiers;
    for (const QVariant& field : m_fields)
        identifiers.append(custommetadata::identifierOf(field));
    return identifiers;
}

QVariantMap PLMCustomMetaDataModel::customMetaDataInfoForIdentifier(const QString& identifier) const
{
    return custommetadata::fieldWithIdentifier(m_fields, identifier);
}

qint64 PLMCustomMetaDataModel::customMetaDataTypeForIdentifier(const QString& identifier) const
{
    const QVariantMap field = customMetaDataInfoForIdentifier(identifier);
    return field.isEmpty() ? -1 : custommetadata::typeOf(field);
}

QString PLMCustomMetaDataModel::titleOfCustomMetaDataFieldForIdentifier(const QString& identifier) const
{
    const QVariant title = customMetaDataInfoForIdentifier(identifier).value(PLMCustomMetaDataTitleKey);
    // Only a missing or null title gets the default text; a title stored as an empty string is
    // returned empty.
    return title.isValid() && !title.isNull() ? title.toString() : platform::localized("Custom Field");
}

QString PLMCustomMetaDataModel::customMetaDataIdentifierForFieldTitle(const QString& title) const
{
    for (const QVariant& field : m_fields) {
        if (field.toMap().value(PLMCustomMetaDataTitleKey).toString() == title)
            return custommetadata::identifierOf(field);
    }
    return QString();
}

bool PLMCustomMetaDataModel::binderDocumentHasCustomMetaData(const PLMBinderDocument& item) const
{
    for (const QVariant& field : m_fields) {
        // This asks for the stored string, not the displayed one, so an unset checkbox does not
        // count whatever its default is, while a stored "No" does.
        if (!item.stringForCustomMetaDataKey(custommetadata::identifierOf(field)).isEmpty())
            return true;
    }
    return false;
}

QVariant PLMCustomMetaDataModel::customMetaDataObjectValueForIdentifier_binderDocument(
    const QString& identifier, const PLMBinderDocument& item) const
{
    const QVariant value = presentValue(identifier, item);
    // presentValue is invalid only for a missing date and for text or unknown fields with nothing
    // stored. The date stays invalid so that callers can tell it is missing; the others become an
    // empty string.
    if (!value.isValid() && customMetaDataTypeForIdentifier(identifier) != DateField)
        return QString(QStringLiteral(""));
    return value;
}

QVariant PLMCustomMetaDataModel::presentValue(const QString& identifier, const PLMBinderDocument& item) const
{
    const QVariantMap field = customMetaDataInfoForIdentifier(identifier);
    // An unknown identifier is treated as text, so a string stored under it can still be read. The
    // setter makes the same choice, which keeps reading and writing in step.
    switch (field.isEmpty() ? TextField : custommetadata::typeOf(field)) {
    case DateField: {
        const QDateTime date = item.dateForCustomMetaDataKey_isAbsolute(identifier, custommetadata::isAbsolute(field));
        // A QVariant holding an invalid QDateTime is itself valid, so a missing date is turned
        // into an empty variant here. The comparison in the undoable setter depends on that.
        return date.isValid() ? QVariant(date) : QVariant();
    }
    case ListField:
        return item.tagForCustomMetaDataKey_metaDataInfo(identifier, field);
    case CheckboxField:
        return item.boolForCustomMetaDataKey_defaultState(identifier, custommetadata::defaultCheckboxState(field));
    default:
        // contains() tells a text stored as an empty string from no text at all; the undoable
        // setter treats the two as different.
        return item.customMetaData().contains(identifier) ? QVariant(item.stringForCustomMetaDataKey(identifier))
                                                          : QVariant();
    }
}

void PLMCustomMetaDataModel::setCustomMetaDataObjectValue_identifier_binderDocument(
    const QVariant& value, const QString& identifier, PLMBinderDocument& item)
{
    // No value means none, whatever the field: a missing choice must not become option 0.
    if (!value.isValid() || value.isNull()) {
        item.mutableCustomMetaData().remove(identifier);
        return;
    }
    const QVariantMap field = customMetaDataInfoForIdentifier(identifier);
    switch (field.isEmpty() ? TextField : custommetadata::typeOf(field)) {
    case DateField:
        item.setDate_forCustomMetaDataKey_isAbsolute(value.toDateTime(), identifier, custommetadata::isAbsolute(field));
        return;
    case ListField:
        // A choice of -1 is a value of its own and is handed to the item; only an invalid or null
        // variant takes the removal path above.
        item.setTag_forCustomMetaDataKey(value.toLongLong(), identifier);
        return;
    case CheckboxField:
        item.setBool_forCustomMetaDataKey(value.toBool(), identifier);
        return;
    default:
        item.setString_forCustomMetaDataKey(value.toString(), identifier);
        return;
    }
}

QVariant PLMCustomMetaDataModel::customMetaDataObjectValueByConvertingToTableObjectValue_identifier(
    const QVariant& value, const QString& identifier) const
{
    const QVariantMap field = customMetaDataInfoForIdentifier(identifier);
    switch (field.isEmpty() ? TextField : custommetadata::typeOf(field)) {
    case CheckboxField:
        return value.isValid() ? value : QVariant(custommetadata::defaultCheckboxState(field));
    case ListField: {
        // The cell's pop-up has its no-choice entry at position 0.
        if (!value.isValid() || value.toLongLong() < 0)
            return qint64(0);
        // Option IDs are compared as decimal text. With the IDs 0, 3 and 7, a value of 7 is found
        // at index 2 and gives position 3; an ID that no option has gives 0, just like no choice.
        const QString wanted = QString::number(value.toLongLong());
        const QVariantList options = custommetadata::optionsOf(field);
        for (qsizetype i = 0; i < options.size(); ++i) {
            if (options.at(i).toMap().value(PLMCustomMetaDataListItemIDKey).toString() == wanted)
                return qint64(i + 1);
        }
        return qint64(0);
    }
    default:
        return value;
    }
}

QVariant PLMCustomMetaDataModel::customMetaDataObjectValueByConvertingFromTableObjectValue_identifier(
    const QVariant& value, const QString& identifier) const
{
    const QVariantMap field = customMetaDataInfoForIdentifier(identifier);
    const qint64 type = field.isEmpty() ? TextField : custommetadata::typeOf(field);
    if (type == CheckboxField && !value.isValid())
        return custommetadata::defaultCheckboxState(field);
    // A cell may hand back attributed text, of which only the characters are kept. This comes
    // before the test of the type, so a list position delivered that way is converted as well.
    QVariant plain = value;
    if (value.metaType() == QMetaType::fromType<platform::AttributedString>())
        plain = value.value<platform::AttributedString>().string();
    if (type != ListField)
        return plain;
    // This reverses the position lookup: with the IDs 0, 3 and 7, position 3 reads options.at(2)
    // and gives 7. Position 0, an invalid variant (which converts to 0) and a position past the
    // end all give -1.
    const qint64 position = plain.toLongLong();
    const QVariantList options = custommetadata::optionsOf(field);
    if (position < 1 || position > options.size())
        return qint64(-1);
    return options.at(position - 1).toMap().value(PLMCustomMetaDataListItemIDKey).toLongLong();
}

QString PLMCustomMetaDataModel::stringForCustomMetaDataIdentifier_binderDocument(
    const QString& identifier, const PLMBinderDocument& item) const
{
    const QVariantMap field = customMetaDataInfoForIdentifier(identifier);
    switch (field.isEmpty() ? TextField : custommetadata::typeOf(field)) {
    case CheckboxField:
        return platform::localized(
            item.boolForCustomMetaDataKey_defaultState(identifier, custommetadata::defaultCheckboxState(field)) ? "Yes"
                                                                                                                : "No");
    case ListField: {
        const qint64 tag = item.tagForCustomMetaDataKey_metaDataInfo(identifier, field);
        // A field without a no-choice text gives a null string here, which
        // customMetaDataStringsForBinderDoc leaves out.
        if (tag < 0)
            return field.value(PLMCustomMetaDataListNoneItemNameKey).toString();
        for (const QVariant& option : custommetadata::optionsOf(field)) {
            const QVariantMap entry = option.toMap();
            if (entry.value(PLMCustomMetaDataListItemIDKey).toLongLong() == tag)
                return entry.value(PLMCustomMetaDataListItemNameKey).toString();
        }
        return QString();
    }
    case DateField:
        return dateStringForCustomMetaDataIdentifier_binderDocument(identifier, item);
    default:
        return item.stringForCustomMetaDataKey(identifier);
    }
}

QString PLMCustomMetaDataModel::searchStringForCustomMetaDataIdentifier_binderDocument(
    const QString& identifier, const PLMBinderDocument& item) const
{
    // The display string of a checkbox comes from its default when nothing is stored, so without
    // this test a search for "No" could match items that never had a value.
    if (customMetaDataTypeForIdentifier(identifier) == CheckboxField)
        return QString();
    return stringForCustomMetaDataIdentifier_binderDocument(identifier, item);
}

QString PLMCustomMetaDataModel::dateStringForCustomMetaDataIdentifier_binderDocument(
    const QString& identifier, const PLMBinderDocument& item) const
{
    const QVariantMap field = customMetaDataInfoForIdentifier(identifier);
    if (field.isEmpty())
        return QString();
    // For a list field this returns the stored option ID, not the option's name.
    // stringForCustomMetaDataIdentifier_binderDocument comes here for date fields only.
    if (custommetadata::typeOf(field) != DateField)
        return item.stringForCustomMetaDataKey(identifier);
    const QDateTime date = item.dateForCustomMetaDataKey_isAbsolute(identifier, custommetadata::isAbsolute(field));
    if (!date.isValid())
        return QString();
    platform::DateFormatter& formatter = custommetadata::sharedDateFormatter();
    setFormatForDateFormatter_formatType_customFormat_absolute(formatter,
        field.value(PLMCustomMetaDataDateFormatTypeKey).toLongLong(),
        field.value(PLMCustomMetaDataCustomDateFormatKey).toString(), custommetadata::isAbsolute(field));
    return formatter.stringFromDate(date);
}

QStringList PLMCustomMetaDataModel::customMetaDataStringsForBinderDoc(const PLMBinderDocument& item) const
{
    QStringList strings;
    // A checkbox field contributes its "Yes" or "No" even for an item that stored nothing, since
    // the display string falls back on the field's default.
    for (const QVariant& field : m_fields) {
        const QString text
            = stringForCustomMetaDataIdentifier_binderDocument(custommetadata::identifierOf(field), item);
        if (!text.isEmpty())
            strings.append(text);
    }
    return strings;
}

QString PLMCustomMetaDataModel::customMetaDataForBinderDocument_joinedByString(
    const PLMBinderDocument& item, const QString& separator) const
{
    return customMetaDataStringsForBinderDoc(item).join(separator);
}

QVariantMap PLMCustomMetaDataModel::
    documentCustomMetaDataMatchingCurrentProjectSettingsFromDocumentMetaData_oldProjectCustomMetaDataList_addMissingListItemsIfNecessary(
        const QVariantMap& values, const QVariantList& otherFields, bool addMissingListItems)
{
    QVariantMap result;
    // An item with no values at all leaves here, before the checkbox defaults at the end are
    // looked at.
    if (values.isEmpty())
        return result;
    // Options added for this item land in a copy, so the list is replaced once at the end.
    QVariantList fields = m_fields;
    bool optionsAdded = false;

    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // The search uses the working copy, which has the same fields in the same order as
        // m_fields and differs only in added options. A value without a matching field here is
        // dropped, and so is one whose field in otherFields is missing or of another type.
        const qsizetype index = custommetadata::indexOfMatchingField(fields, it.key());
        if (index < 0)
            continue;
        QVariantMap field = fields.at(index).toMap();
        const QVariantMap otherField = custommetadata::fieldWithIdentifier(otherFields, it.key());
        if (otherField.isEmpty() || custommetadata::typeOf(otherField) != custommetadata::typeOf(field))
            continue;
        const QString identifier = field.value(PLMCustomMetaDataIdentifierKey).toString();
        const QString stored = it.value().toString();
        // Text, checkbox and date values do not refer to anything inside the other project's field
        // list, so they go over as they are. A list value is an ID that has to be translated
        // through the option's name.
        if (custommetadata::typeOf(field) != ListField) {
            result.insert(identifier, it.value());
            continue;
        }
        QVariantMap otherOption;
        for (const QVariant& option : custommetadata::optionsOf(otherField)) {
            if (option.toMap().value(PLMCustomMetaDataListItemIDKey).toString() == stored) {
                otherOption = option.toMap();
                break;
            }
        }
        const QVariant name = otherOption.value(PLMCustomMetaDataListItemNameKey);
        // Without a name there is nothing to match by, so the stored text is passed on unchanged.
        // This is also the way of "-1", the stored form of no choice, when no option has that ID.
        if (otherOption.isEmpty() || !name.isValid() || name.isNull()) {
            result.insert(identifier, stored);
            continue;
        }
        QVariantList options = custommetadata::optionsOf(field);
        QString chosen;
        // Starting at -1 gives the first option of an empty list the ID 0; with the IDs 0, 1 and 4
        // the new one gets 5 and the gap stays. The loop therefore runs to its end even after a
        // name has matched, while chosen keeps the first match, in which "Draft" and "draft" count
        // as the same name.
        qint64 largestID = -1;
        for (const QVariant& option : options) {
            const QVariantMap entry = option.toMap();
            largestID = std::max(largestID, entry.value(PLMCustomMetaDataListItemIDKey).toLongLong());
            if (chosen.isNull()
                && entry.value(PLMCustomMetaDataListItemNameKey)
                        .toString()
                        .compare(name.toString(), Qt::CaseInsensitive)
                    == 0)
                chosen = entry.value(PLMCustomMetaDataListItemIDKey).toString();
        }
        if (chosen.isNull() && addMissingListItems) {
            chosen = QString::number(largestID + 1);
            options.append(QVariantMap {
                {PLMCustomMetaDataListItemIDKey, chosen}, {PLMCustomMetaDataListItemNameKey, name.toString()}});
            field.insert(PLMCustomMetaDataListOptionsKey, options);
            // Writing the field back into the copy lets a later value that maps to the same field
            // find the new option instead of adding it twice.
            fields[index] = field;
            optionsAdded = true;
        }
        result.insert(identifier, chosen.isNull() ? stored : chosen);
    }

    // Checkboxes the item never set arrive in their default state, under this project's field.
    for (const QVariant& entry : otherFields) {
        const QVariantMap otherField = entry.toMap();
        if (custommetadata::typeOf(otherField) != CheckboxField)
            continue;
        const qsizetype index
            = custommetadata::indexOfMatchingField(fields, otherField.value(PLMCustomMetaDataIdentifierKey).toString());
        if (index < 0 || custommetadata::typeOf(fields.at(index).toMap()) != CheckboxField)
            continue;
        const QString identifier = custommetadata::identifierOf(fields.at(index));
        // A value carried over by the first loop takes precedence. The default comes from the
        // other project's field, because that is the state the unset box had there; this project's
        // default may differ.
        if (!result.contains(identifier))
            result.insert(identifier,
                custommetadata::defaultCheckboxState(otherField) ? QStringLiteral("Yes") : QStringLiteral("No"));
    }

    // The list now differs from m_fields, so this call announces it and also runs the clean-up
    // over every item. Since options were only added, no choice loses its option through this
    // change. The caller receives the values afterwards, when the options they name are already in
    // place.
    if (optionsAdded && addMissingListItems && !fields.isEmpty())
        setCustomMetaDataList(fields);
    return result;
}

void PLMCustomMetaDataModel::setCustomMetaDataValues_ofBinderDocumentsWithUniqueIDs_key(
    const QVariantList& values, const QStringList& uuids, const QString& identifier)
{
    if (values.isEmpty())
        return;
    // Each value stays with the UUID at its position, so a UUID without an item drops only its own value.
    PLMBinderDocumentList items;
    QVariantList wanted;
    // Looking up one UUID at a time keeps items and wanted parallel. For the UUIDs A, X, B with X
    // unknown and three values, items becomes A, B and wanted holds the first and third values.
    for (qsizetype i = 0; i < uuids.size(); ++i) {
        const PLMBinderDocumentList found
            = PLMMetadataModelSupport::binderDocumentsForUniqueIDs(m_document, {uuids.at(i)});
        if (found.isEmpty())
            continue;
        items.append(found.first());
        wanted.append(PLMMetadataModelSupport::valueForPosition(values, i));
    }
    QVariantList previous;
    // All old values are read before the first write, so an item listed twice has its original
    // value recorded at both positions and undo brings that one back.
    for (const PLMBinderDocumentPointer& item : items)
        previous.append(presentValue(identifier, *item));
    // previous has no entries for unknown UUIDs, so undo needs this list, taken from the found
    // items. Using uuids instead would shift the values against their items.
    const QStringList foundUUIDs = PLMMetadataModelSupport::uniqueIDsOf(items);
    QString title = customMetaDataInfoForIdentifier(identifier).value(PLMCustomMetaDataTitleKey).toString();
    // Here an empty title is replaced as well, so the undo step's name does not end after
    // "Change".
    if (title.isEmpty())
        title = platform::localized("Metadata");
    bool changed = false;
    for (qsizetype i = 0; i < items.size(); ++i) {
        PLMBinderDocument& item = *items.at(i);
        if (PLMMetadataModelSupport::isRootFolder(item))
            continue;
        const QVariant& value = wanted.at(i);
        // Read afresh instead of taken from previous, since an item listed twice may have been
        // changed earlier in this loop.
        const QVariant present = presentValue(identifier, item);
        // Nothing wanted and nothing stored count as equal. An unset checkbox reads as its
        // default, so setting it to that same state counts as already there and stores nothing.
        const bool same
            = (!value.isValid() && !present.isValid()) || (value.isValid() && present.isValid() && value == present);
        if (same)
            continue;
        setCustomMetaDataObjectValue_identifier_binderDocument(value, identifier, item);
        item.setModifiedDate(QDateTime::currentDateTime());
        changed = true;
    }
    // Values that were there already make no undo step.
    if (!changed)
        return;
    // Undo calls this same method with the old values, and that call registers the opposite step
    // in turn. The lambda keeps its own copies of the values, UUIDs and identifier and names items
    // by UUID, not by pointer, so they are looked up again when the step runs.
    PLMMetadataModelSupport::registerUndo(
        m_document, this,
        [this, previous, foundUUIDs, identifier] {
            setCustomMetaDataValues_ofBinderDocumentsWithUniqueIDs_key(previous, foundUUIDs, identifier);
        },
        platform::localized("Change %1").arg(title));
    m_document.setHasChanges(true);
    PLMMetadataModelSupport::postChangedItems(m_document, PLMBinderDocumentsMetaDataDidChangeNotification, items);
}
