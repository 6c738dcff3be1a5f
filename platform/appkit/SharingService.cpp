/*
 * Composes mail by building a mailto: URL and passing it to Workspace.
 */
#include "SharingService.h"

#include "platform/appkit/Workspace.h"

namespace platform::SharingService {

bool canComposeEmail()
{
    return !Workspace::applicationsForMimeType(QStringLiteral("x-scheme-handler/mailto")).isEmpty();
}

QUrl emailURLWithBody(const QString& text)
{
    // The text is escaped beforehand, so an "&" travels as %26 and cannot end the body.
    return QUrl::fromEncoded("mailto:?body=" + QUrl::toPercentEncoding(text), QUrl::StrictMode);
}

bool composeEmailWithBody(const QString& text)
{
    return Workspace::openURL(emailURLWithBody(text));
}

} // namespace platform::SharingService
