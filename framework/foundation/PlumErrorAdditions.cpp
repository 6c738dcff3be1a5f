/*
 * Builds errors of the application's domain with code 1 and recognises them again by that domain.
 * The two-text form passes a null failure reason to the three-text form, which does the work.
 */
#include "PlumErrorAdditions.h"

namespace PlumErrorAdditions {

platform::Error plumenerErrorWithDescription_failureReason_recoverySuggestion(
    const QString& description, const QString& failureReason, const QString& recoverySuggestion)
{
    QVariantMap userInfo;
    // The test is for null, not for empty: an empty text that is not null is still stored under
    // its key.
    if (!description.isNull())
        userInfo.insert(platform::LocalizedDescriptionKey, description);
    if (!failureReason.isNull())
        userInfo.insert(platform::LocalizedFailureReasonErrorKey, failureReason);
    if (!recoverySuggestion.isNull())
        userInfo.insert(platform::LocalizedRecoverySuggestionErrorKey, recoverySuggestion);
    return platform::Error(PLMPlumenerErrorDomain, 1, userInfo);
}

platform::Error plumenerErrorWithDescription_recoverySuggestion(
    const QString& description, const QString& recoverySuggestion)
{
    return plumenerErrorWithDescription_failureReason_recoverySuggestion(description, QString(), recoverySuggestion);
}

bool isPlumenerError(const platform::Error& error)
{
    // Compares the domain alone, so the code and the texts do not matter.
    return error.domain == PLMPlumenerErrorDomain;
}

} // namespace PlumErrorAdditions
