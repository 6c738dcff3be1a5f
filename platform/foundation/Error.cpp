/*
 * Reads an error's texts from its userInfo, with a generic sentence in place of a missing
 * description.
 */
#include "Error.h"

#include "platform/foundation/Localized.h"

namespace platform {

QString Error::localizedDescription() const
{
    const QString description = userInfo.value(LocalizedDescriptionKey).toString();
    if (!description.isEmpty())
        return description;
    // Untranslated, code 260 of NSCocoaErrorDomain ends in "(NSCocoaErrorDomain error 260.)".
    return localized("The operation couldn’t be completed. (%1 error %2.)").arg(domain).arg(code);
}

QString Error::localizedFailureReason() const
{
    // Empty when the key is missing.
    return userInfo.value(LocalizedFailureReasonErrorKey).toString();
}

QString Error::localizedRecoverySuggestion() const
{
    return userInfo.value(LocalizedRecoverySuggestionErrorKey).toString();
}

} // namespace platform
