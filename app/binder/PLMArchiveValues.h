#pragma once

#include "app/PlumenerExport.h"

#include <QColor>
#include <QDateTime>
#include <QStringList>
#include <QVariant>
#include <optional>

// Typed reads of the values of an archive (a property-list structure). An archive may come from outside
// (the pasteboard), so every read checks the type and answers nothing for a value of the wrong kind,
// which the decoder then treats as missing.
namespace PLMArchiveValues {

PLM_EXPORT std::optional<qint64> integerValue(const QVariant& value);
// Negative numbers are not unsigned values.
PLM_EXPORT std::optional<quint64> unsignedValue(const QVariant& value);
// A boolean, or an integer (non-zero is true).
PLM_EXPORT std::optional<bool> boolValue(const QVariant& value);
PLM_EXPORT std::optional<double> doubleValue(const QVariant& value);
PLM_EXPORT std::optional<QString> stringValue(const QVariant& value);
PLM_EXPORT std::optional<QDateTime> dateValue(const QVariant& value);
PLM_EXPORT std::optional<QVariantMap> mapValue(const QVariant& value);
PLM_EXPORT std::optional<QVariantList> listValue(const QVariant& value);
// A list whose every entry is a string.
PLM_EXPORT std::optional<QStringList> stringListValue(const QVariant& value);

// Colours travel as their four components (red, green, blue, alpha, each 0 to 1).
PLM_EXPORT QVariant archivedColor(const QColor& color);
PLM_EXPORT std::optional<QColor> colorValue(const QVariant& value);

} // namespace PLMArchiveValues
