#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/export/PLMExportOptions.h"
#include "app/ports/PLMExportProjectPort.h"

#include <QString>
#include <QStringList>

class PLMExportProgress;
class PLMExportProjectPort;
class PLMExportTextWriter;

// The export of binder items as files in one format, into a new folder or as a single file, with their notes,
// metadata and snapshots, keeping the binder's folders. The export is built beside the chosen place and
// replaces what stood there only once it is complete; the open project is never a target.
class PLM_EXPORT PLMFilesExport {
public:
    struct Result {
        // Why nothing was done (the target was refused or could not be prepared).
        QString refusal;
        // What was not written, one line each ("name: reason").
        QStringList failures;
        // The chosen path when anything was written there.
        QString writtenPath;
    };

    explicit PLMFilesExport(PLMExportProjectPort& project);

    // Exports the selection to the chosen path. The options' format and content switches are given; the
    // run's own switches (single file, folder, batch conversion, plain-text extension) are worked out here.
    Result exportBinderDocuments_toPath_options(const PLMBinderDocumentList& selection, const QString& path,
        PLMExportOptions options, PLMExportProgress* progress);

    // The items that are not descendants of other items of the list, in list order; count receives the sum
    // over them of their descendants plus one.
    static PLMBinderDocumentList uniqueBinderDocumentsFromArray_totalDocumentCount(
        const PLMBinderDocumentList& items, qsizetype* count);
    // Whether a folder will be made at the chosen name for these items.
    static bool exportMakesFolder(const PLMBinderDocumentList& items, const PLMExportOptions& options);
    // A reason when the path is the package, lies inside it or holds it; empty when the path is fine.
    static QString refusalForTarget_packagePath(const QString& path, const QString& packagePath);
    // The width of the zero-padded sequence numbers for that many items ("1" for up to 8, "01" to 98 ...).
    static QString numberPrefix(qsizetype number, qsizetype count);
    // A title as a file name: without "/", ":" and control characters, no leading dot, at most 250 characters.
    static QString fileNameForTitle(const QString& title);

private:
    void exportFolder(
        const PLMBinderDocumentPointer& item, const QString& folder, const QString& title, const QString& prefix);
    void exportBinderDocument(const PLMBinderDocumentPointer& item, const QString& folder, const QString& title,
        bool makeUnique, const QString& prefix, bool advances);
    QString nameForItem(const PLMBinderDocumentPointer& item, const QString& title, const QString& prefix) const;
    bool exportsChildren(const PLMBinderDocumentPointer& item) const;
    void fail(const QString& name, const QString& reason);
    void advance();

    PLMExportProjectPort& m_project;
    PLMExportOptions m_options;
    PLMExportTextWriter* m_writer = nullptr;
    PLMExportProgress* m_progress = nullptr;
    QStringList m_failures;
    QString m_stagingFolder;
    // The folder the export is put in once whole (the chosen place's folder).
    QString m_chosenFolder;
};
