#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMBinderMetadataPort.h"
#include "app/ports/PLMBinderProjectPort.h"
#include "app/ports/PLMKeywordLookup.h"
#include "app/ports/PLMMetadataProjectPort.h"
#include "app/ports/PLMProjectPortTypes.h"

// What the engines, widgets and panes read of an open project: its items and their texts, synopses,
// titles, metadata and placeholders, the keywords, the collections, the targets and the display options.
// It also is the project's answer to the binder's and the metadata models' questions (the interfaces it
// extends). The project document implements it (app/document/PLMMainDocument.h); callers hold a
// PLMProjectPort, never the document itself.
class PLM_EXPORT PLMProjectModelPort : public PLMBinderProjectPort,
                                       public PLMBinderMetadataPort,
                                       public PLMMetadataProjectPort,
                                       public PLMKeywordLookup {
public:
    virtual ~PLMProjectModelPort();

    // Asked by more than one of the interfaces above; one answer for all.
    const void* notificationObject() const override = 0;
    void setHasChanges(bool hasChanges) override = 0;
    platform::UndoManager* undoManager() override = 0;
    using PLMMetadataProjectPort::binderDocumentHasSynopsis;
    using PLMMetadataProjectPort::binderDocumentHasText;

    // The project's metadata models, which the document holds.
    virtual PLMLabelAndStatusModel& labelAndStatusModel() = 0;
    virtual const PLMLabelAndStatusModel& labelAndStatusModel() const = 0;
    virtual PLMSectionTypesModel& sectionTypesModel() = 0;
    virtual const PLMSectionTypesModel& sectionTypesModel() const = 0;
    virtual PLMProjectDisplayOptions& projectDisplayOptions() = 0;
    virtual const PLMProjectDisplayOptions& projectDisplayOptions() const = 0;

    // The neighbours the project calls (the shared set unless set).
    virtual const PLMMainDocumentNeighbours& neighbours() const = 0;

    // Names the project object while it exists.
    virtual QString uniqueIdentifier() const = 0;
    virtual QString projectIdentifier() const = 0;

    // Everything the project index stores but the binder and collections, which live in the binder
    // controller and the collections list once the window (or the headless binder) has been made, and the
    // section types, labels and statuses, which the metadata model keeps (the index is written from it).
    virtual PLMProjectIndexContents& projectContents() = 0;
    virtual const PLMProjectIndexContents& projectContents() const = 0;

    // The collections (the window's collections controller takes them over when there is one).
    virtual const QList<std::shared_ptr<PLMCollection>>& collections() const = 0;
    virtual JXStylesManager& stylesManager() = 0;

    // The printing options read afresh from the project's file, with every default filled in.
    virtual QVariantMap pageLayoutAttributes() const = 0;
    virtual PLMDocumentPrinter& documentPrinter() = 0;
    virtual PLMCrossPlatformUIStates& crossPlatformUIStates() = 0;
    virtual PLMDocumentTextDisplayOptions& textDisplayOptions() = 0;
    virtual const PLMDocumentTextDisplayOptions& textDisplayOptions() const = 0;

    // Flat lists of the binder's items (see the binder controller's contents).
    virtual PLMBinderDocumentList allBinderDocuments() const = 0;
    virtual PLMBinderDocumentList allBinderDocumentsExcludingDraftAndTrashedItems() const = 0;
    virtual PLMBinderDocumentList allBinderDocumentsExcludingTrashedItems() const = 0;
    virtual PLMBinderDocumentList allTextBinderDocuments() const = 0;
    virtual PLMBinderDocumentList allTextBinderDocumentsExcludingTrashedItems() const = 0;
    virtual PLMBinderDocumentPointer binderDocumentForUniqueID(const QString& uuid) const = 0;
    virtual std::shared_ptr<platform::WindowController> mainWindowController() const = 0;
    virtual bool isNewProject() const = 0;
    virtual bool isClosing() const = 0;

    // The type of the content file (a MIME type name); null when it cannot be told.
    virtual QString typeIdentifierForBinderDocument_resolvingAliases(
        const PLMBinderDocumentPointer& item, bool resolveAliases) const = 0;

    static QDateTime now();

    virtual qint64 sessionWordCount() const = 0;
    virtual qint64 sessionCharacterCount() const = 0;
    virtual const QVariantList& writingHistory() const = 0;

    // Setters mark the project changed and post PLMProjectTargetsSettingsDidChangeNotification; those of the
    // draft target, its type and deadline first check whether the project takes part in the writing
    // challenge. Turning negatives off raises session counts below 0 to 0. The notifications flag only
    // marks the project changed.
    virtual const PLMProjectTargetSettings& projectTargetSettings() const = 0;
    virtual qint64 draftTarget() const = 0;
    virtual qint64 draftTargetType() const = 0;
    virtual qint64 sessionTarget() const = 0;
    virtual qint64 sessionTargetType() const = 0;
    virtual bool draftTargetOnlyCountsExportable() const = 0;
    virtual bool draftTargetCountsCurrentCompileGroup() const = 0;
    virtual bool draftTargetShowsOverrun() const = 0;
    virtual qint64 draftTargetOverrunAllowance() const = 0;
    virtual bool isNaNoWriMoProject() const = 0;
    virtual bool canOrderFrontProjectTargetsPanel() const = 0;
    virtual bool projectTargetsPanelIsVisible() const = 0;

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

    // What every text view's contextual menu asks the project for (menu types: 0 editor pane, 1 inspector
    // notes and quick reference, 2 composition text, 3 composition notes).
    virtual PLMTextContextualMenuItems& contextualMenuItems() = 0;
    virtual std::unique_ptr<platform::MenuItem>
    customOpenLinkMenuItemForContextualMenuOfTextView_link_controller_menuType(
        platform::TextView& textView, const QVariant& link, platform::Responder* controller, int menuType)
        = 0;

    virtual std::vector<std::unique_ptr<platform::MenuItem>>
    customItemsForContextualMenuOfTextView_controller_menuType_isTextTable(
        platform::TextView& textView, platform::Responder* controller, int menuType, bool isTextTable)
        = 0;

    virtual std::vector<std::unique_ptr<platform::MenuItem>>
    customLookUpItemsForContextualMenuOfTextView_lookUpString_controller_menuType(
        platform::TextView& textView, const QString& lookUp, platform::Responder* controller, int menuType)
        = 0;

    virtual bool textViewContainsPlumenerLinksInSelectedRanges(const platform::TextView& textView) const = 0;

    // Whether a drag began in this project (in one of its windows).
    virtual bool containsSourceOfDrag(const platform::DraggingInfo& info) const = 0;

    // Quitting was cancelled after the close sequence: the project can be changed and saved again.
    virtual void applicationTerminationWasCancelled() = 0;
    virtual platform::Attributes typingAttributesForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;

    // The item's word count: its open text's, else counted once from its indexed text and kept. Items that
    // are not texts or folders count 0 here and in every count below.
    virtual quint64 wordCountForBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    virtual quint64 characterCountForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;

    // Lines holding more than whitespace, except those holding only the "<$linecount>" placeholder.
    virtual quint64 lineCountForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;

    // The item's count and its descendants'; with PLMOutlinerTotalColumnsCountOnlyIncludedItems only items
    // included in compile count.
    virtual quint64 cumulativeWordCountOfBinderDocumentIncludingChildren(const PLMBinderDocumentPointer& item) = 0;
    virtual quint64 cumulativeCharacterCountOfBinderDocumentIncludingChildren(const PLMBinderDocumentPointer& item) = 0;

    // The items' targets in one unit: characters when more of them are character targets, else words.
    static quint64 cumulativeTargetForBinderDocuments_targetType(const PLMBinderDocumentList& items, qint64* type);

    virtual quint64 cumulativeTargetForBinderDocumentIncludingChildren_targetType(
        const PLMBinderDocumentPointer& item, qint64* type) const = 0;

    // Percentages (100: the target is met).
    virtual double targetProgressForBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    virtual double cumulativeTargetProgressForBinderDocumentIncludingChildren(const PLMBinderDocumentPointer& item) = 0;
    virtual double cumulativeTargetOverrunAllowanceForBinderDocumentIncludingChildren(
        const PLMBinderDocumentPointer& item) const = 0;

    virtual double cumulativeTargetMinimumForBinderDocumentIncludingChildren(
        const PLMBinderDocumentPointer& item) const = 0;

    virtual bool
    mainTextOnDiskForBinderDocument_matchesMainTextInExternalDocumentContainer_existingModDate_externalModDate(
        const PLMBinderDocumentPointer& item, const QString& folderPath, QDateTime* existingModDate,
        QDateTime* externalModDate) const = 0;

    virtual bool
    synopsisTextOnDiskForBinderDocument_matchesSynopsisTextInExternalDocumentContainer_existingModDate_externalModDate(
        const PLMBinderDocumentPointer& item, const QString& folderPath, QDateTime* existingModDate,
        QDateTime* externalModDate) const = 0;

    virtual QString textStringForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    virtual QString synopsisStringForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    virtual QString allCommentsStringForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    virtual bool binderDocumentHasComments(const PLMBinderDocumentPointer& item) const = 0;
    virtual bool binderDocumentHasText(const PLMBinderDocumentPointer& item) const = 0;
    virtual bool binderDocumentHasSynopsis(const PLMBinderDocumentPointer& item) const = 0;
    static QString synopsisFromString_truncate(const QString& string, bool truncate);

    static QString synopsisByTruncatingAttributedString(const std::optional<platform::AttributedString>& text);

    virtual QString synopsisFromTextOfBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    virtual QString placeholderSynopsisStringForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;

    // Menus of binder items all look alike: each item carries the binder item's menu title and icon, the
    // caller's command and target, and as represented object a map holding the item's UUID under
    // "BinderUUID" (with the caller's info keys; "Document" may name the project by its uniqueIdentifier so
    // that lazily drawn icons find it). Containers get submenus whose icons are set only when they open. Each
    // builder answers new menus or items that the caller owns.
    virtual platform::Image iconForBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    virtual PLMBinderIcons& binderIcons() = 0;

    // The UUID a sender stands for: a menu item's represented "BinderUUID" (or represented UUID string),
    // nothing for any other represented object.
    static QString binderDocumentUniqueIDForRepresentedObject(const QVariant& representedObject);

    static QString binderDocumentUniqueIDForSender(const QObject* sender);

    virtual PLMBinderDocumentPointer binderDocumentForSender(const QObject* sender) const = 0;
    virtual PLMBinderDocumentPointer binderDocumentForRepresentedObject(const QVariant& representedObject) const = 0;
    virtual std::unique_ptr<platform::Menu>
    menuFromBinderDocuments_withAction_target_representedObjectInfo_createSubmenusForChildren_groupsOnly_tickDocumentWithUUID(
        const PLMBinderDocumentList& items, const QString& action, platform::Responder* target, const QVariantMap& info,
        bool createSubmenus, bool groupsOnly, const QString& tickUUID)
        = 0;

    virtual std::vector<std::unique_ptr<platform::MenuItem>> plumenerLinkMenuItemsForTitle_withTarget(
        const QString& title, platform::Responder* target)
        = 0;

    virtual std::unique_ptr<platform::Menu> binderMenuWithAction_target_favoritesName(
        const QString& action, platform::Responder* target, const QString& favoritesKey)
        = 0;

    virtual std::unique_ptr<platform::Menu>
    binderAndBookmarksMenuWithAction_target_representedObjectInfo_tickDocumentWithUUID(
        const QString& action, platform::Responder* target, const QVariantMap& info, const QString& tickUUID)
        = 0;

    virtual std::unique_ptr<platform::Menu>
    binderAndBookmarksMenuWithAction_target_representedObjectInfo_textOnlyBookmarks_tickDocumentWithUUID(
        const QString& action, platform::Responder* target, const QVariantMap& info, bool textOnlyBookmarks,
        const QString& tickUUID)
        = 0;

    virtual std::unique_ptr<platform::Menu> binderAndBookmarksMenuWithAction_target_tickDocumentWithUUID(
        const QString& action, platform::Responder* target, const QString& tickUUID)
        = 0;

    // Image and PDF items by title; the represented object adds "Filepath" and "PreferredFilename".
    virtual std::unique_ptr<platform::Menu> imagesMenuWithAction_target(
        const QString& action, platform::Responder* target)
        = 0;

    // The project bookmarks: maps with "DocumentUUID" (absent for a link to a file or web page), "Title" and
    // "URLString", in display order.
    virtual const QVariantList& projectBookmarks() const = 0;

    // The list itself, for the bookmark lists that edit it in place.
    virtual QVariantList& mutableProjectBookmarks() = 0;

    // Some entry names an existing item among the items (false for none).
    virtual bool projectBookmarksContainAnyOfBinderDocuments(const PLMBinderDocumentList& items) const = 0;

    // Every item has an entry (true for none).
    virtual bool projectBookmarksContainAllBinderDocuments(const PLMBinderDocumentList& items) const = 0;

    // The first listed item that exists, or null.
    virtual PLMBinderDocumentPointer mostRecentBinderDocument() const = 0;

    // The composition backdrop: null, or a map with "BinderUUID" (an image item) or "Filename" (a file in
    // "Settings/ComposeBackdrop").
    virtual const QVariantMap& fullScreenBackgroundImageInfo() const = 0;
    virtual platform::Image fullScreenBackgroundImage() const = 0;

    // The New From Template menu: the templates folder's items (the first with Ctrl+Alt+Shift+N when asked),
    // then, with an outside-template action, the files of the user's outside-templates folder (represented by
    // {"File": path, "isText": bool}); with the placeholder flag a menu that is still empty gets the disabled
    // item "No templates folder set for project".
    virtual std::unique_ptr<platform::Menu>
    templateBinderDocumentsMenuWithDocumentTemplateAction_externalTemplateAction_target_addKeyEquivalentForFirstItem_usePlaceholderIfNecessary(
        const QString& templateAction, const QString& externalTemplateAction, platform::Responder* target,
        bool addKeyEquivalent, bool usePlaceholder)
        = 0;

    virtual std::unique_ptr<platform::Menu> templateBinderDocumentsMenuWithoutPlaceholderWithTarget(
        platform::Responder* target)
        = 0;

    virtual QList<QVariantMap> allProjectUnicodeIconNames() = 0;

    // The icon menu: the fixed commands, the recent icons, then every icon with families as submenus.
    virtual std::unique_ptr<platform::Menu> customIconsMenu() = 0;

    // "takeSnapshotsOfSelection", "takeTitledSnapshotsOfSelection", "backUpProjectNow", "backupProjectTo",
    // then the platform document's.
    virtual bool handlesAction(const QString& action) const = 0;

    // The project's text, revision-mode, Quick Reference and template commands, and its quick reference
    // panels: objects of their own, made on first use.
    virtual PLMProjectCommands& projectCommands() = 0;
    virtual PLMQuickReferencePanelList& quickReferencePanelList() = 0;
    virtual bool hasQuickReferencePanelList() const = 0;

    // What the keyword views use of the project, with its keywords panel; made on first use.
    virtual PLMDocumentKeywords& keywordsServices() = 0;
    virtual PLMDocumentBookmarks& bookmarksServices() = 0;

    // The project's composition mode, made on first use by the installed maker (null without one).
    virtual PLMCompositionMode* compositionMode() = 0;
    virtual PLMCompositionMode* compositionModeIfMade() const = 0;

    // The project's targets panel and statistics and history sheets, made on first use by the installed maker.
    virtual PLMStatisticsWindowsPort* statisticsWindows() = 0;

    // The items whose main text (text-like items) or notes carry any style; a closed item counts only when
    // one of its styles files exists and is not empty.
    virtual QStringList uniqueIDsOfAllBinderDocumentsWithStyles() = 0;

    // The project's format, or the built-in screenplay when it has no format file or the file does not read.
    virtual PLMScriptSettings currentScriptSettings() const = 0;

    // The element of the key window's writing text view at its typing attributes, when its editor (the
    // main window's current pane or a quick reference panel) is in script mode; else -1.
    virtual qint64 currentScriptwritingElementTag() const = 0;

    // The element tables of the current format, for the FCF, FDX, Fountain and plain-text screenplay
    // writers and readers.
    virtual QMap<qint64, platform::Attributes> FCFScriptElementFormats() const = 0;
    virtual QList<QVariantMap> FDXScriptElements() const = 0;
    virtual QList<QVariantMap> FDXScriptElementsIncludingColors(bool includeColors) const = 0;
    virtual QVariantMap fountainDocumentAttributes() const = 0;
    virtual JXAttributedStringPlainTextScreenplay::ScriptElementAttributes plainTextScreenplayAttributes() const = 0;

    // The readers' options, made anew on each call: the footnote marker and (with "PLMRTFImportMatchingStyles",
    // or for folder sync unless "PLMRTFDoNotSyncStyles") the project's styles; DOCX also the inline choices
    // and the project's style names and identifiers.
    virtual QVariantMap RTFImportAttributes() const = 0;
    virtual QVariantMap docxImportOptions() const = 0;
    virtual std::unique_ptr<platform::Menu> binderMenuWithAction_target_representedObjectInfo(
        const QString& action, platform::Responder* target, const QVariantMap& info)
        = 0;

    // Fills the New From Template menu of the main menu as it opens.
    virtual void fillTemplatesMenu(platform::Menu& menu, platform::Responder* target) = 0;

    // The panel of search-string rebuilds (null until one was shown).
    virtual PLMProgressPanel* syncSearchStringsPanel() const = 0;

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
