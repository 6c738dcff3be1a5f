#pragma once

#include "app/ports/PLMProjectCommandsPort.h"
#include "app/ports/PLMProjectModelPort.h"
#include "app/ports/PLMProjectPartOwners.h"
#include "app/ports/PLMProjectStorePort.h"
#include "platform/appkit/Document.h"

class PLMExportProjectPort;
class PLMSnapshotStorePort;

// One open project as everything above the document core reaches it: what it holds (PLMProjectModelPort),
// what it does (PLMProjectCommandsPort) and how it is stored (PLMProjectStorePort). The project document
// implements all three (app/document/PLMMainDocument.h); the shell makes documents, the rest holds this port.
// Where a caller needs only one of the three, it includes and takes that one.
//
// It is the project's platform document too, its first base, so that a project is one address whichever
// of the document, the port or the platform document a caller holds (notifications name their object by it).
class PLM_EXPORT PLMProjectPort : public platform::Document,
                                  public PLMProjectModelPort,
                                  public PLMProjectCommandsPort,
                                  public PLMProjectStorePort {
public:
    using Pointer = PLMBinderDocumentPointer;

    ~PLMProjectPort() override;

    // Overloads that the model's interfaces and the store declare apart, and what the platform document
    // declares too: the project's own answer holds.
    void saveDocument() override = 0;
    platform::UndoManager* undoManager() override = 0;
    void setHasChanges(bool hasChanges) override = 0;
    PLMBinderTree* binderController() const override = 0;
    QString projectPath() const override = 0;
    QVariant UIStateForKey(const QString& key) const override = 0;
    void setUIElementState_forKey(const QVariant& value, const QString& key) override = 0;
    // The commands the project registered (the model's question, answered from the platform document's registry).
    bool registersCommand(const platform::CommandId& action) const override;
    using PLMMetadataProjectPort::filePathForBinderDocument_resolvingAliases;
    using PLMProjectStorePort::filePathForBinderDocument_resolvingAliases;

    // The objects that answer the project's parts (Part::of() reads them); set while the project is made.
    virtual const PLMProjectPartOwners& partOwners() const = 0;

    // The project of a platform document; null for a document of another kind.
    static PLMProjectPort* of(platform::Document* document);

    // A new, empty project document, as the document controller opens and creates projects.
    static std::shared_ptr<platform::Document> makeProjectDocument();
    // Makes the window of an opened or new project; none is installed by default (a headless project). The
    // shell installs the project window's maker; the window controller it makes is added to the document.
    using WindowControllerMaker = std::function<std::shared_ptr<platform::WindowController>(PLMProjectPort&)>;
    static void setWindowControllerMaker(WindowControllerMaker maker);
    static const WindowControllerMaker& windowControllerMaker();
    // Makes a project's Snapshots Manager window, once, when the project first shows it; the project keeps it
    // among its window controllers. The snapshots subsystem installs the maker at launch; without one the
    // command beeps.
    using SnapshotsManagerMaker = std::function<std::shared_ptr<platform::WindowController>(
        PLMSnapshotStorePort& store, PLMExportProjectPort& exporter)>;
    static void setSnapshotsManagerMaker(SnapshotsManagerMaker maker);
    static const SnapshotsManagerMaker& snapshotsManagerMaker();
};
