/*
 * Turns edited text into a date, trying the formatter's own pattern first and free text second.
 */
#include "framework/controls/JXDateEditingFormatter.h"

#include "framework/foundation/JXStringAdditions.h"
#include "platform/foundation/Localized.h"

bool JXDateEditingFormatter::getObjectValue_forString_errorDescription(
    std::optional<QDateTime>* object, const QString& string, QString* error) const
{
    // Both outputs are optional and are cleared first, so no value from an earlier call survives a
    // failure.
    if (object)
        object->reset();
    if (error)
        error->clear();
    if (m_allowsNilValues && string.isEmpty())
        return true;
    if (const auto date = dateFromString(string)) {
        if (object)
            *object = date;
        return true;
    }
    // Empty text that is not allowed skips the free-text attempt and goes to the error.
    if (!string.isEmpty()) {
        if (const auto date = JXStringAdditions::dateValueWithTimeZone_locale(string, timeZone(), locale())) {
            if (object)
                *object = date;
            return true;
        }
    }
    if (error)
        *error = platform::localized("The value \u201c%1\u201d is invalid.").arg(string);
    return false;
}
