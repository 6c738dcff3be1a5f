#pragma once

#include "app/PlumenerExport.h"

#include <QString>
#include <optional>

#include <memory>

class PLMProjectPort;
class PLMImportControllerPort;
class PLMProjectReplaceSheet;
class PLMBinderDocument;
using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;
class QUrl;

// The project's import, export and sync helpers that the program's makers give it (the import controller, the
// project replace sheet, the export commands, the folder sync) and the timer of the mobile sync; for the
// window's import commands, the binder's drops and the export writers.
// The project's import and export object implements it; a caller holding a project takes this part with of().
class PLM_EXPORT PLMProjectImportExportPort {
public:
    virtual ~PLMProjectImportExportPort();

    // This part of a project (null for null).
    static PLMProjectImportExportPort& of(PLMProjectPort& project);
    static const PLMProjectImportExportPort& of(const PLMProjectPort& project);
    static PLMProjectImportExportPort* of(PLMProjectPort* project);
    static const PLMProjectImportExportPort* of(const PLMProjectPort* project);

    // The project's import controller, made on first use by the maker installed at launch; null without one.
    virtual PLMImportControllerPort* importController() = 0;
    // The project replace sheet, made on first use by the maker installed at launch; null without.
    virtual PLMProjectReplaceSheet* projectReplaceSheet() = 0;

    // A web address made into an item at the place (a null parent and index -1: at the selection); nothing
    // without an import controller, a null item when the import failed.
    virtual std::optional<PLMBinderDocumentPointer> importWebFileAtURL_intoParent_atIndex_title(
        const QUrl& url, const PLMBinderDocumentPointer& parent, qsizetype index, const QString& title)
        = 0;

    // Remembers the folder export last wrote to (the project's defaultExportFolder()).
    virtual void setDefaultExportFolder(const QString& folder) const = 0;
    // The folder export last wrote to; null when none is kept or it is gone (then it is forgotten).
    virtual QString defaultExportFolder() const = 0;

    // Whether the timer that asks the mobile sync to look for changes runs.
    virtual bool hasMobileFolderPollingTimer() const = 0;
};
