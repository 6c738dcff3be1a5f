/*
 * Holds two stateless helpers: one derives an identifier stem from a title, the other sets up a
 * date formatter from a stored format type.
 */
#include "app/metadata/PLMProjectSettingsSheetController.h"

#include "framework/foundation/JXStringUtilities.h"
#include "platform/foundation/DateFormatter.h"

QString PLMProjectSettingsSheetController::baseUniqueCustomMetaDataIdentifierFromTitle(const QString& title)
{
    return JXStringUtilities::stringByStrippingWhitespace(title).toLower();
}

void PLMProjectSettingsSheetController::setFormatForDateFormatter_formatType_customFormat_absolute(
    platform::DateFormatter& formatter, qint64 formatType, const QString& customFormat, bool absolute)
{
    using Style = platform::DateFormatter::Style;
    // Clearing both styles first lets a reused formatter lose its earlier setup; type 8, for
    // instance, sets no date style itself.
    formatter.setDateStyle(Style::None);
    formatter.setTimeStyle(Style::None);
    formatter.setTimeZone(absolute ? QTimeZone::systemTimeZone() : QTimeZone());
    static constexpr Style dateStyles[] = {Style::Short, Style::Medium, Style::Long, Style::Full};
    if (formatType >= 0 && formatType <= 7) {
        // The remainder picks the date style and the upper half adds the time: type 6 gives 6 % 4
        // = 2, a long date, with a short time.
        formatter.setDateStyle(dateStyles[formatType % 4]);
        formatter.setTimeStyle(formatType >= 4 ? Style::Short : Style::None);
    } else if (formatType == 8) {
        formatter.setTimeStyle(Style::Short);
    } else if (formatType == 9) {
        formatter.setDateFormat(customFormat.isNull() ? QStringLiteral("") : customFormat);
    }
}
