// The project and its window as composition mode sees them.
#include "app/document/PLMCompositionMode.h"
#include "app/window/PLMWindowMakers.h"

#include "app/binder/PLMCollection.h"
#include "app/binder/PLMFlatRTFD.h"
#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMCompositionTextActions.h"
#include "app/document/PLMCrossPlatformUIStates.h"
#include "app/document/PLMProjectCommands.h"
#include "app/document/PLMTextContextualMenuItems.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/editor/PLMPaneTextEditor.h"
#include "app/ports/PLMInspectorWindowPort.h"
#include "app/ports/PLMItemEditsPort.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "app/ports/PLMProjectBinderPort.h"
#include "app/ports/PLMProjectBookmarkListPort.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "app/ports/PLMProjectDisplayOptionsPort.h"
#include "app/ports/PLMProjectDisplayPort.h"
#include "app/ports/PLMProjectDocumentPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectMainWindowPort.h"
#include "app/ports/PLMProjectMenusPort.h"
#include "app/ports/PLMProjectMetadataModelsPort.h"
#include "app/ports/PLMProjectNotificationsPort.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "app/ports/PLMProjectPathPort.h"
#include "app/ports/PLMProjectRecentsPort.h"
#include "app/ports/PLMProjectSavingPort.h"
#include "app/ports/PLMProjectTextMenusPort.h"
#include "app/ports/PLMProjectUIStatesPort.h"
#include "app/ports/PLMProjectUndoPort.h"
#include "app/preferences/PLMProjectPreferencesController.h"
#include "app/texteditor/PLMTextEditorController.h"
#include "app/window/PLMCollectionsController.h"
#include "app/window/PLMMainWindowController.h"
#include "app/window/PLMQuickReferencePanelList.h"
#include "framework/notes/JXTextCommentPopover.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Document.h"
#include "platform/appkit/Menu.h"

#include "app/metadata/PLMLabelAndStatusModel.h"
#include "app/metadata/PLMProjectDisplayOptions.h"
#include <QFileInfo>

namespace {

// Adapts one project to the interface composition mode works against. Each call looks up the port
// or window it needs again, so the object holds no state besides the project reference. Calls that
// depend on the window go through mainWindow(), which can return null, and each of them picks its
// own answer for that case: a default value, an empty list or doing nothing.
class PLMWindowCompositionProject final : public PLMCompositionProject {
public:
    // The project is kept by reference and not owned, so it has to outlive this object.
    explicit PLMWindowCompositionProject(PLMProjectPort& document)
        : m_document(document)
    {
    }

    // A const method can hand out a mutable pointer here because the constness of the adapter does
    // not extend to what its reference member refers to.
    PLMProjectPort* mainDocument() const override { return &m_document; }
    const void* notificationObject() const override
    {
        // The result is an untyped const pointer, of use for its identity only; callers cannot
        // reach the object through it.
        return PLMProjectNotificationsPort::of(m_document).notificationObject();
    }
    platform::Responder* projectResponder() const override
    {
        return &PLMProjectDocumentPort::of(m_document).platformDocument();
    }
    QString projectName() const override
    {
        // Drops the folder and only the last suffix, so a path ending in "Novel.v2.ext" gives
        // "Novel.v2". projectFilePath() returns the same path untouched.
        return QFileInfo(PLMProjectPathPort::of(m_document).projectPath()).completeBaseName();
    }
    QString projectFilePath() const override { return PLMProjectPathPort::of(m_document).projectPath(); }

    PLMBinderDocumentPointer binderDocumentForUniqueID(const QString& uuid) const override
    {
        return PLMProjectItemsPort::of(m_document).binderDocumentForUniqueID(uuid);
    }
    PLMBinderDocumentList allTextBinderDocuments() const override
    {
        return PLMProjectItemsPort::of(m_document).allTextBinderDocuments();
    }
    std::shared_ptr<platform::TextStorage> mainTextStorageForBinderDocument(
        const PLMBinderDocumentPointer& item) override
    {
        return PLMItemTextStoragesPort::of(m_document).mainTextStorageForBinderDocument(item);
    }
    platform::UndoManager* undoManagerForBinderDocument(const PLMBinderDocumentPointer& item) override
    {
        return PLMItemEditsPort::of(m_document).undoManagerForBinderDocument(item);
    }
    // Takes no item: this is the undo manager of the project as a whole, while
    // undoManagerForBinderDocument looks one up for a given item through a different port.
    platform::UndoManager* projectUndoManager() override { return PLMProjectUndoPort::of(m_document).undoManager(); }
    platform::Attributes typingAttributesForBinderDocument(const PLMBinderDocumentPointer& item) const override
    {
        return PLMItemTextQueriesPort::of(m_document).typingAttributesForBinderDocument(item);
    }
    platform::Attributes defaultTextAttributes() const override
    {
        return PLMProjectPreferencesController::defaultTextAttributesForMainDocument(&m_document);
    }
    quint64 characterCountForBinderDocument(const PLMBinderDocumentPointer& item) const override
    {
        return PLMItemTextQueriesPort::of(m_document).characterCountForBinderDocument(item);
    }
    bool editPlumeningsShowsTitles() const override
    {
        return PLMProjectDisplayPort::of(m_document).editPlumeningsShowsTitles();
    }
    bool plumeningsShouldShowTitleForBinderDocument(const PLMBinderDocumentPointer& item) const override
    {
        return PLMProjectDisplayPort::of(m_document).plumeningsShouldShowTitleForBinderDocument(item);
    }
    void updateRecentDocumentsWithBinderDocument(const PLMBinderDocumentPointer& item) override
    {
        PLMProjectRecentsPort::of(m_document).updateRecentDocumentsWithBinderDocument(item);
    }

    void setTitleOfBinderDocument(const QString& uuid, const QString& title) override
    {
        // The item is named by its unique ID, so the caller needs no item pointer to rename it.
        PLMItemEditsPort::of(m_document).setTitleOfBinderDocumentWithUniqueID_newTitle(uuid, title);
    }

    QVariant UIStateForKey(const QString& key) const override
    {
        return PLMProjectUIStatesPort::of(m_document).UIStateForKey(key);
    }
    void setUIElementState_forKey(const QVariant& value, const QString& key) override
    {
        PLMProjectUIStatesPort::of(m_document).setUIElementState_forKey(value, key);
    }
    void autosave() override { PLMProjectSavingPort::of(m_document).saveDocument(nullptr); }
    // Only raises the flag; nothing in this class lowers it again.
    void setHasChanges() override { PLMProjectChangesPort::of(m_document).setHasChanges(true); }
    QImage fullScreenBackgroundImage() const override
    {
        const platform::Image image = PLMProjectMenusPort::of(m_document).fullScreenBackgroundImage();
        // A project without a background image yields a null QImage, which callers can test with
        // isNull(). The check comes before rasterising so that no size is taken from a null image.
        if (image.isNull())
            return {};
        // toSize() rounds each side to the nearest whole pixel, so an image of 800.4 by 600.6 is
        // rasterised at 800 by 601.
        return image.rasterised(image.size().toSize());
    }
    PLMTextEditorTextSettings compositionTextSettings() const override
    {
        // Reads from the full-screen settings manager in the project's UI states. The setter below
        // writes to that same manager, so the two must keep naming the same one or changed
        // settings would not be read back.
        return PLMEditorPaneTextEditor::textSettingsFromManager(
            PLMProjectDisplayPort::of(m_document).crossPlatformUIStates().fullScreenTextEditorSettingsManager());
    }
    void setCompositionTextSettings(const PLMTextEditorTextSettings& settings) override
    {
        PLMEditorPaneTextEditor::writeTextSettings_toManager(settings,
            PLMProjectDisplayPort::of(m_document).crossPlatformUIStates().fullScreenTextEditorSettingsManager());
    }
    void updateQuickReferencePanelFloatSettings() override
    {
        // The accessor returns a reference and so cannot report a missing list; the question has
        // to be asked first. Without a list there are no panels to update and the call does
        // nothing.
        if (PLMProjectObjectsPort::of(m_document).hasQuickReferencePanelList())
            PLMProjectObjectsPort::of(m_document).quickReferencePanelList().updateQuickReferencePanelFloatSettings();
    }

    QWidget* projectWindow() const override
    {
        PLMMainWindowController* window = mainWindow();
        // A controller whose window is not loaded counts as having no window, so callers get null
        // in both cases and must be ready for it.
        return window && window->isWindowLoaded() ? window->window() : nullptr;
    }
    PLMCompositionEditorState currentEditorState() const override
    {
        PLMCompositionEditorState state;
        PLMMainWindowController* window = mainWindow();
        PLMDocumentViewController* editor = window ? window->currentEditor() : nullptr;
        // No window and a window without a current editor end the same way: the caller receives a
        // default-constructed state, with nothing in it taken from a pane.
        if (!editor)
            return state;
        // The view mode decides where the text mode below comes from. In modes 2 and 3 the pane's
        // own text mode is not consulted: the first shown item supplies it, or 0 if nothing is
        // shown. For example, mode 3 showing items with text modes 1 and 0 reports 1, whereas any
        // other view mode reports editor->textMode().
        const unsigned mode = editor->editorViewMode();
        const PLMBinderDocumentList shown = editor->binderDocuments();
        // Cards and outlines compose as text, unless the first item is a script.
        state.textMode
            = mode == 2 || mode == 3 ? (!shown.isEmpty() ? shown.first()->textMode() : 0) : editor->textMode();
        state.showsLineNumbers = editor->showsLineNumberingRuler();
        state.lineNumberingInterval = editor->lineNumberingInterval();
        // A pane can lack a text view or its storage. The selection and typing attributes then
        // keep their defaults, while the text mode and line number settings filled in above still
        // count.
        if (JXBaseTextView* text = editor->firstTextView(); text && text->textStorage()) {
            state.selectedRanges = text->selectedRanges();
            state.typingAttributes = text->typingAttributes();
        }
        return state;
    }
    void removeEmptyTitlesInCurrentEditor() override
    {
        PLMMainWindowController* window = mainWindow();
        // The editor is declared in the condition, so a missing window or editor skips the
        // clean-up. The work is done on the pane's aggregate storage, not on a single item's text.
        if (PLMDocumentViewController* editor = window ? window->currentEditor() : nullptr)
            editor->aggregateTextStorage()->removeEmptyTitlesIfNecessary();
    }
    QList<const platform::TextStorage*> textStoragesShownInProjectWindow() const override
    {
        // The pointers are borrowed from the editors and not owned, so the list is for immediate
        // use. The two panes' lists are simply joined, so a storage reported by both appears
        // twice.
        QList<const platform::TextStorage*> shown;
        PLMMainWindowController* window = mainWindow();
        // A window that is not loaded shows no text, so the answer is empty and its editors are
        // not asked.
        if (!window || !window->isWindowLoaded())
            return shown;
        for (PLMDocumentViewController* editor :
            {window->mainDocumentViewController(), window->supportingDocumentViewController()}) {
            // Either controller may be null, so each is tested separately and one missing pane
            // does not hide the storages of the other.
            if (editor)
                shown += editor->textStoragesShown();
        }
        return shown;
    }
    void compositionWindowWillClose(
        const PLMBinderDocumentList& shown, bool onSameScreen, JXBaseTextView* firstTextView) override
    {
        // The three arguments travel to the window as one aggregate, so their order must match the
        // members of the type fullScreenWillClose takes. Without a window there is nobody to tell.
        if (PLMMainWindowController* window = mainWindow())
            window->fullScreenWillClose({shown, onSameScreen, firstTextView});
    }

    PLMInspectorWindowPort* inspectorWindowServices() const override
    {
        PLMMainWindowController* window = mainWindow();
        return window ? window->inspectorWindowServices() : nullptr;
    }
    void setIndexCardImageScaling_alignment_forBinderDocument_editedImageView(
        quint64 scaling, quint64 alignment, const PLMBinderDocumentPointer& item, const QWidget* imageView) override
    {
        // The current values are read from the item below, so a null item has to leave here.
        if (!item)
            return;
        // Scaling and alignment are separate edits, and each is sent only when its value differs
        // from the item's. If the item holds scaling 1 and alignment 0 and the call brings 1 and
        // 2, only the alignment setter runs; repeating the call with the same values runs neither.
        // The image view goes along so the setter knows where the edit was made.
        if (item->synopsisImageScaling() != scaling)
            PLMItemEditsPort::of(m_document)
                .setIndexCardImageScaling_forBinderDocument_editedImageView(scaling, item, imageView);
        if (item->synopsisImageAlignment() != alignment)
            PLMItemEditsPort::of(m_document)
                .setIndexCardImageAlignment_forBinderDocument_editedImageView(alignment, item, imageView);
    }
    QVariantList projectBookmarks() const override
    {
        return PLMProjectBookmarkListPort::of(m_document).projectBookmarks();
    }
    void setProjectBookmarks(const QVariantList& bookmarks) override
    {
        PLMProjectBookmarkListPort::of(m_document).setProjectBookmarks(bookmarks);
    }
    QColor currentRevisionColor() const override
    {
        return PLMProjectObjectsPort::of(m_document).projectCommands().currentRevisionColor();
    }
    QColor labelColorForTag(qint64 tag) const override
    {
        return PLMProjectMetadataModelsPort::of(m_document).labelAndStatusModel().labelColorForTag(tag);
    }
    void showCommentPopover(const std::shared_ptr<JXComment>& comment, platform::TextView& textView) override
    {
        // The false is the read-only argument, so the comment opens for editing. The options come
        // from the project's commands, chosen by the UI type passed to them.
        JXTextCommentPopover::showComment_inTextView_readOnly_options(comment, textView, false,
            PLMProjectObjectsPort::of(m_document).projectCommands().commentPopoverOptionsForUIType(4));
    }

    void revealBinderDocumentsInBinder(const PLMBinderDocumentList& items) override
    {
        // Revealing needs the sidebar of the window, so the request is dropped when the project
        // has no main window.
        if (PLMMainWindowController* window = mainWindow())
            window->revealBinderDocumentsInBinder(items);
    }
    void showQuickReferencePanelsForBinderDocuments(const PLMBinderDocumentList& items) override
    {
        if (PLMMainWindowController* window = mainWindow())
            window->editors().showQuickReferencePanelsForBinderDocuments(items);
    }
    QColor currentHighlightColor() const override
    {
        const PLMMainWindowController* window = mainWindow();
        // Yellow stands in when there is no window to ask, so the caller still gets a valid
        // colour.
        return window ? window->currentHighlightColor() : QColor(Qt::yellow);
    }
    // The lookup shared by the collection methods below. It returns null for no window, no
    // collections controller, an unknown identifier and also for a collection that exists but is
    // of another type. Callers therefore treat such a collection as absent, which keeps them from
    // adding items to it.
    PLMCollectionsController::CollectionPointer arbitraryCollection(const QString& identifier) const
    {
        PLMMainWindowController* window = mainWindow();
        PLMCollectionsController* collections = window ? window->collectionsController() : nullptr;
        PLMCollectionsController::CollectionPointer found
            = collections ? collections->collectionWithUniqueIdentifier(identifier) : nullptr;
        return found && found->collectionType() == PLMCollection::ArbitraryType ? found : nullptr;
    }
    bool hasArbitraryCollection(const QString& identifier) const override
    {
        return arbitraryCollection(identifier) != nullptr;
    }
    bool arbitraryCollection_containsBinderDocument(
        const QString& identifier, const PLMBinderDocumentPointer& item) const override
    {
        const PLMCollectionsController::CollectionPointer collection = arbitraryCollection(identifier);
        // mainWindow() and its collections controller are used here without a null check. That
        // rests on the order of the tests: a non-null collection can only have come through both
        // of them a moment earlier, so the collection must be tested first.
        return collection && item
            && mainWindow()->collectionsController()->collection_containsBinderDocuments(collection, {item});
    }
    void addBinderDocument_toArbitraryCollection(
        const PLMBinderDocumentPointer& item, const QString& identifier) override
    {
        // The same reasoning as in the containment test: a found collection proves that the window
        // and its controller exist. A null item or an identifier that names no arbitrary
        // collection leaves everything unchanged.
        if (const PLMCollectionsController::CollectionPointer collection = arbitraryCollection(identifier);
            item && collection)
            mainWindow()->collectionsController()->addBinderDocuments_toArbitraryCollection({item}, collection);
    }
    void addNewBinderDocumentToShownArbitraryCollection(
        const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& after) override
    {
        PLMMainWindowController* window = mainWindow();
        PLMCollectionsController* collections = window ? window->collectionsController() : nullptr;
        // A non-null collections pointer implies a non-null window, so the last test can use the
        // window directly. The order matters for that reason. If the window is showing anything
        // other than an arbitrary collection, the new item is not added to one.
        if (!item || !collections || !window->isShowingArbitraryCollection())
            return;
        // The members are read from the current collection because the insertion below also works
        // on the current one; the index would mean nothing in a different collection.
        const PLMBinderDocumentList members
            = collections->binderDocumentsInCollection(collections->currentCollection());
        // Both a null "after" and one that is not a member give -1, which means append. With
        // members A, B and C, "after" B has index 1 and the new item goes in at 2, between B and
        // C; with no match it goes in at 3, the end.
        const qsizetype at = after ? members.indexOf(after) : -1;
        // The two false arguments are select and edit: the item joins the collection without the
        // window's selection moving to it or its title opening for editing.
        collections->insertBinderDocument_inCurrentArbitraryCollectionAtIndex_select_edit(
            item, at >= 0 ? at + 1 : members.size(), false, false);
    }
    void updateIconsAfterTextChangeWithNewLength_oldLength(qsizetype newLength, qsizetype oldLength) override
    {
        PLMItemEditsPort::of(m_document).updateIconsAfterTextChangeWithNewLength_oldLength(newLength, oldLength);
    }
    bool autoDetectPlumenerLinkInTextView_inChangingRanges_replacementStrings_forBinderDocument(
        platform::TextView& textView, const QList<platform::Range>& ranges, const std::optional<QStringList>& strings,
        const PLMBinderDocumentPointer& item) override
    {
        PLMMainWindowController* window = mainWindow();
        // Without a window no detection takes place and the answer is false, the same as when the
        // window finds no link to make.
        return window
            && window->autoDetectPlumenerLinkInTextView_inChangingRanges_replacementStrings_forBinderDocument(
                textView, ranges, strings, item);
    }
    platform::MenuItem* customOpenLinkMenuItemForContextualMenuOfTextView_link_controller_menuType(
        JXBaseTextView& textView, const QVariant& link, platform::Responder* controller, int menuType) override
    {
        // This and the next two methods pass the controller and menu type on unchanged to the
        // project's one builder of contextual items, so a change to those items belongs there.
        return PLMProjectTextMenusPort::of(m_document)
            .contextualMenuItems()
            .customOpenLinkMenuItemForContextualMenuOfTextView_link_controller_menuType(
                textView, link, controller, menuType);
    }
    QList<platform::MenuItem*> customItemsForContextualMenuOfTextView_controller_menuType_isTextTable(
        JXBaseTextView& textView, platform::Responder* controller, int menuType, bool isTextTable) override
    {
        return PLMProjectTextMenusPort::of(m_document)
            .contextualMenuItems()
            .customItemsForContextualMenuOfTextView_controller_menuType_isTextTable(
                textView, controller, menuType, isTextTable);
    }
    QList<platform::MenuItem*> customLookUpItemsForContextualMenuOfTextView_lookUpString_controller_menuType(
        JXBaseTextView& textView, const QString& lookUp, platform::Responder* controller, int menuType) override
    {
        return PLMProjectTextMenusPort::of(m_document)
            .contextualMenuItems()
            .customLookUpItemsForContextualMenuOfTextView_lookUpString_controller_menuType(
                textView, lookUp, controller, menuType);
    }
    bool showLabelColorsInPlumenings() const override
    {
        return PLMProjectDisplayOptionsPort::of(m_document).projectDisplayOptions().showLabelColorsInPlumenings();
    }
    QColor tintedLabelColorForBinderDocument_backgroundColor_view(
        const PLMBinderDocumentPointer& item, const QColor& background, QWidget* view) const override
    {
        // A null item gives an invalid QColor. The final true is the allow-nil argument, so an
        // existing item may have no colour either; callers should test isValid() before painting.
        return item
            ? PLMProjectMetadataModelsPort::of(m_document)
                  .labelAndStatusModel()
                  .tintedLabelColorForBinderDocument_backgroundColor_view_allowNil(item.get(), background, view, true)
            : QColor();
    }
    void createPlumenerLinkInTextView_forBinderDocument_linkID(
        platform::TextView& textView, const PLMBinderDocumentPointer& item, const QString& targetUUID) override
    {
        if (PLMMainWindowController* window = mainWindow())
            window->createPlumenerLinkInTextView_forBinderDocument_linkID(textView, item, targetUUID);
    }
    bool textViewContainsPlumenerLinksInSelectedRanges(const platform::TextView& textView) const override
    {
        return PLMProjectTextMenusPort::of(m_document).textViewContainsPlumenerLinksInSelectedRanges(textView);
    }
    void updatePlumenerLinksInTextViewToUseTargetTitles(platform::TextView& textView) override
    {
        PLMItemEditsPort::of(m_document).updatePlumenerLinksInTextViewToUseTargetTitles(textView);
    }
    QString binderDocumentUniqueIDForSender(const QObject* sender) const override
    {
        // A static call: the answer depends on the sender alone and not on this project.
        return PLMProjectMenusPort::binderDocumentUniqueIDForSender(sender);
    }
    PLMBinderDocumentPointer preparedNewBinderDocument(
        NewItemKind kind, quint64 textMode, const PLMBinderDocumentPointer& group) override
    {
        PLMBinderTree* binder = PLMProjectBinderPort::of(m_document).binderController();
        // New items are made by the binder, so without one the result is null and callers must
        // check for it. This method does not insert what it returns;
        // insertBinderDocument_inParent_atIndex is the separate step for that.
        if (!binder)
            return nullptr;
        switch (kind) {
        case NewItemKind::Text:
            // Only text mode 1 makes a script; 0 and every other value make a text document.
            return textMode == 1 ? binder->preparedNewScriptDocument() : binder->preparedNewTextDocument();
        case NewItemKind::Group:
            // Neither the text mode nor the group argument has an effect for this kind.
            return binder->preparedNewGroupDocument();
        case NewItemKind::DefaultForGroup:
            // The one kind that uses the group, which is passed on with the text mode so that the
            // binder can choose the document.
            return binder->preparedNewDefaultDocumentForGroup_currentTextMode(group, textMode);
        }
        // Reached only if the kind matches none of the cases. A kind added to the enumeration
        // without a case here would produce null.
        return nullptr;
    }
    void insertBinderDocument_inParent_atIndex(
        const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& parent, qsizetype index) override
    {
        if (PLMBinderTree* binder = PLMProjectBinderPort::of(m_document).binderController())
            binder->insertBinderDocument_inParent_atIndex(item, parent, index);
    }
    PLMBinderDocumentList topLevelBinderDocuments() const override
    {
        PLMBinderTree* binder = PLMProjectBinderPort::of(m_document).binderController();
        return binder ? binder->contents() : PLMBinderDocumentList();
    }
    bool isInTrash(const PLMBinderDocumentPointer& item) const override
    {
        PLMBinderTree* binder = PLMProjectBinderPort::of(m_document).binderController();
        // The tests run from left to right, so the folder is used only once the item, the binder
        // and the trash folder are known to exist; if one is missing the answer is false. The
        // trash folder itself counts as being in the trash, since the test accepts the node as
        // well as its descendants.
        return item && binder && binder->trashFolder() && item->isDescendantOfOrOneOfNodes({binder->trashFolder()});
    }
    bool canAddNewTextFilesToParent(const PLMBinderDocumentPointer& parent) const override
    {
        PLMMainWindowController* window = mainWindow();
        // Unlike the other window questions, this one answers true without a window: only an
        // existing window can refuse a parent. The true passed along is the text-only argument.
        return !window || window->canAddNewFilesWithTextOnly_toParent(true, parent);
    }
    std::unique_ptr<platform::Menu> goToMenu(
        const PLMBinderDocumentList& shownItems, const QString& tickedUUID, const platform::CommandId& action) override
    {
        // An empty list selects the project's general menu, and the action argument is then
        // ignored. Otherwise the menu is built from the given items with that action and no
        // target, and the two false arguments keep it flat and let it include items that are not
        // groups. The ticked ID applies either way, and the caller owns the returned menu.
        if (shownItems.isEmpty())
            return PLMProjectMenusPort::of(m_document).goToAndBookmarksMenuWithTickedDocumentUUID(tickedUUID);
        return PLMProjectMenusPort::of(m_document)
            .menuFromBinderDocuments_withAction_target_representedObjectInfo_createSubmenusForChildren_groupsOnly_tickDocumentWithUUID(
                shownItems, action, nullptr, {}, false, false, tickedUUID);
    }
    quint64 cumulativeTargetForBinderDocuments(const PLMBinderDocumentList& items, qint64* type) const override
    {
        // A static call that needs only the items; the kind of target comes back through the type
        // pointer.
        return PLMItemTextQueriesPort::cumulativeTargetForBinderDocuments_targetType(items, type);
    }
    void toggleFullScreenCompositionMode() override
    {
        PLMProjectObjectsPort::of(m_document).projectCommands().toggleFullScreenCompositionMode();
    }
    PLMBinderDocumentPointer binderDocumentForRepresentedObject(const QVariant& representedObject) const override
    {
        return PLMProjectMenusPort::of(m_document).binderDocumentForRepresentedObject(representedObject);
    }
    void setCompositionTextActions(std::shared_ptr<PLMCompositionTextActions> actions) override
    {
        // The parameter is this method's own copy of the shared pointer, so moving it hands that
        // share on without another change to the reference count.
        PLMItemEditsPort::of(m_document).setCompositionTextActions(std::move(actions));
    }

private:
    PLMMainWindowController* mainWindow() const
    {
        // The port hands out a controller of a more general type, so a project with no controller
        // and one whose controller is of another class both give null here. The raw pointer
        // carries no ownership; the methods above fetch it for each call and do not store it.
        return dynamic_cast<PLMMainWindowController*>(
            PLMProjectMainWindowPort::of(m_document).mainWindowController().get());
    }

    PLMProjectPort& m_document;
};

} // namespace

// Registers how a project's composition adapter is made, so code that asks for one need not know
// the class, which is private to this file. It has to run before the first adapter is requested
// through that maker.
void PLMWindowMakers::installCompositionProjectMaker()
{
    setCompositionProjectMaker([](PLMProjectPort& document) -> std::unique_ptr<PLMCompositionProject> {
        // Each request makes a new adapter that the caller owns. It refers to the document it was
        // given, so it must be released before that project goes away.
        return std::make_unique<PLMWindowCompositionProject>(document);
    });
}
