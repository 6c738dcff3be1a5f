#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMBinderMetadataPort.h"
#include "app/ports/PLMBinderProjectPort.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMKeywordLookup.h"
#include "app/ports/PLMMetadataProjectPort.h"
#include "app/ports/PLMProjectDisplayPort.h"
#include "app/ports/PLMProjectFormatsPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectMenusPort.h"
#include "app/ports/PLMProjectModelsPort.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "app/ports/PLMProjectPortTypes.h"
#include "app/ports/PLMProjectTargetValuesPort.h"
#include "app/ports/PLMProjectTextMenusPort.h"

class PLMProjectPort;

// What the engines, widgets and panes read of an open project: its items and their texts, synopses,
// titles, metadata and placeholders, the keywords, the collections, the targets and the display options.
// It also is the project's answer to the binder's and the metadata models' questions (the interfaces it
// extends). The project document implements it (app/document/PLMMainDocument.h); callers hold a
// PLMProjectPort, never the document itself.
class PLM_EXPORT PLMProjectModelPort : public PLMBinderProjectPort,
                                       public PLMBinderMetadataPort,
                                       public PLMMetadataProjectPort,
                                       public PLMKeywordLookup,
                                       public PLMProjectModelsPort,
                                       public PLMProjectDisplayPort,
                                       public PLMProjectItemsPort,
                                       public PLMProjectTargetValuesPort,
                                       public PLMProjectTextMenusPort,
                                       public PLMItemTextQueriesPort,
                                       public PLMProjectMenusPort,
                                       public PLMProjectObjectsPort,
                                       public PLMProjectFormatsPort {
public:
    virtual ~PLMProjectModelPort();

    // This part of a project (null for null).
    static PLMProjectModelPort& of(PLMProjectPort& project);
    static const PLMProjectModelPort& of(const PLMProjectPort& project);
    static PLMProjectModelPort* of(PLMProjectPort* project);
    static const PLMProjectModelPort* of(const PLMProjectPort* project);

    // Asked by more than one of the interfaces above; one answer for all.
    const void* notificationObject() const override = 0;
    void setHasChanges(bool hasChanges) override = 0;
    platform::UndoManager* undoManager() override = 0;
    using PLMItemTextQueriesPort::binderDocumentHasSynopsis;
    using PLMItemTextQueriesPort::binderDocumentHasText;
    using PLMMetadataProjectPort::binderDocumentHasSynopsis;
    using PLMMetadataProjectPort::binderDocumentHasText;

    // One item's values from another project keyed by this project's fields (options the item chose and
    // the field lacks are added when asked, which changes the project's field list).
    virtual QVariantMap
    documentCustomMetaDataMatchingCurrentProjectSettingsFromDocumentMetaData_oldProjectCustomMetaDataList_addMissingListItemsIfNecessary(
        const QVariantMap& values, const QVariantList& otherFields, bool addMissingListItems)
        = 0;

    // A folder titled "Front Matter" or "Back Matter" takes the icon of that name; one titled "Templates" or
    // "Template Sheets" becomes the project's document-templates folder.
    virtual void checkForTitleChangeAutomaticBehaviorsForBinderDocument(const PLMBinderDocumentPointer& item) = 0;

    // Whether joined texts show the item's title.
    virtual bool plumeningsShouldShowTitleForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    virtual QColor currentAnnotationColor() const = 0;

    // "takeSnapshotsOfSelection", "takeTitledSnapshotsOfSelection", "backUpProjectNow", "backupProjectTo",
    // then the platform document's.
    virtual bool handlesAction(const QString& action) const = 0;

    // --- What a copy in the previous project format ("1.5") reads of the project
    // New integer identifiers for the whole binder (draft 0, research 1, trash 2, the others from 3 with every
    // top-level item followed by its descendants), with display titles.
    virtual PLMBinderIDAndTitleMap mapOfUniqueIDsAgainstGeneratedLegacyIDsAndTitles() const = 0;
    // The project's compile options (title, authors ...) as the compile engine holds them.
    virtual QVariantMap projectCompileOptions() = 0;
    // The keywords expanded in the keywords panel, by keyword identifier.
    virtual QList<qint64> keywordExpandedItemIDs() const = 0;

    // --- The binder and the readers' attributes, as imports of files see them
    virtual PLMBinderDocumentPointer draftFolder() const = 0;
    virtual PLMBinderDocumentPointer researchFolder() const = 0;
    // The top-level items of the binder (the roots and what lies beside them).
    virtual PLMBinderDocumentList topLevelBinderDocuments() const = 0;
    // Whether any of the items is the Draft (the Trash) folder or lies inside it.
    virtual bool documentsContainDraftItems(const PLMBinderDocumentList& items) const = 0;
    virtual bool documentsContainTrashItems(const PLMBinderDocumentList& items) const = 0;
    // The window's binder or search selection, and its current selection (binder, editor or search); empty
    // without a window.
    virtual PLMBinderDocumentList binderOrSearchSelection() const = 0;
    virtual PLMBinderDocumentList currentSelection() const = 0;
    // The attributes of imported plain text, of new text and of new notes.
    virtual platform::Attributes plainTextImportAttributes() const = 0;
    virtual platform::Attributes defaultTextAttributes() const = 0;
    virtual platform::Attributes defaultNotesAttributes() const = 0;
    // The revision colours that Final Draft files are written and read with.
    virtual std::optional<QList<QColor>> FDXRevisionColors() const = 0;
    // The project window, for sheets and alerts; null headless.
    virtual QWidget* projectWindow() const = 0;

    // The item's notes (empty without them).
    virtual platform::AttributedString notesTextForBinderDocument(const PLMBinderDocumentPointer& item) = 0;
};
