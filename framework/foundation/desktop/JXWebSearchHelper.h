#pragma once

#include "framework/AppKitExport.h"

#include <QString>
#include <QUrl>

// The web search of selected text with the user's preferred search service: the dictionary
// "NSPreferredWebServices" of the user defaults, its "NSWebServicesProviderWebSearch" entry's
// "NSProviderIdentifier"; Google when it names none of the four services known here.
class JX_EXPORT JXWebSearchHelper {
public:
    static JXWebSearchHelper& sharedInstance();

    // The identifiers the setting stores for the four services.
    static inline const QString GoogleIdentifier = QStringLiteral("com.google.www");
    static inline const QString YahooIdentifier = QStringLiteral("com.yahoo.www");
    static inline const QString BingIdentifier = QStringLiteral("com.bing.www");
    static inline const QString DuckDuckGoIdentifier = QStringLiteral("com.duckduckgo.www");

    // The lower-cased identifier of the preferred service, or Google's.
    QString serviceIdentifier() const;
    QString serviceName() const;
    // "Search with %@" filled with the service's name: the title of the text views' search command.
    QString menuName() const;
    // The search address for the text: the text is escaped as one query value, so that "R&D", "C#" and
    // "100%" arrive as typed.
    QUrl searchURLForString(const QString& text) const;
    // Opens the search in the user's browser; false when it could not be opened.
    bool searchWithString(const QString& text) const;

private:
    JXWebSearchHelper() = default;
};
