#pragma once

#include "app/PlumenerExport.h"
#include "platform/foundation/Error.h"

#include <QMap>
#include <QString>
#include <QStringList>

class PLMMainDocument;

// What the project document asks of sync while it opens a project: the mobile edition's packages, its
// binder, and conflicts between several index files. The answers here are the least an open needs: the
// mobile form is recognised but not converted, no mobile sync runs, and several index files resolve to
// the most recently modified one.
class PLM_EXPORT PLMSyncServices {
public:
    virtual ~PLMSyncServices();

    // The package was made by the mobile edition: a "Mobile" folder with "binder.mob", and no index file
    // with a binder.
    virtual bool isMobileProjectAtPath(const QString& projectPath) const;
    // Makes the project files from the mobile folder; here it cannot, and answers false without an error.
    virtual bool createProjectFilesFromMobileFolderAtProjectPath_error(
        const QString& projectPath, platform::Error* error);
    // "Mobile/binder.mob" exists.
    virtual bool projectAtPathHasMobileBinder(const QString& projectPath) const;
    // Runs one mobile sync while the window is made; false when the project cannot go on being opened.
    virtual bool syncMainDocumentWithMobileFiles_isOpeningProject(PLMMainDocument& document, bool isOpeningProject);
    // True when the package's index file is in place: it exists, or another index file of the package (the
    // newest when there are several) was copied to its place. plumxFilesCount receives the number of index
    // files found directly in the package.
    // Notes items deleted completely for the next external-folder sync; folderSyncMap is the project's map of
    // item UUIDs to sync numbers as it was before the deletion. Here nothing is synced, so nothing is noted.
    virtual void recordDeletedDocumentUniqueIDsSinceLastSyncIfNecessary_folderSyncMap(
        PLMMainDocument& document, const QStringList& uuids, const QMap<QString, qint64>& folderSyncMap)
    {
        Q_UNUSED(document);
        Q_UNUSED(uuids);
        Q_UNUSED(folderSyncMap);
    }
    // Asks whether to sync when the mobile edition changed the package since the user last declined, and
    // syncs. Here no mobile sync runs.
    virtual void checkForMobileChangesAndSyncIfNecessaryForMainDocument(PLMMainDocument& document)
    {
        Q_UNUSED(document);
    }
    virtual bool checkForConflictsInProjectAtPath_resolveAutomatically_plumxFilesCount_error(
        const QString& projectPath, bool resolveAutomatically, qint64* plumxFilesCount, platform::Error* error);
};
