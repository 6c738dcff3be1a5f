#pragma once

// What sync with an external folder (app/sync) asks of its project and window, and what the project asks of
// that sync (its sheets and checks, made by the maker the sync installs at start). The window answers for the
// project (PLMWindowMakers installs its maker).

#include "app/PlumenerExport.h"

#include "platform/text/AttributedString.h"
#include "platform/text/Attributes.h"
#include "platform/text/MutableAttributedString.h"

#include <QColor>
#include <QIcon>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>

class PLMBinderDocument;
using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;
using PLMBinderDocumentList = QList<PLMBinderDocumentPointer>;

class PLMProjectPort;
class QWidget;

// What sync with an external folder reads of its project and asks of it: the binder, the texts of its items,
// the map of items to sync numbers, the readers' and writers' options, the collections and the window. The
// project document implements it; tests may fake parts of it.
class PLM_EXPORT PLMFolderSyncProjectPort {
public:
    virtual ~PLMFolderSyncProjectPort();

    // --- The package
    virtual QString projectPath() const = 0;
    // "Settings/User" in the package, made when missing.
    virtual QString userSettingsFolderPath() const = 0;
    // The object the project's notifications carry.
    virtual const void* notificationObject() const = 0;

    // --- The binder
    virtual PLMBinderDocumentPointer draftFolder() const = 0;
    virtual PLMBinderDocumentPointer researchFolder() const = 0;
    virtual PLMBinderDocumentPointer trashFolder() const = 0;
    virtual PLMBinderDocumentList topLevelBinderDocuments() const = 0;
    virtual PLMBinderDocumentList allBinderDocuments() const = 0;
    virtual PLMBinderDocumentList allBinderDocumentsExcludingTrashedItems() const = 0;
    virtual PLMBinderDocumentPointer binderDocumentForUniqueID(const QString& uuid) const = 0;
    // The title shown for an untitled item (taken from its text), and the title of its menu entry.
    virtual QString displayTitleForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    virtual QString menuTitleForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    virtual QIcon iconForBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    // The depth below its root (0 for a root).
    virtual qint64 levelOfBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    // New items not yet in the tree: a text, or a script (text mode 1).
    virtual PLMBinderDocumentPointer preparedNewTextDocument() = 0;
    virtual PLMBinderDocumentPointer preparedNewScriptDocument() = 0;
    // Appends the item to the parent's children.
    virtual void appendBinderDocument_toParent(
        const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& parent)
        = 0;
    virtual void removeAllUndoActions() = 0;
    // Gives the item the title, updates its search strings and announces the change.
    virtual void setTitle_ofBinderDocument(const QString& title, const PLMBinderDocumentPointer& item) = 0;

    // --- Sync numbers (item UUID to number; each change marks the project changed)
    virtual QMap<QString, qint64> externalFolderSyncIDMap() const = 0;
    virtual void setExternalFolderSyncID_forBinderUniqueID(qint64 number, const QString& uuid) = 0;
    virtual void clearExternalFolderSyncIDMap() = 0;

    // --- Texts of items
    // The modification date of the item's text file in the package, else the item's modified date.
    virtual QDateTime mainFileModifiedDateForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    virtual platform::AttributedString mainTextForBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    // Replaces the item's text whole, drops its undo actions and marks it changed.
    virtual void replaceMainText_ofBinderDocument(
        const platform::AttributedString& text, const PLMBinderDocumentPointer& item)
        = 0;
    virtual bool takeSnapshotOfBinderDocument_title(const PLMBinderDocumentPointer& item, const QString& title) = 0;
    virtual bool takeSnapshotOfBinderDocument_text_title(
        const PLMBinderDocumentPointer& item, const platform::AttributedString& text, const QString& title)
        = 0;

    // --- Readers' and writers' options
    // The options of the extended RTF reader: the footnote marker and, unless the preferences say not to
    // sync them, the project's styles.
    virtual QVariantMap RTFFolderSyncingAttributes() const = 0;
    // The options of the extended RTF writer (the styles, unless the preferences say not to sync them).
    virtual QVariantMap RTFFolderSyncingWritingAttributes() const = 0;
    virtual QString inspectorFootnoteMarker() const = 0;
    // Item links become links that name the project and the item, and back.
    virtual void convertDocumentLinksToExternalLinks(platform::MutableAttributedString& text) = 0;
    virtual void convertExternalLinksToDocumentLinks(platform::MutableAttributedString& text) = 0;
    virtual QList<QVariantMap> FDXScriptElements() const = 0;
    virtual QVariantMap fountainDocumentAttributes() const = 0;
    virtual QString fountainStringFromText(const platform::AttributedString& text) const = 0;
    virtual void addWordToAutoCompleteList(const QString& word) = 0;
    virtual platform::Attributes defaultTextAttributes() const = 0;
    // Items whose text, notes or styles files carry styles.
    virtual QStringList uniqueIDsOfAllBinderDocumentsWithStyles() = 0;

    // --- Saving
    virtual bool saveProjectIfNecessary() = 0;
    virtual bool saveDocument() = 0;
    // Autosave and other delayed work wait while held.
    virtual void setAutomaticWorkHeld(bool held) = 0;

    // --- Collections (of the project window; none without one)
    struct Collection {
        QString identifier;
        QString title;
        quint64 type = 0;
        bool isSearch = false;
    };
    virtual QList<Collection> collections() const = 0;
    virtual QString searchResultsCollectionIdentifier() const = 0;
    virtual PLMBinderDocumentList binderDocumentsInCollection(const QString& identifier) = 0;
    virtual void addBinderDocuments_toCollection(const PLMBinderDocumentList& items, const QString& identifier) = 0;
    virtual bool setBinderDocuments_forCollectionWithTitle_creatingIfNecessary_color_select(
        const PLMBinderDocumentList& items, const QString& title, bool create, const QColor& color, bool select)
        = 0;

    // --- The window (null headless)
    virtual QWidget* projectWindow() const = 0;
};

// What the project asks of its sync with an external folder: one object per project, made on first use by
// the maker the program installs at start.
class PLM_EXPORT PLMFolderSyncPort {
public:
    virtual ~PLMFolderSyncPort();

    // The commands: the settings sheet, and the sheet running a sync at once.
    virtual void orderFrontFolderSyncingSheet() = 0;
    virtual void orderFrontFolderSyncingSheetAndSyncImmediately() = 0;
    // Whether a sync may start now (reads the settings; changes nothing).
    virtual bool canSyncImmediately() const = 0;
    // When the project window first became main: offers a sync when the folder holds newer files.
    virtual void checkForExternalSyncFolderChanges() = 0;
    // Before the project closes: brings the folder up to date when the project holds changes it lacks.
    virtual bool checkExternalSyncFolderNeedsUpdating() = 0;
};

using PLMFolderSyncMaker = std::function<std::unique_ptr<PLMFolderSyncPort>(PLMProjectPort& document)>;
PLM_EXPORT void setFolderSyncMaker(PLMFolderSyncMaker maker);
PLM_EXPORT const PLMFolderSyncMaker& folderSyncMaker();
// The services of a real project and its window.
PLM_EXPORT std::unique_ptr<PLMFolderSyncProjectPort> makeFolderSyncProject(PLMProjectPort& document);
// Made by the maker the project window installs (PLMWindowMakers); null without one.
using PLMFolderSyncProjectMaker = std::function<std::unique_ptr<PLMFolderSyncProjectPort>(PLMProjectPort& document)>;
PLM_EXPORT void setFolderSyncProjectMaker(PLMFolderSyncProjectMaker maker);
