#pragma once

#include "app/PlumenerExport.h"
#include "app/document/PLMSearchIndexStrings.h"

#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>

class PLMCrossPlatformUIStates;

// What the project document asks of the store of the package's side files while it opens a project: the
// shared UI state, the search strings and the favourites. The search strings are read from their file;
// the other answers are those of a package without these files (the UI state in memory with its defaults,
// no favourites); the store of the settings files overrides them.
class PLM_EXPORT PLMProjectSettingsFilesServices {
public:
    virtual ~PLMProjectSettingsFilesServices();

    virtual std::unique_ptr<PLMCrossPlatformUIStates> makeCrossPlatformUIStates();
    // The search strings of "Files/search.indexes"; nothing when the file is missing or unreadable.
    virtual std::optional<PLMSearchIndexStringsTable> searchIndexesAtPath(const QString& path);
    // The favourite lists of "Settings/favorites.xml"; nothing when missing or unreadable.
    virtual std::optional<QVariantMap> favoritesInfoAtPath(const QString& path);
};
