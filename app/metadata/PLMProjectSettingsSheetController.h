#pragma once

#include "app/PlumenerExport.h"

#include <QString>

namespace platform {
class DateFormatter;
}

// The project settings sheet, in which the author edits the project's lists. For now it holds the class
// operations the metadata model shares with it.
class PLM_EXPORT PLMProjectSettingsSheetController {
public:
    // The start of a new custom field identifier: the title without any white space, lower-cased.
    static QString baseUniqueCustomMetaDataIdentifierFromTitle(const QString& title);
    // Configures the formatter for a date field: styles by the format type (0 short ... 3 full, 4 to 7 the
    // same with a short time, 8 time only, 9 the custom pattern; anything else nothing), in the local zone
    // for absolute dates and the formatter's default zone otherwise.
    static void setFormatForDateFormatter_formatType_customFormat_absolute(
        platform::DateFormatter& formatter, qint64 formatType, const QString& customFormat, bool absolute);
};
