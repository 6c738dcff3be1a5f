#pragma once

#include <QString>

// Keys of a custom metadata field definition.
inline const QString PLMCustomMetaDataIdentifierKey = QStringLiteral("Identifier");
inline const QString PLMCustomMetaDataTitleKey = QStringLiteral("Title");
inline const QString PLMCustomMetaDataTypeKey = QStringLiteral("Type"); // 0 text, 1 checkbox, 2 list, 3 date
inline const QString PLMCustomMetaDataWrapsTextKey = QStringLiteral("WrapsText");
inline const QString PLMCustomMetaDataColorKey = QStringLiteral("Color");
inline const QString PLMCustomMetaDataTextAlignmentKey = QStringLiteral("TextAlignment"); // 0 left, 1 right, 2 centre
inline const QString PLMCustomMetaDataDefaultCheckboxStateKey = QStringLiteral("DefaultCheckboxState");
inline const QString PLMCustomMetaDataListOptionsKey = QStringLiteral("ListOptions");
inline const QString PLMCustomMetaDataListItemIDKey = QStringLiteral("ItemID");
inline const QString PLMCustomMetaDataListItemNameKey = QStringLiteral("ItemName");
inline const QString PLMCustomMetaDataListNoneItemNameKey = QStringLiteral("ListNoneItemName");
inline const QString PLMCustomMetaDataDateFormatTypeKey = QStringLiteral("DateFormatType");
inline const QString PLMCustomMetaDataCustomDateFormatKey = QStringLiteral("CustomDateFormat");
inline const QString PLMCustomMetaDataDateIsAbsoluteKey = QStringLiteral("DateIsAbsolute");
// Editing keys of the settings sheet's field copies (never stored in the project): whether a text field
// has a colour of its own, and whether a date field uses the custom pattern.
inline const QString PLMCustomMetaDataColorTextKey = QStringLiteral("ColorText");
inline const QString PLMCustomMetaDataUsesCustomDateKey = QStringLiteral("UsesCustomDate");
