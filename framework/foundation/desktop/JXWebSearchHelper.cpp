/*
 * Builds and opens a web search from a fixed table of services. The user defaults are read anew on
 * each request, so a changed preference takes effect at once. The identifier found there selects
 * the table row that gives the name and the address, and the escaped text is put into that
 * address.
 */
#include "framework/foundation/desktop/JXWebSearchHelper.h"

#include "platform/appkit/Workspace.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"

namespace websearch {

// The identifier is a reference, so it must name a string that outlives the table, as the static
// class members do.
struct Service {
    const QString& identifier;
    const char* name;
    const char* address; // scheme and host, then the path and query with %@ for the text
};

const Service& serviceFor(const QString& identifier)
{
    static const Service services[] = {
        {JXWebSearchHelper::GoogleIdentifier, "Google", "https://www.google.com/search?q=%@&ie=UTF-8"},
        {JXWebSearchHelper::YahooIdentifier, "Yahoo", "https://search.yahoo.com/search?p=%@&ei=UTF-8"},
        {JXWebSearchHelper::BingIdentifier, "Bing", "https://www.bing.com/search?q=%@&ie=UTF-8"},
        {JXWebSearchHelper::DuckDuckGoIdentifier, "DuckDuckGo", "https://duckduckgo.com/?q=%@&ie=UTF-8"},
    };
    for (const Service& service : services) {
        if (service.identifier == identifier)
            return service;
    }
    // The first row doubles as the fallback, so reordering the table would change the default
    // service.
    return services[0];
}

} // namespace websearch

JXWebSearchHelper& JXWebSearchHelper::sharedInstance()
{
    static JXWebSearchHelper helper;
    return helper;
}

QString JXWebSearchHelper::serviceIdentifier() const
{
    // A missing key or a value that is no map gives an empty map, so an unset preference ends in
    // the fallback without checks of its own. Lower-casing matters because the table comparison is
    // case-sensitive.
    const QVariantMap services
        = platform::UserDefaults::standard().objectForKey(QStringLiteral("NSPreferredWebServices")).toMap();
    const QVariantMap search = services.value(QStringLiteral("NSWebServicesProviderWebSearch")).toMap();
    const QString identifier = search.value(QStringLiteral("NSProviderIdentifier")).toString().toLower();
    // The table's identifier is returned rather than the stored one, so callers get only known
    // services.
    return websearch::serviceFor(identifier).identifier;
}

QString JXWebSearchHelper::serviceName() const
{
    return platform::localized(websearch::serviceFor(serviceIdentifier()).name);
}

QString JXWebSearchHelper::menuName() const
{
    return platform::localized("Search with %@").replace(QStringLiteral("%@"), serviceName());
}

QUrl JXWebSearchHelper::searchURLForString(const QString& text) const
{
    // Every character but the unreserved ones is escaped: "&", "#", "%", "+" and "=" would otherwise end or
    // change the query value.
    const QByteArray escaped = QUrl::toPercentEncoding(text);
    QByteArray address(websearch::serviceFor(serviceIdentifier()).address);
    // "C#" becomes "C%23" in the query. An "@" in the text is escaped to "%40", so the text cannot
    // bring in a placeholder itself.
    address.replace("%@", escaped);
    // The address is already encoded; parsing it as such keeps "%23" from being escaped a second
    // time.
    return QUrl::fromEncoded(address, QUrl::StrictMode);
}

bool JXWebSearchHelper::searchWithString(const QString& text) const
{
    const QUrl url = searchURLForString(text);
    // An invalid URL answers false without reaching the workspace.
    return url.isValid() && platform::Workspace::openURL(url);
}
