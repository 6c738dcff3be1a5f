#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Error.h"

#include <QString>

// The application's own error domain; its errors carry the code 1.
inline const QString PLMPlumenerErrorDomain = QStringLiteral("PLMPlumenerErrorDomain");

// Errors of the application's own domain. Null texts are left out of the user info.
namespace PlumErrorAdditions {

JX_EXPORT platform::Error plumenerErrorWithDescription_failureReason_recoverySuggestion(
    const QString& description, const QString& failureReason, const QString& recoverySuggestion);
JX_EXPORT platform::Error plumenerErrorWithDescription_recoverySuggestion(
    const QString& description, const QString& recoverySuggestion);
JX_EXPORT bool isPlumenerError(const platform::Error& error);

} // namespace PlumErrorAdditions
