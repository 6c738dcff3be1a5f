#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/document/PLMProjectReplaceNotifications.h"
#include "app/projectfiles/PLMXMLGenerator.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

class JXTextStorage;
class QWidget;
namespace platform {
class TextStorage;
}

// What a project replace reads and changes of its project. The project document implements it.
class PLM_EXPORT PLMProjectReplaceProjectServices {
public:
    virtual ~PLMProjectReplaceProjectServices();

    virtual const void* notificationObject() const = 0;
    virtual QVariantMap userInfoForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    // The window the sheet shows on.
    virtual QWidget* window() const = 0;
    // Every item in binder order, or the items selected in the project window.
    virtual PLMBinderDocumentList allBinderDocuments() const = 0;
    virtual PLMBinderDocumentList selectedBinderDocuments() const = 0;
    virtual bool isTextItem(const PLMBinderDocumentPointer& item) const = 0;

    virtual QString title(const PLMBinderDocumentPointer& item) const = 0;
    // Renames the item (its search strings follow and the title notification goes out).
    virtual void setTitle(const PLMBinderDocumentPointer& item, const QString& title) = 0;
    // The item's texts, loaded when needed; null when it has none.
    virtual std::shared_ptr<JXTextStorage> mainTextStorage(const PLMBinderDocumentPointer& item) = 0;
    virtual std::shared_ptr<JXTextStorage> notesTextStorage(const PLMBinderDocumentPointer& item) = 0;
    virtual std::shared_ptr<platform::TextStorage> synopsisTextStorage(const PLMBinderDocumentPointer& item) = 0;
    // After a change: the text drops its and its notes' undo steps; each marks the item changed.
    virtual void textDidChange(const PLMBinderDocumentPointer& item) = 0;
    virtual void notesDidChange(const PLMBinderDocumentPointer& item) = 0;
    virtual void synopsisDidChange(const PLMBinderDocumentPointer& item) = 0;
    // The values of the item's text-type custom fields, by field identifier, and storing one of them.
    virtual QList<std::pair<QString, QString>> textCustomMetaData(const PLMBinderDocumentPointer& item) const = 0;
    virtual void setCustomMetaData(
        const PLMBinderDocumentPointer& item, const QString& identifier, const QString& value)
        = 0;
    // The item's snapshots with their texts, and writing them back with the text files of the dates remade;
    // false when they could not be written.
    virtual PLMSnapshotList snapshots(const PLMBinderDocumentPointer& item) const = 0;
    virtual bool saveSnapshots(
        const PLMBinderDocumentPointer& item, const PLMSnapshotList& snapshots, const QList<QDateTime>& changed)
        = 0;
    virtual void setSnapshotSearchStrings(const PLMBinderDocumentPointer& item, const QDateTime& date,
        const QString& textString, const QString& commentsString)
        = 0;
    // The colour of the current revision; invalid while revisions are not marked.
    virtual QColor currentRevisionColor() const = 0;
    // After a run that changed something: the project's undo steps go and it is marked changed.
    virtual void projectDidChange() = 0;
};

// The project replace sheet of one project, as the document opens it.
class PLM_EXPORT PLMProjectReplaceSheet {
public:
    virtual ~PLMProjectReplaceSheet();
    virtual void orderFrontReplaceSheet() = 0;
};

// Makes a project's replace sheet when it is first asked for; set once by the program at start. Without
// one the command beeps.
using PLMProjectReplaceSheetMaker
    = std::function<std::unique_ptr<PLMProjectReplaceSheet>(PLMProjectReplaceProjectServices& project)>;
PLM_EXPORT void setProjectReplaceSheetMaker(PLMProjectReplaceSheetMaker maker);
PLM_EXPORT const PLMProjectReplaceSheetMaker& projectReplaceSheetMaker();
