#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMSearchIndexStrings.h"
#include "platform/foundation/Error.h"

#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <memory>
#include <optional>

class PLMCrossPlatformUIStates;
class PLMProjectPort;

// What the project document asks of the store of the package's side files: the shared UI state, the search
// strings, the favourites and the recent documents. The UI state, search strings and favourites are read
// from and written to their files; the recent documents answer as a package without that file (none,
// nothing written).
class PLM_EXPORT PLMProjectSettingsFiles {
public:
    virtual ~PLMProjectSettingsFiles();

    virtual std::unique_ptr<PLMCrossPlatformUIStates> makeCrossPlatformUIStates();
    // The search strings of "Files/search.indexes"; nothing when the file is missing or unreadable, the
    // reason of an unreadable file in unreadable (for the caller to show). Called on another thread while
    // the project is read: it shows nothing itself.
    virtual std::optional<PLMSearchIndexStringsTable> searchIndexesAtPath(
        const QString& path, std::optional<platform::Error>* unreadable);
    // The favourite lists of "Settings/favorites.xml"; nothing when missing or unreadable.
    virtual std::optional<QVariantMap> favoritesInfoAtPath(const QString& path);
    // Writes the favourite lists to "Settings/favorites.xml"; false when they were not written.
    virtual bool saveFavoritesInfo_toPath(const QVariantMap& favorites, const QString& path);
    // The document's list of recently viewed items ("Settings/recents.txt"): an item deleted completely
    // leaves it, and the list is written when it changed (at deletion and at close).
    virtual void removeBinderDocumentFromRecents(PLMProjectPort& document, const QString& uuid);
    virtual void saveRecentsFileIfNeededToProjectURL(PLMProjectPort& document, const QUrl& projectURL);
};
