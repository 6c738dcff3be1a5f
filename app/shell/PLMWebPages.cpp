#include "app/shell/PLMWebPages.h"

#include <QHash>
#include <QString>

namespace PLMWebPages {

QUrl pageForAction(const QString& action)
{
    static const QHash<QString, QString> pages = {
        {QStringLiteral("goToVideoTutorials"),
            QStringLiteral("https://www.plumener.example/learn-and-support/video-tutorials?os=Linux")},
        {QStringLiteral("goToSupportPage"), QStringLiteral("https://www.plumener.example/learn-and-support")},
        {QStringLiteral("goToUserForums"), QStringLiteral("https://forum.plumener.example")},
        {QStringLiteral("goToHomePage"), QStringLiteral("https://www.plumener.example")},
        {QStringLiteral("goToPlumenerWebPage"), QStringLiteral("https://www.plumener.example/plumener")},
        {QStringLiteral("goToReleaseNotesWebPage"),
            QStringLiteral("https://www.plumener.example/plumener/release-notes?os=Linux")},
        {QStringLiteral("visitFacebook"), QStringLiteral("https://www.facebook.com/plumener.example")},
        {QStringLiteral("visitTwitter"), QStringLiteral("https://twitter.com/plumener_example")},
        {QStringLiteral("visitInstagram"), QStringLiteral("https://www.instagram.com/plumener.example")},
    };
    const QString address = pages.value(action);
    return address.isEmpty() ? QUrl() : QUrl(address);
}

} // namespace PLMWebPages
