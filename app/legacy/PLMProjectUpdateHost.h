#pragma once

#include "app/PlumenerExport.h"
#include "platform/foundation/Error.h"

#include <QString>
#include <functional>
#include <memory>

// The panel an update of an older project runs under: a title, a message and a detail line over a busy bar.
class PLM_EXPORT PLMProjectUpdatePanel {
public:
    virtual ~PLMProjectUpdatePanel();
    virtual void setTitle(const QString& title) = 0;
    virtual void setMessage(const QString& message) = 0;
    virtual QString message() const = 0;
    virtual void setDetail(const QString& detail) = 0;
    virtual void setIndeterminate() = 0;
    // Shows the panel and begins its modal run.
    virtual void begin() = 0;
    // Redraws now.
    virtual void draw() = 0;
    // Redraws unless it was drawn a moment ago.
    virtual void runOnce() = 0;
    virtual void end() = 0;
    virtual bool isRunning() const = 0;
};

// What the project converter needs from the document core, which installs it when the program's libraries are
// loaded (app/document/PLMDocumentProjectUpdateHost.cpp): the index recovery the document's opening uses, the
// update panel and the snapshot search indexes. A hook that is missing makes its part a no-op (no panel, no
// recovery, no snapshot index step).
struct PLM_EXPORT PLMProjectUpdateHost {
    // Whether the package's index file is there, restored from its zipped copies when missing and the outside
    // sync conflicts resolved automatically; false with the error when no index could be had.
    std::function<bool(const QString& projectPath, platform::Error* error)> indexExistsRestoringFromBackup;
    std::function<std::unique_ptr<PLMProjectUpdatePanel>()> makeUpdatePanel;
    // Builds missing snapshot search indexes of every item (all of them with forceRebuild).
    std::function<void(const QString& projectPath, bool forceRebuild)> createSnapshotSearchIndexesForProjectAtPath;

    static PLMProjectUpdateHost& installed();
};
