#pragma once

#include "framework/AppKitExport.h"

#include <QNetworkRequest>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;

// Requests to the web services the program talks to (the writing challenge, the crash-report form). Only
// HTTPS addresses are used, and a peer's certificate is always checked: against the system's certificate
// authorities and those of the PEM file the defaults key JXTrustedCertificateAuthoritiesFile names (a
// company's own authority, or a test's).
namespace JXSecureWebRequests {

inline const QString TrustedCertificateAuthoritiesFileKey = QStringLiteral("JXTrustedCertificateAuthoritiesFile");

// The base address (an "https" origin, maybe with a path, without a trailing slash) followed by the path as
// it stands; an invalid URL when the base is not an https address or the two do not make a valid address.
JX_EXPORT QUrl secureURL(const QString& baseAddress, const QString& path = QString());

// A request for an https URL with the program's TLS configuration and the time-out (in milliseconds).
JX_EXPORT QNetworkRequest request(const QUrl& url, int timeoutMilliseconds = 60000);

// The program's access manager: made on first use on the main thread, it lives as long as the application.
// Its replies finish on the main thread.
JX_EXPORT QNetworkAccessManager& sharedAccessManager();

} // namespace JXSecureWebRequests
