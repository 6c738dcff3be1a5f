#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/projectfiles/PLMCustomMetaDataKeys.h"

#include <QDateTime>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <optional>

class PLMMetadataProjectPort;
namespace platform {
class DateFormatter;
}

// The project's custom metadata fields (text, checkbox, list and date fields, each with a stable identifier
// and a title) and the values items keep under those identifiers as strings: typed values, display and
// search strings, the outliner's cell values, the clean-up of values when the field list changes, values
// carried over from another project's fields, and the undoable setting of values. Part of the project's
// metadata model; main thread only.
//
// Stored values: text as it is; checkboxes "Yes" or "No" (unset: the field's default); list choices the
// option's ItemID in decimal ("-1" for no choice); dates in the XML date form with fractions of a second,
// zone-less when the field's dates are absolute.
class PLM_EXPORT PLMCustomMetaDataModel {
public:
    enum FieldType : qint64 { TextField = 0, CheckboxField = 1, ListField = 2, DateField = 3 };

    // The start of a new custom field identifier: the title without any white space, lower-cased.
    static QString baseUniqueCustomMetaDataIdentifierFromTitle(const QString& title);
    // Configures the formatter for a date field: styles by the format type (0 short ... 3 full, 4 to 7 the
    // same with a short time, 8 time only, 9 the custom pattern; anything else nothing), in the local zone
    // for absolute dates and the formatter's default zone otherwise.
    static void setFormatForDateFormatter_formatType_customFormat_absolute(
        platform::DateFormatter& formatter, qint64 formatType, const QString& customFormat, bool absolute);
    // The date a date field's text gives: read in the format the field shows its dates in, else as ISO 8601;
    // nothing when it is neither. An example for telling the writer is the field's text of the date.
    static std::optional<QDateTime> dateFromStringForDateField(const QVariantMap& field, const QString& text);
    static QString stringForDateField(const QVariantMap& field, const QDateTime& date);

    explicit PLMCustomMetaDataModel(PLMMetadataProjectPort& document);
    PLMCustomMetaDataModel(const PLMCustomMetaDataModel&) = delete;
    PLMCustomMetaDataModel& operator=(const PLMCustomMetaDataModel&) = delete;

    const QVariantList& customMetaDataList() const { return m_fields; }
    // Announces the change around storing it (will and did). Unless the list was empty (the first load) or
    // the new one is equal, values of fields that are gone, changed type, or chose a deleted option are
    // removed from every item. The list the model already holds (the same shared data) changes nothing.
    void setCustomMetaDataList(const QVariantList& fields);
    // Takes the project's list as it is, without announcing it or touching values (for a model that only
    // sets values of the list another owner keeps).
    void adoptCustomMetaDataList(const QVariantList& fields) { m_fields = fields; }
    QStringList customMetaDataIdentifiers() const;
    // Empty when no field has the identifier (exact comparison).
    QVariantMap customMetaDataInfoForIdentifier(const QString& identifier) const;
    // -1 when no field has the identifier.
    qint64 customMetaDataTypeForIdentifier(const QString& identifier) const;
    // "Custom Field" when no field has the identifier or its title is missing.
    QString titleOfCustomMetaDataFieldForIdentifier(const QString& identifier) const;
    // The first field titled exactly so; null when none.
    QString customMetaDataIdentifierForFieldTitle(const QString& title) const;
    // A non-empty value stored under a field of the project.
    bool binderDocumentHasCustomMetaData(const PLMBinderDocument& item) const;

    // Typed values: dates a QDateTime (invalid when none), list choices the option's ID or -1, checkboxes a
    // bool (the field's default when unset), text and unknown fields the stored string ("" when none).
    QVariant customMetaDataObjectValueForIdentifier_binderDocument(
        const QString& identifier, const PLMBinderDocument& item) const;
    // Stores a typed value without undo or notification; an invalid value removes it.
    void setCustomMetaDataObjectValue_identifier_binderDocument(
        const QVariant& value, const QString& identifier, PLMBinderDocument& item);
    // The outliner's cells: checkboxes with their default, list choices as positions counted from 1 (0 for
    // no choice); text reduced to plain text on the way back.
    QVariant customMetaDataObjectValueByConvertingToTableObjectValue_identifier(
        const QVariant& value, const QString& identifier) const;
    QVariant customMetaDataObjectValueByConvertingFromTableObjectValue_identifier(
        const QVariant& value, const QString& identifier) const;

    // "Yes"/"No", the option's name (the field's no-choice text for none), the formatted date, the text.
    QString stringForCustomMetaDataIdentifier_binderDocument(
        const QString& identifier, const PLMBinderDocument& item) const;
    // The display string; empty for checkboxes, which text search never matches.
    QString searchStringForCustomMetaDataIdentifier_binderDocument(
        const QString& identifier, const PLMBinderDocument& item) const;
    // The date in the field's format; the stored string of other fields; empty for no field or no date.
    QString dateStringForCustomMetaDataIdentifier_binderDocument(
        const QString& identifier, const PLMBinderDocument& item) const;
    // The item's non-empty display strings in field order, and joined.
    QStringList customMetaDataStringsForBinderDoc(const PLMBinderDocument& item) const;
    QString customMetaDataForBinderDocument_joinedByString(
        const PLMBinderDocument& item, const QString& separator) const;

    // One item's values from another project, keyed by this project's fields: each value goes to the field
    // of the same identifier, or whose title stripped of white space and lower-cased is that identifier, when
    // the types agree; list choices are matched by option name (new options are added when asked, which
    // replaces the field list); unset checkboxes of the other project arrive with their default.
    QVariantMap
    documentCustomMetaDataMatchingCurrentProjectSettingsFromDocumentMetaData_oldProjectCustomMetaDataList_addMissingListItemsIfNecessary(
        const QVariantMap& values, const QVariantList& otherFields, bool addMissingListItems);

    // Undoable setting of one field's typed values ("Change <title>"): the value at a UUID's position goes to
    // its item (one value applies to every item; a UUID without an item only loses its own value), an
    // invalid value removes the item's value; the roots are skipped. Values already there make no step.
    void setCustomMetaDataValues_ofBinderDocumentsWithUniqueIDs_key(
        const QVariantList& values, const QStringList& uuids, const QString& identifier);

    // Removes from every item the values the current list no longer supports.
    void removeOrphanedCustomMetaDataWithChangedTypeIdents(const QSet<QString>& changedTypeIdentifiers);

private:
    // The stored value as a typed value, invalid when nothing is stored (checkboxes and list choices always
    // have one).
    QVariant presentValue(const QString& identifier, const PLMBinderDocument& item) const;

    PLMMetadataProjectPort& m_document;
    QVariantList m_fields;
};
