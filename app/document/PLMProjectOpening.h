#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMProjectLoadingPort.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

class JXStylesManager;
class PLMBinderDocument;
class PLMBinderTree;
class PLMCollection;
class PLMCrossPlatformUIStates;
class PLMOpenPackage;
class PLMProgressPanel;
class PLMProjectChangeTracker;
class PLMProjectDisplayOptions;
class PLMProjectLegacyCopy;
class PLMProjectMetadataModels;
class PLMProjectPort;
class PLMProjectSearchIndex;
class PLMTextDisplayToggles;
class QDateTime;
class QUrl;
struct PLMMainDocumentNeighbours;
struct PLMProjectIndexContents;

namespace platform {
class XMLElement;
struct Error;
} // namespace platform

// The opening of one project document: the package and its surroundings checked in a fixed order, the lock
// taken, older projects brought up to date, the index and the side files read into the document, and the
// loading panel shown while a large project opens. The project document owns one and gives it the objects it
// reads into.
class PLM_EXPORT PLMProjectOpening : public PLMProjectLoadingPort {
public:
    // What the reading fills in: the document's data, the package's lock and checksums, the side files' owners.
    struct Fields {
        PLMOpenPackage& openPackage;
        QDateTime& originalModificationDate;
        PLMMainDocumentNeighbours& neighbours;
        std::unique_ptr<PLMBinderTree>& binderController;
        PLMProjectSearchIndex& searchIndex;
        PLMProjectIndexContents& project;
        QVariantMap& UISettings;
        PLMProjectLegacyCopy& legacyCopy;
        std::unique_ptr<PLMCrossPlatformUIStates>& uiStates;
        QVariantMap& favoritesLists;
        // The items and collections read, until the window takes them.
        std::optional<QList<std::shared_ptr<PLMBinderDocument>>>& loadedBinderArray;
        QList<std::shared_ptr<PLMCollection>>& loadedCollections;
        PLMProjectChangeTracker& changeTracker;
        std::unique_ptr<JXStylesManager>& stylesManager;
        PLMProjectMetadataModels& metadataModels;
        PLMProjectDisplayOptions& projectDisplayOptions;
        PLMTextDisplayToggles& textDisplayToggles;
    };

    // The document's checks of the package and its lock file.
    struct Hooks {
        std::function<bool(const QUrl& url, platform::Error* error)>
            folderContainsPlumenerProjectFilesForPlumxFileAtURL_error;
        std::function<bool(const QUrl& projectURL, QUrl* newProjectURL, platform::Error* error)>
            handleLockFileResultForProjectAtURL_newProjectURL_error;
        // The text of this program's lock file in the package at that URL (the open package writes it).
        std::function<QByteArray(const QUrl& projectURL)> lockFileData;
        std::function<QString(const QString& projectPath)> dataFolderPathForProjectPath;
    };

    // The package's URL and type go to the project's platform document.
    PLMProjectOpening(PLMProjectPort& project, Fields fields, Hooks hooks);
    ~PLMProjectOpening() override;
    PLMProjectOpening(const PLMProjectOpening&) = delete;
    PLMProjectOpening& operator=(const PLMProjectOpening&) = delete;

    // Every failure after the lock was taken removes it again.
    bool readProject(const QUrl& url, const QString& type, platform::Error* error);

    // The loading panel shown while a large project opens (null until it was needed).
    PLMProgressPanel* loadingPanel() const { return m_loadingPanel.get(); }
    void updateLoadingProgressWithIncrement(double amount);

    // Set once the opened binder is in place and the window (if any) made; the saves before it keep the
    // index's modification stamp.
    bool hasFinishedLoading() const override { return m_hasFinishedLoading; }
    void setHasFinishedLoading(bool finished) { m_hasFinishedLoading = finished; }
    // While the project window is being made and restored.
    bool isLoadingInterface() const override { return m_loadingInterface; }
    void setLoadingInterface(bool loading) { m_loadingInterface = loading; }

    // A folder of the package: one that a link takes out of the package is none.
    static bool isPackageFolder(const QString& path);
    // The failure of a package without an index that could be read or restored.
    static platform::Error noIndexFileError(const QString& projectPath);

private:
    // The index and the UI state into the document's fields (may raise for corrupt data).
    void readProjectData(const platform::XMLElement& root, const QString& projectPath, bool fromTemplate);
    void showLoadingPanel(const QString& projectName);
    void closeLoadingPanel();

    PLMProjectPort& m_project;
    Fields m_fields;
    Hooks m_hooks;
    std::unique_ptr<PLMProgressPanel> m_loadingPanel;
    bool m_hasFinishedLoading = false;
    bool m_loadingInterface = false;
};
