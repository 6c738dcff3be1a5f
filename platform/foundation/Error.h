#pragma once

#include "platform/PlatformExport.h"

#include <QString>
#include <QVariantMap>

namespace platform {

// User-info keys of an error, with the platform's documented texts.
inline const QString LocalizedDescriptionKey = QStringLiteral("NSLocalizedDescription");
inline const QString LocalizedFailureReasonErrorKey = QStringLiteral("NSLocalizedFailureReason");
inline const QString LocalizedRecoverySuggestionErrorKey = QStringLiteral("NSLocalizedRecoverySuggestion");
inline const QString UnderlyingErrorKey = QStringLiteral("NSUnderlyingError");
inline const QString FilePathErrorKey = QStringLiteral("NSFilePath");
inline const QString URLErrorKey = QStringLiteral("NSURL");

// The platform's general error domain and the codes the system uses of it.
inline const QString CocoaErrorDomain = QStringLiteral("NSCocoaErrorDomain");
inline constexpr qint64 UserCancelledError = 3072;
inline constexpr qint64 FileNoSuchFileError = 4;
inline constexpr qint64 FileReadUnknownError = 256;
inline constexpr qint64 FileReadNoPermissionError = 257;
inline constexpr qint64 FileReadTooLargeError = 263;
inline constexpr qint64 FileReadNoSuchFileError = 260;
inline constexpr qint64 FileReadCorruptFileError = 259;
inline constexpr qint64 FileWriteUnknownError = 512;
inline constexpr qint64 FileWriteNoPermissionError = 513;
inline constexpr qint64 FileWriteFileExistsError = 516;
inline constexpr qint64 FileWriteOutOfSpaceError = 640;

// A recoverable failure: a domain, a code and a dictionary of details.
struct PLM_PLATFORM_EXPORT Error {
    QString domain;
    qint64 code = 0;
    QVariantMap userInfo;

    Error() = default;
    Error(QString errorDomain, qint64 errorCode, QVariantMap info = {})
        : domain(std::move(errorDomain))
        , code(errorCode)
        , userInfo(std::move(info))
    {
    }

    // The description the user sees: the user info's, or a generic one naming domain and code.
    QString localizedDescription() const;
    QString localizedFailureReason() const;
    QString localizedRecoverySuggestion() const;

    bool isUserCancelled() const { return domain == CocoaErrorDomain && code == UserCancelledError; }
    static Error userCancelled() { return Error(CocoaErrorDomain, UserCancelledError); }

    bool operator==(const Error&) const = default;
};

// Stores error in *out when the caller asked for it.
inline void setError(Error* out, const Error& error)
{
    if (out)
        *out = error;
}

} // namespace platform

Q_DECLARE_METATYPE(platform::Error)
