#pragma once

#include "framework/AppKitExport.h"

#include <QDateTime>
#include <QString>

// The four text forms of dates in the system's XML files, with locale-independent digits:
//   zoned                    "yyyy-MM-dd HH:mm:ss Z"         local time with its "+hhmm" offset
//   zone-less                "yyyy-MM-dd HH:mm:ss"           GMT
//   zoned with fraction      "yyyy-MM-dd HH:mm:ss.SSSSS Z"   local time with its offset
//   zone-less with fraction  "yyyy-MM-dd HH:mm:ss.SSSSS"     local time
// Writers give "" for an invalid (null) date. Readers match the whole text strictly and try the other
// forms when asked to fall back; the readers without a flag end in the current date and time when
// nothing reads. A QDateTime holds milliseconds, so the five fraction digits keep milliseconds.

JX_EXPORT QString JXXMLStringValueFromDate(const QDateTime& date);
JX_EXPORT QDateTime JXDateFromXMLStringValue(const QString& text);
JX_EXPORT QDateTime JXDateFromXMLStringValueWithFallBack(const QString& text, bool fallBack);

JX_EXPORT QString JXXMLStringValueFromAbsoluteDate(const QDateTime& date);
JX_EXPORT QDateTime JXAbsoluteDateFromXMLStringValue(const QString& text);
JX_EXPORT QDateTime JXAbsoluteDateFromXMLStringValueWithFallBack(const QString& text, bool fallBack);

JX_EXPORT QString JXXMLStringValueFromDateWithMicroseconds(const QDateTime& date);
JX_EXPORT QDateTime JXDateWithMicrosecondsFromXMLStringValue(const QString& text);
JX_EXPORT QDateTime JXDateWithMicrosecondsFromXMLStringValueWithFallBack(const QString& text, bool fallBack);

JX_EXPORT QString JXXMLStringValueFromAbsoluteDateWithMicroseconds(const QDateTime& date);
JX_EXPORT QDateTime JXAbsoluteDateWithMicrosecondsFromXMLStringValue(const QString& text);
JX_EXPORT QDateTime JXAbsoluteDateWithMicrosecondsFromXMLStringValueWithFallBack(const QString& text, bool fallBack);

// A date text without a fraction gets ".00000" after its time (anything after the zone is dropped);
// any other text is answered unchanged.
JX_EXPORT QString JXDateStringWithMicroseconds(const QString& text);
