/*
 * Maps command actions to fixed web addresses through a constant table, and only looks the address
 * up, leaving it to the caller to open the page.
 */
#include "app/shell/PLMWebPages.h"

#include "app/commands/PLMApplicationCommandIds.h"
#include "app/commands/PLMShellCommandIds.h"

#include <QHash>
#include <QString>

namespace PLMWebPages {

QUrl pageForAction(const platform::CommandId& action)
{
    // Built on the first call and kept for later ones. An action added to the menus needs its own
    // entry here, or it yields no page.
    static const QHash<platform::CommandId, QString> pages = {
        {plmcommand::goToVideoTutorials,
            QStringLiteral("https://www.plumener.example/learn-and-support/video-tutorials?os=Linux")},
        {plmcommand::goToSupportPage, QStringLiteral("https://www.plumener.example/learn-and-support")},
        {plmcommand::goToUserForums, QStringLiteral("https://forum.plumener.example")},
        {plmcommand::goToHomePage, QStringLiteral("https://www.plumener.example")},
        {plmcommand::goToPlumenerWebPage, QStringLiteral("https://www.plumener.example/plumener")},
        {plmcommand::goToReleaseNotesWebPage,
            QStringLiteral("https://www.plumener.example/plumener/release-notes?os=Linux")},
        {plmcommand::visitFacebook, QStringLiteral("https://www.facebook.com/plumener.example")},
        {plmcommand::visitTwitter, QStringLiteral("https://twitter.com/plumener_example")},
        {plmcommand::visitInstagram, QStringLiteral("https://www.instagram.com/plumener.example")},
    };
    // A missing key gives an empty string, which becomes the invalid URL, so callers can test the
    // result before using it.
    const QString address = pages.value(action);
    return address.isEmpty() ? QUrl() : QUrl(address);
}

} // namespace PLMWebPages
